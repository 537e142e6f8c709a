/*
 * Checks how a book's resources are gathered into a staging folder before publishing, using a
 * sample project and a small program folder built in the sandbox. Most tests run the staging
 * functions through a shared context, then compare three things: the files staged, the paths
 * rewritten in the project, and the work folder, which has to stay as it was. One test runs the
 * complete sequence for its progress reports and for cancellation, and a table test covers the
 * parser of layout background texts alone.
 */
#include "publish/resourcestaging.h"

#include "core/book/bookcase.h"
#include "core/pathgetter.h"
#include "core/shellcopy.h"
#include "core/project/project.h"
#include "core/toc/content.h"
#include "core/viewer/layout.h"
#include "core/viewer/layoutpanels.h"
#include "core/ziparchive.h"
#include "projectfixture.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/stageresources.h"
#include "publish/templatestaging.h"
#include "publishfixture.h"

#include <QDir>
#include <QFileInfo>

namespace publishtest {
namespace {

using importtest::ReadAll;
using importtest::SampleProject;
using publish::PublishContext;

// Gives a test its own program folder, so that a test may delete or lack program files without
// affecting the installed ones. The sink records the reports of whatever runs through a context
// from contextFor.
class ResourceStagingTest : public PublishTest {
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        program = path(QStringLiteral("program/"));
        ASSERT_TRUE(QDir().mkpath(program));
        // The content of a file is its own path, so a staged copy tells where it came from:
        // "flags/none.png" read back from files/flags/de.png proves that the fallback flag was
        // used.
        for (const char* file : { "langs/en/lang.xml", "langs/de/lang.xml", "langs/es/lang.xml", "flags/en.png",
                 "flags/none.png", "snd/flip.mp3", "other/buttoncfg.xml" })
            m_sandbox.writeFile(QStringLiteral("program/") + QLatin1String(file), file);
        // The real templates are copied rather than referred to, because a test below removes
        // templates.xml from this folder.
        const QString real = testsupport::ProgramFolder() + QStringLiteral("templates/");
        ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("templates")));
        ASSERT_TRUE(core::ShellCopyFiles(real, program + QStringLiteral("templates/"), QStringLiteral("*.*")));
        // Despite its extension this is a zip archive. Its skin.xml is what a test later expects
        // as files/gui/skin.xml when the work folder has no skin.
        auto gui = core::ZipArchive::create(program + QStringLiteral("Brindo.dll"), nullptr);
        gui->addFile(QStringLiteral("skin.xml"), m_sandbox.writeFile(QStringLiteral("gui/skin.xml"), "<skin/>"), 0);
        ASSERT_TRUE(gui->commit(nullptr));
    }

    // The context borrows raw pointers to the sample's project and to the fixture's sink, so the
    // sample has to outlive it. The import folder and the stop flag are left unset; tests that
    // need them set them afterwards.
    PublishContext contextFor(SampleProject& sample)
    {
        PublishContext context;
        context.programFolder = program;
        context.workFolder = sample.work;
        context.stagingRoot = path(QStringLiteral("staging/"));
        context.project = sample.project.get();
        context.sink = &sink;
        return context;
    }

    // Steps 1 to 7 and 10 of the staging, in their order.
    void stage(PublishContext& context)
    {
        publish::CreateFolders(context);
        publish::CopyStaticFolder(context);
        publish::CopyDataFolder(context);
        publish::CopyTemplate(context);
        publish::CopyPublishBackground(context);
        publish::CopyBookcaseFolder(context);
        publish::CopyPublishOtherFiles(context);
        // Comes last because book.xml is written from the project, whose paths the steps before it
        // have changed to the staged names.
        publish::CreatePublishMagXML(context);
    }

    QString program;
    testsupport::RecordingSink sink;
};

