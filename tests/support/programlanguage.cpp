/*
 * Installs a language object in a process-wide pointer and empties it at the end, so two guards
 * must not overlap.
 */
#include "support/programlanguage.h"

#include "core/uilanguage.h"
#include "support/testsandbox.h"

namespace testsupport {

ProgramLanguage::ProgramLanguage()
{
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
}

ProgramLanguage::~ProgramLanguage() { core::GlobalUILanguage.reset(); }

} // namespace testsupport
