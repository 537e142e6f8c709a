#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace core {

// The language chosen for the run, loaded once from the program folder's language index. It answers the
// keyed texts of the program (constants and menu texts) and keeps the "Forms" section for the translation
// of dialogs. After LoadFromIndex it is only read: constants and menus live in immutable maps, so worker
// threads may look them up without locks; the "Forms" DOM is for the main thread only.
class TUILanguage {
public:
    TUILanguage() = default;

    // Reads the index, then the language file it names by its "default" id. Throws std::runtime_error when
    // the index or the language file is missing or malformed, or no language matches the default id.
    void LoadFromIndex(const QString& indexPath);

    // Reads the index and returns the language file of its default id (index folder + the entry's text), or
    // "" when no entry matches. Throws std::runtime_error when the index cannot be read.
    QString GetLanguageFile(const QString& indexPath);

    QString GetConstant(const QString& key) const { return m_constants.value(key); }
    QString GetMenuText(const QString& key) const { return m_menus.value(key); }

    // The element of a form inside "Forms", or a null element when the form has none.
    QDomElement FormElement(const QString& formClassName) const;

    QString DefaultId() const { return m_defaultId; }

private:
    QDomDocument m_document;
    QDomElement m_forms;
    QHash<QString, QString> m_constants;
    QHash<QString, QString> m_menus;
    QString m_defaultId;
};

// Created and loaded by the program body before any form exists, never replaced while threads run.
extern std::unique_ptr<TUILanguage> GlobalUILanguage;

// The text of a constant ("LANG_…", "CONST_PE_…") or a menu ("MENU_…") of the loaded language; "" when the
// key is missing or no language is loaded. Safe from any thread.
QString GetLangConstant(const QString& key);
QString GetLangMenu(const QString& key);

// Splits a language text at a delimiter: the pieces between delimiters in order, empty ones dropped, except
// that the piece after the last delimiter is always kept (also when empty).
QStringList SplitLangString(const QString& text, const QString& delimiter);

// Takes away the processing instructions, anywhere in the document, that would not read back as written:
// the reader takes some targets that are no XML name (control characters, letters of later Unicode
// versions) as long as no data follows them, and a file rewritten from the document would no longer load.
void DropUnreadableInstructions(QDomDocument& document);

} // namespace core