TEST_F(ResourceStagingTest, GathersTheBookWithoutTouchingTheWorkFolder)
{
    SampleProject sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
    // Of the five pieces, only "en" and "de" count as codes: "e", "../x" and the empty piece after
    // the last comma must yield no folder.
    sample.project->SetBookLangs(QStringLiteral("en,e,../x,de,"));
    sample.project->book()->Setpagewidth(800);
    sample.project->book()->Setpageheight(600);
    // writeFile takes a path relative to the sandbox root, so the root's length is cut off the
    // absolute work path. This file and the next are planted so that the later check for an absent
    // files/other has something to keep out.
    m_sandbox.writeFile(sample.work.mid(m_sandbox.root().size()) + QStringLiteral("files/other/project.xml"),
        "<TProject ProjectName=\"/home/author/book.pw\"/>");
    m_sandbox.writeFile(sample.work.mid(m_sandbox.root().size()) + QStringLiteral("files/other/name.dat"), "psw");
    // Taken after the planted files and before staging; a later snapshot would already contain
    // whatever staging had changed.
    const auto work = TreeOf(sample.work);
    PublishContext context = contextFor(sample);
    stage(context);
    const QString S = context.stagingRoot;

    EXPECT_EQ(TreeOf(sample.work), work);
    // Exactly the folder of each valid code: the work's "en" (not "en-gb"), the program's "de", nothing for "e".
    EXPECT_EQ(QDir(S + QStringLiteral("files/langs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList({ "de", "en" }));
    // The content is "en" and not "langs/en/lang.xml", so the work folder's language file wins
    // over the program's.
    EXPECT_EQ(ReadAll(S + QStringLiteral("files/langs/en/lang.xml")), "en");
    EXPECT_EQ(ReadAll(S + QStringLiteral("files/flags/en.png")), "flags/en.png");
    EXPECT_EQ(ReadAll(S + QStringLiteral("files/flags/de.png")), "flags/none.png");
    EXPECT_FALSE(QFileInfo::exists(S + QStringLiteral("files/flags/x.png")));
    // What the work folder lacks comes from the program folder.
    EXPECT_EQ(ReadAll(S + QStringLiteral("files/gui/skin.xml")), "<skin/>");
    EXPECT_EQ(ReadAll(S + QStringLiteral("files/snd/flip.mp3")), "snd/flip.mp3");
    EXPECT_EQ(ReadAll(S + QStringLiteral("files/data/buttoncfg.xml")), "other/buttoncfg.xml");
    EXPECT_TRUE(ReadAll(S + QStringLiteral("files/data/about.xml")).contains("<TKwindow"));
    EXPECT_TRUE(QFileInfo::exists(S + QStringLiteral("files/data/toc.xml")));
    EXPECT_TRUE(QFileInfo::exists(S + QStringLiteral("files/assets/buttons")));
    // The author's side of the project never travels: no project.xml (its path and folders), no PDF passwords.
    EXPECT_FALSE(QFileInfo::exists(S + QStringLiteral("files/other")));

    // Only a reference, despite its name: staging rewrites the paths in the caller's own project,
    // and the checks below read them there.
    const core::TProject& copy = *sample.project;
    EXPECT_EQ(copy.Backgd()->ImagePath(), QStringLiteral("files/elements/bg.jpg"));
    EXPECT_EQ(copy.Logo()->ImagePath(), QStringLiteral("files/elements/logo.jpg"));
    EXPECT_EQ(ReadAll(S + QStringLiteral("files/snd/bs0.mp3")), "SONG");
    // The chapter does not name the song directly. It points to a playlist, and the playlist names
    // the staged files/snd/bs0.mp3, so both links of the chain are checked.
    EXPECT_EQ(copy.book()->GetChapter(0)->bgsound(), QStringLiteral("files/data/sounds.xml"));
    EXPECT_TRUE(ReadAll(S + QStringLiteral("files/data/sounds.xml")).contains("files/snd/bs0.mp3"));
    EXPECT_EQ(copy.BookCase()->GetItem(0)->thumbnail(), QStringLiteral("files/elements/bc0.jpg"));
    EXPECT_TRUE(QFileInfo::exists(S + QStringLiteral("files/elements/bc0.jpg")));
    EXPECT_EQ(copy.book()->abc(), QStringLiteral("beaa"));
    EXPECT_TRUE(ReadAll(S + QStringLiteral("book.xml")).contains("abc=\"beaa\""));
    // The staged layout is loaded back to show that it carries the same picture paths as the
    // project, wrapped as image(...).
    core::TKlayout layout;
    layout.LoadFromFile(S + QStringLiteral("files/data/layout.xml"));
    EXPECT_EQ(layout.brand->background, QStringLiteral("image(files/elements/logo.jpg)"));
    EXPECT_EQ(layout.megazine->megazinebg->background, QStringLiteral("image(files/elements/bg.jpg)"));
}

TEST_F(ResourceStagingTest, MissingPicturesEmptyTheirPathsAndAMissingLayoutStillGetsTheSettings)
{
    SampleProject sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
    QFile::remove(sample.work + QStringLiteral("files/data/layout.xml"));
    // Nothing exists under outside/gone, so both references are dead. Staging is expected to clear
    // them in the project instead of failing.
    sample.project->Logo()->SetImagePath(path(QStringLiteral("outside/gone/logo.png")));
    sample.project->Backgd()->SetImagePath(path(QStringLiteral("outside/gone/back.jpg")));
    QFile::remove(program + QStringLiteral("templates/templates.xml")); // no template brings a layout
    PublishContext context = contextFor(sample);
    stage(context);

    EXPECT_EQ(sample.project->Logo()->ImagePath(), QString());
    EXPECT_EQ(sample.project->Backgd()->ImagePath(), QString());
    // The layout made up for the missing one belongs in the staging folder alone; the work folder
    // must not gain a file.
    EXPECT_FALSE(QFileInfo::exists(sample.work + QStringLiteral("files/data/layout.xml")));
    core::TKlayout layout;
    layout.LoadFromFile(context.stagingRoot + QStringLiteral("files/data/layout.xml"));
    // An empty path is still written, as "image()", so the setting replaces whatever background
    // the default layout had.
    EXPECT_EQ(layout.brand->background, QStringLiteral("image()"));
    EXPECT_EQ(layout.megazine->megazinebg->background, QStringLiteral("image()"));
    core::TKlayout standard; // the default layout's title was read
    standard.LoadFromFile(program + QStringLiteral("templates/data/layouts/float_normal.xml"));
    EXPECT_EQ(sample.project->MyFont()->Size(), standard.navigation->title->size);
    EXPECT_EQ(layout.navigation->title->font, standard.navigation->title->font);
}

// book.xml names files/data/toc.xml whatever the project holds: a book without contents gets an empty file.
TEST_F(ResourceStagingTest, AMissingTableOfContentsIsStagedEmpty)
{
    const struct {
        const char* what;
        bool imported; // the contents belong to an imported book's folder, which has none
    } rows[] = { { "work folder without contents", false }, { "imported book without contents", true } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row builds its sample in a folder of its own, outside-0 and then outside-1, so the
        // second does not meet files left by the first.
        SampleProject sample
            = importtest::BuildSampleProject(path(QStringLiteral("outside-%1/").arg(int(row.imported))), QString());
        if (!row.imported) {
            ASSERT_TRUE(QFile::remove(sample.work + QStringLiteral("files/data/toc.xml")));
        }
        PublishContext context = contextFor(sample);
        if (row.imported) {
            context.importFolder = path(QStringLiteral("imported/"));
            ASSERT_TRUE(QDir().mkpath(context.importFolder));
        }
        // Both rows share one staging root. Without this, the toc.xml staged by the first row
        // would satisfy the existence check of the second.
        QDir(context.stagingRoot).removeRecursively();
        publish::CreateFolders(context);
        publish::CopyDataFolder(context);
        const QString toc = context.stagingRoot + QStringLiteral("files/data/toc.xml");
        ASSERT_TRUE(QFileInfo::exists(toc));
        core::Tcontent contents;
        contents.LoadFromFile(toc);
        EXPECT_EQ(contents.Count(), 0);
        // A count of zero does not show what was written, so the text is also searched for the
        // contents element.
        EXPECT_TRUE(ReadAll(toc).contains("<contents")) << ReadAll(toc).toStdString();
        // The expected value differs by row: false for the first, which deleted the file itself,
        // and true for the second, whose work folder keeps its contents.
        EXPECT_EQ(QFileInfo::exists(sample.work + QStringLiteral("files/data/toc.xml")), row.imported)
            << "the work folder is left as it was";
    }
}

TEST_F(ResourceStagingTest, TheTenStepsRunInOrderAndBookXmlNamesTheStagedFiles)
{
    SampleProject sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
    PublishContext context = contextFor(sample);
    publish::StageResources(context);

    // One text key per step, in running order. The eighth and ninth, elements and pages, are the
    // ones the fixture's stage() leaves out.
    EXPECT_EQ(sink.texts,
        Texts({ "LANG_CREATE_RES", "LANG_RES_STATIC", "LANG_RES_DATA", "LANG_RES_TEMPLATE", "LANG_RES_BACK",
            "LANG_RES_BOOKCASE", "LANG_RES_OTHER", "LANG_RES_ELEMENT", "LANG_RES_PAGES", "LANG_RES_MAGXML" }));
    // The whole sequence is compared, repeats of 50/100 and 80/100 included, so an added, dropped
    // or reordered report fails. Staging ends at 82, not 100.
    EXPECT_EQ(sink.steps.join(u' '),
        QStringLiteral("6/100 8/100 9/100 10/100 12/100 13/100 15/100 24/100 33/100 41/100 50/100 50/100 58/100 "
                       "65/100 72/100 80/100 80/100 82/100"));
    const QByteArray book = ReadAll(context.stagingRoot + QStringLiteral("book.xml"));
    EXPECT_TRUE(book.contains("files/elements/Image_2_1.jpg"));
    EXPECT_TRUE(book.contains("files/pages/fr/high/page0002.swf"));
    // Searching line by line keeps the failure message to the lines of book.xml that still name
    // the sample's outside folder.
    for (const QString& line : QString::fromUtf8(book).split(u'\n')) {
        if (line.contains(sample.outside))
            ADD_FAILURE() << line.toStdString();
    }

    // The first run filled this list. It is emptied so that the check after the cancelled run sees
    // only new events: a stop flag already set must end staging before anything is reported.
    sink.events.clear();
    std::atomic<bool> stop { true };
    context.stop = &stop;
    EXPECT_THROW(publish::StageResources(context), publish::PublishCancelled);
    EXPECT_EQ(sink.events, QStringList());
}

TEST_F(ResourceStagingTest, LayoutBackgroundTexts)
{
    // A text, the expected return value, and the expected state of the background afterwards,
    // including the fields that must stay untouched.
    struct Row {
        const char* text;
        bool read;
        bool useImage;
        int type;
        const char* path;
        qint64 colour1, colour2;
        const char* style;
    };
    // A parsed text changes only what it names: "color(255)" sets the first colour and leaves the
    // second at 6. A gradient with five arguments is accepted as type 2 but keeps the old colours
    // and style. A rejected text changes nothing, so "gradient(linear,x,2)" must not leave
    // "linear" behind as the style.
    const Row rows[] = {
        { "image(files/gui/a.jpg)", true, true, 0, "files/gui/a.jpg", 5, 6, "s" },
        { "color(255)", true, false, 1, "", 255, 6, "s" },
        { "gradient(linear,1,2)", true, false, 2, "", 1, 2, "linear" },
        { "gradient(a,1,2,3,4)", true, false, 2, "", 5, 6, "s" },
        { "color(x)", false, true, 7, "", 5, 6, "s" },
        { "gradient(linear,x,2)", false, true, 7, "", 5, 6, "s" },
        { "", false, true, 7, "", 5, 6, "s" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        core::TBackgd background;
        // The starting values 7, 5, 6 and "s" differ from what the accepted texts write, so an
        // untouched field can be told from a written one. The image path is not set, and rows
        // without a picture expect it to be empty.
        background.SetUseBackImg(true);
        background.SetAType(7);
        background.SetBackColor1(5);
        background.SetBackColor2(6);
        background.SetColorStyle(QStringLiteral("s"));
        EXPECT_EQ(publish::ReadLayoutBackground(QLatin1String(row.text), background), row.read);
        EXPECT_EQ(background.UseBackImg(), row.useImage);
        EXPECT_EQ(background.AType(), row.type);
        EXPECT_EQ(background.ImagePath(), QLatin1String(row.path));
        EXPECT_EQ(background.BackColor1(), row.colour1);
        EXPECT_EQ(background.BackColor2(), row.colour2);
        EXPECT_EQ(background.ColorStyle(), QLatin1String(row.style));
    }
}

} // namespace
} // namespace publishtest
