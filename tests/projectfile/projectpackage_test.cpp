/*
 * Saves projects built in a sandbox as packages, opens those packages again and compares what
 * comes back with what went in. Data runs from a sample project in the work folder, plus files
 * outside it, through PackageWriter into one ZIP file and through PackageReader into a second
 * project. Both directions use the current work folder, so a test that plays another machine
 * resets it between save and open, and reads beforehand the bytes it will compare. Further tests
 * stop a step, make it fail or feed it bad input, then check what is left on disk.
 */
#include "projectfile/packagereader.h"
#include "projectfile/packagewriter.h"

#include "core/book/gallery.h"
#include "core/bookhelpers/projectbook.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/pathgetter.h"
#include "core/viewer/layout.h"
#include "projectfixture.h"
#include "core/ziparchive.h"
#include "support/readonlyfolder.h"
#include "support/testsandbox.h"
#include "support/testpdf.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace projectfile {
namespace {

using namespace importtest;

// The project's XML with every path replaced by one mark: what must survive a save and an open unchanged.
QString pathsAside(const core::TProject& project)
{
    // Both forms a path takes are matched, absolute (/...) and relative to the package root
    // (files/...), because the folder in front differs between the saved and the opened project. A
    // web address begins with neither and is still compared word for word. An empty value stays
    // empty, so a lost path shows up as a difference.
    QString xml = project.GetXml();
    static const QRegularExpression attribute(QStringLiteral(R"re(="(/|files/)[^"]*")re"));
    // The match takes the closing < along, so the replacement has to put it back.
    static const QRegularExpression text(QStringLiteral(R"re(>(/|files/)[^<]*<)re"));
    return xml.replace(attribute, QStringLiteral("=\"#\"")).replace(text, QStringLiteral(">#<"));
}

// Absolute paths the XML names under a folder.
QStringList pathsUnder(const QString& xml, const QString& folder)
{
    // A quote or a tag's edge may stand on either side, so paths are found in attributes and in
    // element text alike. References relative to the package root do not begin with a slash and
    // are not found here; the caller has to check those itself.
    QStringList found;
    static const QRegularExpression path(QStringLiteral(R"re([">](/[^"<]*)["<])re"));
    for (auto it = path.globalMatch(xml); it.hasNext();) {
        const QString value = it.next().captured(1);
        if (value.startsWith(folder))
            found << value;
    }
    return found;
}

// GoogleTest makes a new fixture object for each test, so each gets its own sandbox and no package
// or outside file of one test is seen by the next.
class ProjectPackageTest : public ::testing::Test {
protected:
    // The sandbox root ends in a slash, so the name is given without a leading one.
    QString path(const QString& name) const { return m_sandbox.root() + name; }

    void save(const core::TProject& project)
    {
        // The target file is not passed here, since the project was given it when it was built.
        // Whatever the writer throws goes on to the caller, which the test of the failed save
        // depends on.
        RecordingSink sink;
        PackageWriter writer(project, core::GetWorkFolder(true), sink);
        writer.WritePackage();
    }
    // Opens into a fresh work folder, the previous one and the outside files gone (another machine).
    std::unique_ptr<core::TProject> openElsewhere(const QString& package, RecordingSink& sink)
    {
        // The reset has to come before GetWorkFolder is asked. Otherwise the reader would unpack
        // into the folder the project was saved from, and a file that never got into the package
        // would still be found there.
        core::ResetWorkFolder();
        QDir(path(QStringLiteral("outside/"))).removeRecursively();
        auto project = std::make_unique<core::TProject>();
        PackageReader reader(*project, core::GetWorkFolder(true), sink);
        // With false the whole project is opened; the template test passes true.
        reader.OpenPackage(package, false);
        return project;
    }
    // Folders left in the work folder besides files/: a staging folder that was not removed.
    QStringList strayFolders() const
    {
        // A staging folder is known by the brace in its name, the same mark StagingWatch looks
        // for.
        return QDir(core::GetWorkFolder(true)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral("{"));
    }

    testsupport::TestSandbox m_sandbox;
};

TEST_F(ProjectPackageTest, RoundTripOnAnotherMachineKeepsTheProjectAndEveryResource)
{
    const QString package = path(QStringLiteral("saved/book/book.pw"));
    SampleProject sample = BuildSampleProject(path(QStringLiteral("outside/")), package);
    // These bytes are kept now because openElsewhere removes both the outside folder and the old
    // work folder. The three pictures would all like the name cat_0.jpg or cat.jpg, so only their
    // contents tell later which is which.
    const QByteArray workCat = ReadAll(sample.work + QStringLiteral("files/elements/cat_0.jpg"));
    const QByteArray outsideCatA = ReadAll(sample.outside + QStringLiteral("a/cat.jpg"));
    const QByteArray outsideCatB = ReadAll(sample.outside + QStringLiteral("b/cat.jpg"));
    save(*sample.project);
    // The original is given its derived values too, as the opened project is further down; with
    // only one side derived, the two XML texts would differ. It comes after the save, so the
    // package is written from the project as it was built.
    core::ApplyProjectToBook(sample.project.get());

    const QStringList entries = ArchiveEntries(package);
    for (const char* entry : { "files/pages/en/high/page_1.swf", "files/pages/en/high/page_1.txt",
             "files/pages/fr/high/page_2.txt", "files/langs/fr/lang.xml", "files/other/project.xml",
             "files/other/name.dat", "files/data/toc.xml", "files/data/sounds.xml", "files/elements/" })
        EXPECT_TRUE(entries.contains(QLatin1String(entry))) << entry;
    EXPECT_FALSE(entries.contains(QStringLiteral("files/langs/en-gb/lang.xml")));
    // A save also leaves a picture beside the package under the same base name, book.jpg for
    // book.pw. It has to equal the low picture of page 1 byte for byte, and is compared while the
    // old work folder still exists.
    EXPECT_EQ(ReadAll(path(QStringLiteral("saved/book/book.jpg"))),
        ReadAll(sample.work + QStringLiteral("files/images/en/low/page_1.jpg")))
        << "the first language's page 1";
    EXPECT_EQ(strayFolders(), QStringList());

    RecordingSink sink;
    const std::unique_ptr<core::TProject> opened = openElsewhere(package, sink);
    const QString W = core::GetWorkFolder(true);
    ASSERT_NE(W, sample.work);
    // The book's colours follow from the settings and are left out of the file at their usual value, so
    // they are derived again, as the main window does with a project it shows. The missing file's path
    // names a place outside the package, which the open drops.
    core::ApplyProjectToBook(opened.get());
    // The original loses the path as well, after it has been saved with it. pathsAside would turn
    // the path into a mark but leave the opened project's empty value empty, and the comparison
    // would fail on a difference that is intended.
    dynamic_cast<core::Tarea*>(sample.project->book()->GetChapter(1)->GetPage(0)->GetElement(5))->Setsrc(QString());
    EXPECT_EQ(pathsAside(*opened).toStdString(), pathsAside(*sample.project).toStdString());

    // The work-folder picture keeps its name; the outside ones of the same name never take it.
    core::Tchapter* second = opened->book()->GetChapter(1);
    const QString catA = second->GetPage(0)->GetElement(0)->ItemAs<core::Tsrc>(0)->nodevalue();
    const QString catB = dynamic_cast<core::Timg*>(second->GetPage(0)->GetElement(1))->GetSrc(0)->nodevalue();
    const QString catW = dynamic_cast<core::Timg*>(second->GetPage(1)->GetElement(0))->GetSrc(0)->nodevalue();
    EXPECT_EQ(catW, W + QStringLiteral("files/elements/cat_0.jpg"));
    // Differing names alone would not do: the references could be distinct and still lead to each
    // other's picture, so each is followed to its bytes.
    EXPECT_EQ(ReadAll(catW), workCat);
    EXPECT_EQ(ReadAll(catA), outsideCatA);
    EXPECT_EQ(ReadAll(catB), outsideCatB);
    EXPECT_NE(catA, catB);

    // Addresses keep their text; the file that was missing at the save names a place outside the package,
    // which an open never takes, and the user hears of it.
    EXPECT_EQ(dynamic_cast<core::Tvid*>(second->GetPage(0)->GetElement(2))->src(), "http://example.com/film.flv");
    EXPECT_EQ(
        dynamic_cast<core::Ttxt*>(second->GetPage(0)->GetElement(3))->action()->src(), "https://example.com/clip.mp4");
    EXPECT_EQ(dynamic_cast<core::Tarea*>(second->GetPage(0)->GetElement(5))->src(), "");

    // Every file the project names is there: absolute references, the files the playlists and galleries
    // name, and the references left relative to the package root.
    QString everything = opened->GetXml();
    // Playlists and galleries keep their references in XML files of their own, so their text is
    // joined to the project's and searched in one go. The iterator does not descend into
    // subfolders.
    for (QDirIterator it(W + QStringLiteral("files/elements"), { QStringLiteral("*.xml") }); it.hasNext();)
        everything += QString::fromUtf8(ReadAll(it.next()));
    const QStringList named = pathsUnder(everything, W);
    // The loop below would pass on an empty list, so this lower bound makes sure that the search
    // found a fair number of paths at all.
    EXPECT_GE(named.size(), 20);
    for (const QString& file : named)
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    // These four come back relative to the package root even after an open, so pathsUnder misses
    // them and the work folder is put in front here.
    for (const QString& relative : { opened->Logo()->ImagePath(), opened->Playlist()->GetMusic(0)->src(),
             opened->BookCase()->GetItem(0)->thumbnail(), opened->book()->GetChapter(0)->bgsound() })
        EXPECT_TRUE(QFileInfo(W + relative).isFile()) << relative.toStdString();
    EXPECT_EQ(ReadAll(W + opened->Playlist()->GetMusic(0)->src()), "SONG");
    core::Tplaylist sounds;
    sounds.LoadFromFile(W + QStringLiteral("files/data/sounds.xml"));
    ASSERT_EQ(sounds.Count(), 1);
    EXPECT_EQ(sounds.GetMusic(0)->src(), opened->Playlist()->GetMusic(0)->src());

    // Every page has its snapshot (movies) and its thumbnail of 200 pixels, reported in page order.
    ASSERT_EQ(sink.thumbs.size(), sample.pictures);
    // QImageReader takes the size without this test decoding the picture. For a file that is
    // missing or unreadable the size is invalid, -1 by -1, so the comparison with 200 also proves
    // that the thumbnail exists. The longer side counts, whatever the shape of the page.
    for (const QString& thumb : sink.thumbs) {
        const QSize size = QImageReader(thumb).size();
        EXPECT_EQ(qMax(size.width(), size.height()), 200) << thumb.toStdString();
    }
    EXPECT_EQ(sink.thumbs[0], W + QStringLiteral("files/images/en/low/page_1.jpg"));
    EXPECT_TRUE(QFileInfo::exists(W + QStringLiteral("files/pages/en/high/page_2.jpg")));
    EXPECT_EQ(sink.pages.last(), QStringLiteral("4/4"));
}

TEST_F(ProjectPackageTest, SavingOverAPackageLeavesNoEntryOfRemovedContent)
{
    const QString package = path(QStringLiteral("saved/p/p.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 3);
    save(*sample.project);
    // Establishes that page 3's picture was in the first package; without this, its absence after
    // the second save would prove nothing.
    EXPECT_TRUE(ArchiveEntries(package).contains(QStringLiteral("files/elements/photo_3_2.jpg")));

    // Indexes count from 0, so 2 is page 3. The test also takes the page's files out of the work
    // folder, so that the second save finds neither a reference to page 3 nor a file of it, and
    // only the old package could still supply one.
    sample.project->book()->GetChapter(0)->Delete(2);
    QFile::remove(sample.work + QStringLiteral("files/pages/en/high/page_3.swf"));
    QFile::remove(sample.work + QStringLiteral("files/pages/en/high/page_3.txt"));
    save(*sample.project);
    const QStringList entries = ArchiveEntries(package);
    // The sum is zero only if neither name is left anywhere in the archive, in whatever folder.
    EXPECT_FALSE(entries.filter(QStringLiteral("page_3")).size() + entries.filter(QStringLiteral("photo_3")).size());
    EXPECT_TRUE(entries.contains(QStringLiteral("files/elements/photo_2_1.jpg")));
    // The exact list also rules out a temporary or backup file left beside the package.
    EXPECT_EQ(QDir(path(QStringLiteral("saved/p"))).entryList(QDir::Files), QStringList({ "p.pw" }));
}

// Looks into the staging folder just before it is packed.
class StagingWatch : public RecordingSink {
public:
    void ProgressStep(int done, int total) override
    {
        RecordingSink::ProgressStep(done, total);
        // Step 3 of 4 is the moment when the staging folder is filled and still there. Should the
        // steps be numbered differently one day, the list stays empty and the test's checks for
        // project.xml and layout.xml fail, so the watch cannot go blind unnoticed.
        if (done != 3 || total != 4)
            return;
        const QString work = core::GetWorkFolder(true);
        for (const QString& stage : QDir(work).entryList({ QStringLiteral("{*") }, QDir::Dirs)) {
            // Cuts off the work folder, the staging folder's name and the slash after it. With /w/
            // and {a} that is 3 + 3 + 1 = 7 characters, which makes /w/{a}/files/x.xml into
            // files/x.xml, the form the archive's entries have.
            for (QDirIterator it(work + stage, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
                staged << it.next().mid(work.size() + stage.size() + 1);
        }
    }
    QStringList staged;
};

TEST_F(ProjectPackageTest, OnlyTheFilesTheSaveRewritesAreStaged)
{
    const QString package = path(QStringLiteral("saved/book/book.pw"));
    SampleProject sample = BuildSampleProject(path(QStringLiteral("outside/")), package);
    StagingWatch sink;
    // The save helper is not used because it makes a sink of its own, and this test needs the
    // watching one.
    PackageWriter(*sample.project, core::GetWorkFolder(true), sink).WritePackage();

    EXPECT_TRUE(sink.staged.contains(QStringLiteral("files/other/project.xml")));
    EXPECT_TRUE(sink.staged.contains(QStringLiteral("files/data/layout.xml")));
    for (const QString& file : sink.staged)
        EXPECT_TRUE(file.endsWith(QLatin1String(".xml"))) << file.toStdString() << " was copied, not packed in place";
    // What is packed in place still makes whole entries, with every folder of the tree.
    const QStringList entries = ArchiveEntries(package);
    // Names ending in a slash are entries for the folders themselves. They must be there for each
    // level, although most files under them never passed through the staging folder.
    for (const char* entry : { "files/", "files/pages/", "files/pages/en/", "files/pages/en/high/",
             "files/pages/en/high/page_1.swf", "files/langs/fr/", "files/data/toc.xml", "files/elements/" })
        EXPECT_TRUE(entries.contains(QLatin1String(entry))) << entry;
    EXPECT_EQ(strayFolders(), QStringList());
}

using testsupport::ReadOnlyFolder;

TEST_F(ProjectPackageTest, AFailedSaveKeepsTheEarlierFileAndCleansUp)
{
    const QString package = path(QStringLiteral("saved/p/p.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 2);
    save(*sample.project);
    const QByteArray before = ReadAll(package);
    // The project is changed between the saves, so a package that was rewritten after all would
    // differ from the bytes kept above.
    sample.project->book()->GetChapter(0)->Delete(1);

    // The folder is locked only now, since the first save had to write into it. The failure thus
    // comes from the target's side, while the work folder stays writable and its staging folder
    // can be removed.
    ReadOnlyFolder guard(path(QStringLiteral("saved/p")));
    if (!guard.holds())
        GTEST_SKIP() << "no way to make a folder read-only here";
    EXPECT_THROW(save(*sample.project), PackageError);
    EXPECT_EQ(ReadAll(package), before);
    EXPECT_EQ(QDir(path(QStringLiteral("saved/p"))).entryList(QDir::Files), QStringList({ "p.pw" }));
    EXPECT_EQ(strayFolders(), QStringList());
}

TEST_F(ProjectPackageTest, AStoppedSaveKeepsTheEarlierFile)
{
    const QString package = path(QStringLiteral("saved/p/p.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 3);
    save(*sample.project);
    const QByteArray before = ReadAll(package);
    // The save is stopped at several points, the first as early as possible. All rounds are
    // measured against the same bytes, so damage done in one round would also show in those after
    // it.
    for (int stopAfter : { 0, 2, 5 }) {
        RecordingSink sink;
        sink.stopAfter = stopAfter;
        PackageWriter writer(*sample.project, core::GetWorkFolder(true), sink);
        EXPECT_THROW(writer.WritePackage(), PackageCancelled);
        EXPECT_EQ(ReadAll(package), before);
        EXPECT_EQ(strayFolders(), QStringList());
    }
}

TEST_F(ProjectPackageTest, LayoutTakesTheProjectsFontLogoAndBackground)
{
    const QString package = path(QStringLiteral("saved/l/l.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 1);
    core::TProject& project = *sample.project;
    // The values differ from one another so that a mix-up would show. The two opacity scales run
    // opposite ways: the background's 4 becomes alpha 0.4, while the logo's 3 becomes 1 - 0.3 =
    // 0.7. A logo that is switched off is written as an image without a name.
    project.Backgd()->SetAType(2);
    project.Backgd()->SetBackColor1(255);
    project.Backgd()->SetBackColor2(16711680);
    project.Backgd()->SetColorStyle(QStringLiteral("radial"));
    project.Backgd()->SetTransParent(4);
    project.Logo()->SetUseLogo(false);
    project.Logo()->SetImageTrans(3);
    project.MyFont()->SetColor(0x0000FF);
    project.MyFont()->SetBold(true);
    save(project);
    RecordingSink sink;
    // The returned project is not needed; the open serves to unpack layout.xml into the new work
    // folder, where it is read next.
    openElsewhere(package, sink);
    core::TKlayout layout;
    layout.LoadFromFile(core::GetWorkFolder(true) + QStringLiteral("files/data/layout.xml"));
    EXPECT_EQ(layout.megazine->megazinebg->background, "gradient(radial,255,16711680)");
    EXPECT_DOUBLE_EQ(layout.megazine->megazinebg->alpha, 0.4);
    EXPECT_EQ(layout.brand->background, "image()");
    EXPECT_DOUBLE_EQ(layout.brand->alpha, 0.7);
    // The font's colour has its outer bytes swapped on the way, 0x0000FF becoming 0xFF0000. The
    // background colours above go into the gradient text as the plain numbers that were set.
    EXPECT_EQ(layout.navigation->title->color, 0xFF0000u);
    EXPECT_TRUE(layout.navigation->title->bold);
}

// The contents are first written to scratch files named 0, 1 and so on, while the entry's own name
// goes only into the archive, which is how a name such as ../evil can be tried. Numbering restarts
// with each call and overwrites earlier scratch files, so the archive has to be committed before
// returning.
QString writeZip(const QString& file, const QList<QPair<QString, QByteArray>>& entries, const QString& scratch)
{
    auto zip = core::ZipArchive::create(file, nullptr);
    int n = 0;
    for (const auto& [name, bytes] : entries)
        zip->addFile(name, WriteFile(scratch + QString::number(n++), bytes), 6);
    zip->commit(nullptr);
    return file;
}

TEST_F(ProjectPackageTest, OpeningRefusesWhatIsNoSoundPackage)
{
    const QString good = path(QStringLiteral("saved/g/g.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), good, 2);
    save(*sample.project);
    QByteArray damaged = ReadAll(good);
    // Half of the file keeps the ZIP signature at the start but loses the directory at the end. It
    // is therefore recognised as a package and reported as damaged, unlike the old single file,
    // which is no ZIP at all.
    damaged.truncate(damaged.size() / 2);
    const QString scratch = path(QStringLiteral("scratch/"));
    QDir().mkpath(scratch);
    // Each row spoils one thing only. The archive with the climbing entry carries a well-formed
    // project.xml, so it is the entry's name that gets it refused. All the files are made while
    // the table is filled, before the first open.
    const struct {
        const char* what;
        QString file;
        const char* key;
    } cases[] = {
        { "not a ZIP", WriteFile(path(QStringLiteral("old.pw")), "ORLANTA old single file"), "LANG_OPEN_NOT_PACKAGE" },
        { "missing file", path(QStringLiteral("none.pw")), "LANG_OPEN_FAILED" },
        { "damaged ZIP", WriteFile(path(QStringLiteral("damaged.pw")), damaged), "LANG_OPEN_DAMAGED" },
        { "no project.xml", writeZip(path(QStringLiteral("empty.pw")), { { "files/data/toc.xml", "<a/>" } }, scratch),
            "LANG_OPEN_NO_PROJECT" },
        { "broken project.xml",
            writeZip(path(QStringLiteral("broken.pw")), { { "files/other/project.xml", "<leafwright" } }, scratch),
            "LANG_OPEN_NO_PROJECT" },
        { "climbing entry",
            writeZip(path(QStringLiteral("evil.pw")),
                { { "files/other/project.xml", "<leafwright/>" }, { "../evil", "x" } }, scratch),
            "LANG_OPEN_DAMAGED" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        core::TProject project;
        PackageReader reader(project, core::GetWorkFolder(true), sink);
        try {
            reader.OpenPackage(c.file, false);
            // Reached only if nothing was thrown. The failure is recorded without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "opened";
        } catch (const PackageError& error) {
            EXPECT_EQ(error.key(), QLatin1String(c.key));
        }
        // A refusal has to come before the first thumbnail is reported.
        EXPECT_TRUE(sink.thumbs.isEmpty());
    }
    EXPECT_FALSE(
        QFileInfo::exists(QFileInfo(core::GetWorkFolder(true)).dir().absolutePath() + QStringLiteral("/evil")));
    EXPECT_FALSE(QFileInfo::exists(core::TempFolder() + QStringLiteral("evil")));
}

TEST_F(ProjectPackageTest, AMissingPictureOnlyLosesItsThumbnail)
{
    const QString package = path(QStringLiteral("saved/m/m.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 3);
    // The second page names a picture that is not there when the project is saved.
    auto* picture = sample.project->book()->GetChapter(0)->GetPage(1)->ItemAs<core::Timg>(0);
    picture->Setfiletype(0);
    picture->GetSrc(0)->Setnodevalue(path(QStringLiteral("nowhere/lost.jpg")));
    save(*sample.project);
    RecordingSink sink;
    const auto opened = openElsewhere(package, sink);
    // The page without its picture is reported too, with a path at which no file lies. Thumbnails
    // therefore keep step with the pages: index 1 is page 2, and page 3 does not move up.
    ASSERT_EQ(sink.thumbs.size(), 3);
    EXPECT_TRUE(QFileInfo::exists(sink.thumbs[0]));
    EXPECT_FALSE(QFileInfo::exists(sink.thumbs[1]));
    EXPECT_TRUE(QFileInfo::exists(sink.thumbs[2]));
    const QString W = core::GetWorkFolder(true);
    EXPECT_EQ(opened->book()->GetChapter(0)->GetPage(2)->ItemAs<core::Timg>(0)->GetSrc(0)->nodevalue(),
        W + QStringLiteral("files/pages/en/high/page_3.swf"));
    // Its path names a place outside the package, which an open never takes.
    EXPECT_EQ(opened->book()->GetChapter(0)->GetPage(1)->ItemAs<core::Timg>(0)->GetSrc(0)->nodevalue(), "");
}

TEST_F(ProjectPackageTest, AnUnreadablePlaylistTravelsAsItIs)
{
    const QString package = path(QStringLiteral("saved/u/u.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 1);
    // Text that breaks off inside a tag cannot be parsed, so the save cannot look up the songs it
    // names. The file lies in the outside folder, which openElsewhere deletes, so it can only come
    // back out of the package.
    const QString broken = m_sandbox.writeFile(QStringLiteral("outside/snd/broken.xml"), "<playlist");
    auto sounds = std::make_unique<core::Tsnds>();
    sounds->Setsrc(broken);
    sample.project->book()->GetChapter(0)->GetPage(0)->AddElement(std::move(sounds));
    save(*sample.project);
    RecordingSink sink;
    const auto opened = openElsewhere(package, sink);
    // A plain page already holds its page movie and one outside picture at 0 and 1, so the added
    // element is at 2.
    const auto* restored = opened->book()->GetChapter(0)->GetPage(0)->ItemAs<core::Tsnds>(2);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->src().startsWith(core::GetWorkFolder(true)));
    EXPECT_EQ(ReadAll(restored->src()), "<playlist");
}

TEST_F(ProjectPackageTest, OpeningAsATemplateKeepsTheSettingsOnly)
{
    const QString package = path(QStringLiteral("saved/t/t.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 2);
    sample.project->SetPageWidth(600);
    sample.project->SetCoverWidth(610);
    sample.project->SetFlipSpeed(7);
    save(*sample.project);
    // The steps of openElsewhere are repeated by hand because that helper always opens the full
    // project.
    core::ResetWorkFolder();
    RecordingSink sink;
    core::TProject project;
    PackageReader reader(project, core::GetWorkFolder(true), sink);
    reader.OpenPackage(package, true);
    // Pages and page sizes are cleared, while the flip speed stays. Each was set to a value other
    // than 0 before the save, so a 0 here means cleared and the 7 can only come from the package.
    EXPECT_EQ(project.GetPageCount(), 0);
    EXPECT_EQ(project.PageWidth(), 0);
    EXPECT_EQ(project.CoverWidth(), 0);
    EXPECT_EQ(project.FlipSpeed(), 7);
    EXPECT_FALSE(QFileInfo::exists(core::GetWorkFolder(true) + QStringLiteral("files/pages")));
}

// A small file of the given text, its folder made.
void writeFile(const QString& file, const QByteArray& text)
{
    // ASSERT_TRUE needs a function returning void and leaves only this helper, so a test goes on
    // after a failure here. The file is closed when it goes out of scope, before the caller saves.
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
}

TEST_F(ProjectPackageTest, LanguageFlagsTravelFromTheWorkFolderOrTheUsersFlags)
{
    const QString package = path(QStringLiteral("saved/flags/book.pw"));
    SampleProject sample = BuildSampleProject(path(QStringLiteral("outside/")), package);
    // "XX" came with the project (its flag only in the work folder); the user added "fr" with a flag.
    sample.project->SetBookLangs(QStringLiteral("en,fr,XX"));
    writeFile(sample.work + QStringLiteral("files/langs/XX/lang.xml"), "XX");
    writeFile(sample.work + QStringLiteral("files/flags/xx.png"), "project's flag");
    writeFile(core::UserDataFolder() + QStringLiteral("flags/fr.png"), "user's flag");
    save(*sample.project);

    const QStringList entries = ArchiveEntries(package);
    for (const char* entry : { "files/flags/xx.png", "files/flags/fr.png", "files/langs/XX/lang.xml" })
        EXPECT_TRUE(entries.contains(QLatin1String(entry))) << entry;
    // The save also brings the user's flag into the work folder, and leaves alone the one the
    // project already had there.
    EXPECT_EQ(ReadAll(sample.work + QStringLiteral("files/flags/xx.png")), "project's flag");
    EXPECT_EQ(ReadAll(sample.work + QStringLiteral("files/flags/fr.png")), "user's flag");
}

} // namespace
} // namespace projectfile
