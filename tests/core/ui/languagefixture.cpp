/*
 * Writes a small language file and its index into the sandbox and loads them as the process-wide
 * language, which the fixture's destructor clears again.
 */
#include "languagefixture.h"

#include <QFileInfo>

LanguageFixture::LanguageFixture(const testsupport::TestSandbox& sandbox, const QByteArray& forms)
{
    m_languageFile = sandbox.writeFile(QStringLiteral("lang/xx.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language Id=\"Test\"><Constants>"
        "<LANG_CODE>text from code</LANG_CODE></Constants><Menus/><Images/><Forms>"
            + forms + "</Forms></Language>");
    LoadGlobalLanguageFrom(sandbox, m_languageFile);
}

LanguageFixture::~LanguageFixture() { core::GlobalUILanguage.reset(); }

void LoadGlobalLanguageFrom(const testsupport::TestSandbox& sandbox, const QString& languageFile)
{
    // Only the bare file name goes into the index and the folder is dropped, so callers keep the
    // language file in lang beside it.
    const QString index = sandbox.writeFile(QStringLiteral("lang/UILangCFG.xml"),
        "<Index default=\"xx\"><Language id=\"xx\">" + QFileInfo(languageFile).fileName().toUtf8()
            + "</Language></Index>");
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(index);
}
