/*
 * Checks how the remembered folders are read from and written back to an XML file, and how the
 * work folder determines the resource folder. The configuration and the folders are global state
 * shared by the tests, so each case sets the work folder before loading, then frees the
 * configuration and empties the work folder at the end.
 */
#include "pageeditor/pageeditconfig.h"
#include "pageeditor/pageeditorglobals.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace pageeditor;

namespace {
// Compared as a whole with the written file, so the order of the nine elements, the indentation
// and the final line break all count.
const QByteArray kNineEmpty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<Path>\n"
                              "  <Video/>\n  <SWF/>\n  <Sound/>\n  <Gallery/>\n  <Image/>\n"
                              "  <ActionSWF/>\n  <ActionVideo/>\n  <ActionAudio/>\n  <ActionGAL/>\n"
                              "</Path>\n";
}

TEST(PageEditorConfig, FilesTable)
{
    struct Case {
        const char* what;
        QByteArray before; // empty: no file
        QString video; // after loading
        QString gallery;
        bool badKept;
    };
    // The second row spells "gallery" in lower case and still expects the folder, so the case of
    // that element's name must not matter.
    const Case cases[] = {
        { "no file: nine empty folders written", QByteArray(), QString(), QString(), false },
        { "folders read, any root, unknown child ignored, Unicode kept",
            "<Other><Video>/v/Vidéo</Video><Unknown>x</Unknown><gallery>/g/画</gallery></Other>",
            QStringLiteral("/v/Vidéo"), QStringLiteral("/g/画"), false },
        { "malformed file kept as .bad and replaced", "<Path><Video>/v", QString(), QString(), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestSandbox sandbox;
        SetPageEditorWorkFolder(sandbox.root() + QStringLiteral("work"));
        if (!c.before.isEmpty())
            sandbox.writeFile(QStringLiteral("user/PageEditorConfig.cfg"), c.before);
        LoadPageEditorConfig();
        ASSERT_NE(GlobalPageEditConfig(), nullptr);
        EXPECT_EQ(GlobalPageEditConfig()->Video, c.video);
        EXPECT_EQ(GlobalPageEditConfig()->Gallery, c.gallery);
        EXPECT_TRUE(QFileInfo(ScreenShotFolder()).isDir());
        EXPECT_TRUE(QFileInfo(sandbox.root() + QStringLiteral("work/PageEditor/")).isDir());
        EXPECT_EQ(QFileInfo::exists(PageEditorConfigPath() + QStringLiteral(".bad")), c.badKept);
        if (c.badKept) {
            // The copy must hold the malformed content unchanged, so that nothing the user had is
            // lost when the file is replaced.
            EXPECT_EQ(testsupport::ReadFile(PageEditorConfigPath() + QStringLiteral(".bad")), c.before);
        }
        if (c.before.isEmpty() || c.badKept) {
            EXPECT_EQ(testsupport::ReadFile(PageEditorConfigPath()).toStdString(), kNineEmpty.toStdString());
        }
        // Nothing here saves explicitly: the value can only come back in the second load if
        // freeing the configuration writes it to the file. The video folder must survive the same
        // round trip.
        GlobalPageEditConfig()->ActionGAL = QStringLiteral("/remembered");
        FreePageEditorConfig();
        EXPECT_EQ(GlobalPageEditConfig(), nullptr);
        LoadPageEditorConfig();
        EXPECT_EQ(GlobalPageEditConfig()->ActionGAL, QStringLiteral("/remembered"));
        EXPECT_EQ(GlobalPageEditConfig()->Video, c.video);
        FreePageEditorConfig();
        SetPageEditorWorkFolder(QString());
    }
}

TEST(PageEditorConfig, UnwritableFileIsAFailure)
{
    testsupport::TestSandbox sandbox;
    TPageEditConfig config;
    sandbox.writeFile(QStringLiteral("afile"), "x");
    QString error;
    // "afile" is a regular file, so no file can be created beneath it and saving has to fail with
    // an error text.
    EXPECT_FALSE(config.SaveAs(sandbox.root() + QStringLiteral("afile/PageEditorConfig.cfg"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(TPageEditConfig().Save()); // nothing remembered: nothing to do
}

TEST(PageEditorGlobals, ResFolderFollowsTheWorkFolder)
{
    // The folder is given without a final slash and must gain one, because the resource folder is
    // formed by appending to it.
    SetPageEditorWorkFolder(QStringLiteral("/w/book"));
    EXPECT_EQ(PageEditorWorkFolder, QStringLiteral("/w/book/"));
    EXPECT_EQ(PageEditorResFolder, QStringLiteral("/w/book/PageEditor/"));
    BubbleStyle = QStringLiteral("/e/b.swf");
    StockSwfPath = QStringLiteral("/s.swf");
    ClearPageEditorStyles();
    EXPECT_TRUE(BubbleStyle.isEmpty());
    EXPECT_TRUE(StockSwfPath.isEmpty());
    // An empty work folder must leave the resource folder empty too, not "/PageEditor/" at the
    // root of the disk.
    SetPageEditorWorkFolder(QString());
    EXPECT_TRUE(PageEditorResFolder.isEmpty());
}
