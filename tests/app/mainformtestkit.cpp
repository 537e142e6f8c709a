#include "mainformtestkit.h"

#include "core/uilanguage.h"
#include "import/ui/importform.h"

#include <QApplication>
#include <QDir>

namespace mainformtest {

QStringList WorkFoldersIn(const QString& tempRoot)
{
    return QDir(tempRoot).entryList({ QStringLiteral("pagewing_*") }, QDir::Dirs | QDir::NoDotAndDotDot);
}

ImportDialogDriver::ImportDialogDriver(Action act, std::function<bool(import::ui::TImportForm&)> ready)
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this, act = std::move(act), ready = std::move(ready)] {
        auto* form = qobject_cast<import::ui::TImportForm*>(QApplication::activeModalWidget());
        if (m_acted || !form || form->IsReading() || (ready && !ready(*form)))
            return;
        m_acted = true;
        m_poll.stop();
        act(*form);
    });
    m_poll.start();
}

LanguageLoaded::LanguageLoaded()
{
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
}

LanguageLoaded::~LanguageLoaded() { core::GlobalUILanguage.reset(); }

} // namespace mainformtest
