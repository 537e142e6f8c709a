#include "mainformtestkit.h"

#include "core/uilanguage.h"

#include <QDir>

namespace mainformtest {

QStringList WorkFoldersIn(const QString& tempRoot)
{
    return QDir(tempRoot).entryList({ QStringLiteral("pagewing_*") }, QDir::Dirs | QDir::NoDotAndDotDot);
}

LanguageLoaded::LanguageLoaded()
{
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
}

LanguageLoaded::~LanguageLoaded() { core::GlobalUILanguage.reset(); }

} // namespace mainformtest
