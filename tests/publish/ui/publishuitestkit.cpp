/*
 * Loads the interface texts into a process-wide object for dialog tests and saves pictures of
 * widgets as they are drawn.
 */
#include "publishuitestkit.h"

#include "core/uilanguage.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace publishuitest {

EnglishTexts::EnglishTexts()
{
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
}

EnglishTexts::~EnglishTexts() { core::GlobalUILanguage.reset(); }

void SaveScreenshot(QWidget& widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    widget.show();
    // Handles the events that show() has queued, so that layout and first painting are done before
    // the grab.
    QCoreApplication::processEvents();
    widget.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/") + name);
}

} // namespace publishuitest
