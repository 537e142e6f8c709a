// The viewer data the build puts in the program folder: the interface archive Brindo.dll and the mobile
// viewer archive Tuvell.dll unpack as publishing unpacks them, and hold what a book needs of them; snd/
// holds the flip sound.
#include "core/folderzip.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(ProgramArchives, UnpackWithWhatBooksNeed)
{
    testsupport::TestSandbox sandbox;
    const QString program = testsupport::ProgramFolder();
    struct Archive {
        const char* name;
        std::vector<const char*> files;
    };
    const Archive archives[] = {
        { "Brindo.dll", { "skin.css", "icons/toolbar.svg" } },
        { "Tuvell.dll",
            { "index.html", "mobile.js", "mobile.css", "data/pages.xml", "data/sounds.xml",
                "content/images/menuBackground.png", "content/audios/flip.mp3" } },
    };
    for (const Archive& archive : archives) {
        SCOPED_TRACE(archive.name);
        const QString target = sandbox.root() + QLatin1String(archive.name) + u'/';
        ASSERT_TRUE(core::UnzipToFolder(program + QLatin1String(archive.name), target));
        for (const char* file : archive.files) {
            SCOPED_TRACE(file);
            EXPECT_GT(QFileInfo(target + QLatin1String(file)).size(), 0);
        }
    }
    EXPECT_GT(QFileInfo(program + QStringLiteral("snd/flip.mp3")).size(), 1000);
}

} // namespace
