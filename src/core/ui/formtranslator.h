#pragma once

#include <QString>

class QWidget;

namespace core {
class TUILanguage;
}

namespace core::ui {

// Applies a form's element of the "Forms" section to the form's widget tree: captions and hints of the
// named widgets, following their nesting. Elements without a widget and widgets without an element are
// skipped. Main thread only.
void TranslateForm(const TUILanguage& language, QWidget* form);
// The same with GlobalUILanguage; does nothing when no language is loaded.
void TranslateForm(QWidget* form);
// Translates a widget made after its form was translated (a panel built when first needed) as the form's
// translation would have, from the element its place in the form's tree names.
void TranslateLateWidget(const TUILanguage& language, QWidget* widget);
void TranslateLateWidget(QWidget* widget);

// Adds the form's design captions and hints to a language file, creating the file (root "Language" with
// the sections "Constants", "Images" and "Forms") when it does not exist. A form that already has its
// element is left as it is and the file is not rewritten. The file is replaced atomically. Failures are
// logged and give false; an existing file that is not a language document is never overwritten.
bool SaveFormCaptionsToLanguageFile(const QString& languageFilePath, QWidget* form);

} // namespace core::ui
