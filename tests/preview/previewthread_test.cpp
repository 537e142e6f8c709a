/*
 * Runs the preview's worker thread on a book built by hand and reads back the data files it writes
 * for the mobile viewer. The fixture lays out the work folder and a matching project, run() drives
 * the thread to its end, and a RecordingSink collects the progress events in order. Most results
 * are read through the viewer's own list classes and the rest as raw bytes. The lists are checked
 * by index, so the order in which SetUp adds the elements is part of the expectations. A second
 * sink cancels the thread from inside a progress step.
 */
#include "preview/previewthread.h"

#include "core/book/action.h"
#include "core/book/book.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/textelems.h"
#include "core/model/addnew.h"
#include "core/project/project.h"
#include "core/viewer/mobilebookinfo.h"
#include "core/viewer/mobilelists.h"
#include "core/viewer/mobilesounds.h"
#include "support/pagemovie.h"
#include "support/recordingsink.h"
#include "support/testsandbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using testsupport::ReadFile;

// Creates the folder first, since saving an image does not. The file's format follows from the
// extension in the path.
QString pictureFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(path);
    return path;
}

// The size is fixed, while SetUp gives each element on the first page its own position, such as
// 10,20 and 11,21, so that an entry can be traced back to its element.
template <class E> E* addElement(core::Tpage& page, int left, int top)
{
    E* element = core::AddNewItem<E>(page);
    element->Setleft(left);
    element->Settop(top);
    element->Setwidth(50);
    element->Setheight(30);
    return element;
}

// For elements that keep their file in a child item; galleries, areas and videos take it through
// Setsrc instead.
void addSource(core::TBaseObjList& element, const QString& path)
{
    core::AddNewItem<core::Tsrc>(element)->Setnodevalue(path);
}

// A work folder whose name needs encoding, three pages (a picture; an SWF page with its text and picture;
// an SWF page with its text only) and one element of each kind on the first page.
class PreviewThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folders.work = m_sandbox.root() + QStringLiteral("{9F2C-ab} Bücher/");
        m_folders.viewerArchive = testsupport::ProgramFolder() + QStringLiteral("Tuvell.dll");
        const QString pages = m_folders.work + QStringLiteral("files/pages/");
        pictureFile(pages + QStringLiteral("p1.png"));
        WritePageMovie(pages + QStringLiteral("p2.swf"), QSize(400, 600));
        m_sandbox.writeFile(relative(pages + QStringLiteral("p2.txt")), "second page");
        pictureFile(pages + QStringLiteral("p2.jpg"));
        WritePageMovie(pages + QStringLiteral("p3.swf"), QSize(400, 600));
        // Page 3 gets a text but no p3.jpg beside its movie. That gap is what later keeps it out
        // of pages.xml while its text still reaches search.xml.
        m_sandbox.writeFile(relative(pages + QStringLiteral("p3.txt")), "third page");
        const QString images = m_folders.work + QStringLiteral("files/images/");
        pictureFile(images + QStringLiteral("pic.png"));
        WritePageMovie(images + QStringLiteral("shape.swf"), QSize(100, 60));
        // A bare signature is enough here, as is the word "video" for the clip below: the tests
        // check the addresses of these files and not their contents.
        m_sandbox.writeFile(relative(images + QStringLiteral("anim.gif")), "GIF89a");
        m_sandbox.writeFile(relative(m_folders.work + QStringLiteral("files/videos/clip.mp4")), "video");
        m_sandbox.writeFile(relative(m_folders.work + QStringLiteral("files/data/toc.xml")), "<toc/>");

        core::TBookEx& book = *m_project.book();
        book.Setpagewidth(400);
        book.Setpageheight(600);
        core::Tchapter* chapter = book.AddChapter();
        // The sources are relative to the work folder, whereas the tests expect absolute addresses
        // in the written files.
        for (const char* name : { "files/pages/p1.png", "files/pages/p2.swf", "files/pages/p3.swf" }) {
            core::Tpage* page = core::AddNewItem<core::Tpage>(*chapter);
            // This first image is the page's own picture. It leads to the page's entry in
            // pages.xml and must not turn up among the buttons.
            addSource(*addElement<core::Timg>(*page, 0, 0), QLatin1String(name));
        }
        core::Tpage& first = *chapter->GetPage(0);
        auto* picture = addElement<core::Timg>(first, 10, 20);
        addSource(*picture, QStringLiteral("files/images/pic.png"));
        picture->action()->Seturl(QStringLiteral("http://example.com/a"));
        auto* youtube = addElement<core::Timg>(first, 11, 21);
        // The flag makes this image a video: it is expected first in videos.xml and is missing
        // from the buttons.
        youtube->Setyt(true);
        addSource(*youtube, QStringLiteral("https://www.youtube.com/watch?v=abcdefghijk"));
        addSource(*addElement<core::Tgif>(first, 12, 22), QStringLiteral("files/images/anim.gif"));
        addElement<core::Tgal>(first, 13, 23)->Setsrc(QStringLiteral("files/images/"));
        auto* area = addElement<core::Tarea>(first, 14, 24);
        area->Setsrc(QStringLiteral("files/images/shape.swf"));
        area->action()->Seturl(QStringLiteral("mailto:me@example.com"));
        auto* video = addElement<core::Tvid>(first, 15, 25);
        video->Setsrc(QStringLiteral("files/videos/clip.mp4"));
        video->Setonlywhenactive(true);
        addElement<core::Ttxt>(first, 16, 26)->Setcontent(QStringLiteral("plain"));
        auto* dynamic = addElement<core::Tdytxt>(first, 17, 27);
        dynamic->Setcontent(QStringLiteral("dynamic"));
        dynamic->action()->Seturl(QStringLiteral("http://example.com/b"));
        m_project.SetShowToc(false);
        m_project.SetShowPrint(false);
        m_project.SetUsePSW(true);
        m_project.SetPSW(QStringLiteral("secret"));
        // Bookmarks count pages from 0 here and from 1 in the written file, so 2 is expected there
        // as page="3".
        m_project.Bookmarks()->AddBookmark()->Setpage(2);
    }

    QString relative(const QString& path) const { return path.mid(m_sandbox.root().size()); }
    QString data(const char* file) const { return m_folders.data() + QLatin1String(file); }
    // Builds the expected addresses with the same function the thread's results are compared
    // against; that function has a test of its own with literal paths.
    QString address(const QString& workRelative) const
    {
        return preview::PreviewAddressOf(m_folders.work + workRelative);
    }

    // A failed ASSERT leaves this helper but not the calling test. m_complete then keeps its
    // false, so the caller's own check on it fails too.
    void run(testsupport::RecordingSink& sink)
    {
        preview::TPreviewThread thread(m_project, m_folders, sink);
        thread.start();
        ASSERT_TRUE(thread.wait(60000));
        m_complete = thread.isComplete();
    }

    testsupport::TestSandbox m_sandbox;
    core::TProject m_project;
    preview::PreviewFolders m_folders;
    bool m_complete = false;
};

TEST_F(PreviewThreadTest, WritesAbsolutePathsOnceAndUnencoded)
{
    const struct {
        const char* file;
        const char* path;
    } cases[] = {
        { "/tmp/{9F2C-ab} Bücher/files/p 1.png", "/tmp/{9F2C-ab} Bücher/files/p 1.png" },
        { "//tmp//work/p.png", "/tmp/work/p.png" }, // a browser reads "//tmp" as a host
    };
    for (const auto& c : cases)
        EXPECT_EQ(preview::PreviewAddressOf(QString::fromUtf8(c.file)), QString::fromUtf8(c.path)) << c.file;
}

TEST_F(PreviewThreadTest, WritesTheEightDataFilesAndReportsItsSteps)
{
    testsupport::RecordingSink sink;
    run(sink);
    EXPECT_TRUE(m_complete);
    // Comparing the whole list checks the order as well, and that no other event was reported.
    EXPECT_EQ(sink.events, QStringList({ "start", "step 30/100", "step 80/100", "step 90/100", "finish" }));

    core::TMpages pages;
    pages.LoadFromFile(data("pages.xml"));
    ASSERT_EQ(pages.Count(), 2) << "the SWF page without its picture has no entry";
    const auto* first = pages.ItemAs<core::TMpage>(0);
    const auto* second = pages.ItemAs<core::TMpage>(1);
    EXPECT_EQ(first->id, 1);
    EXPECT_TRUE(first->shadow);
    // Source and medium name the same file. The small picture goes by the page picture's base name
    // with a .jpg ending, so p1.png leads to files/images/en/low/p1.jpg.
    EXPECT_EQ(first->source, address(QStringLiteral("files/pages/p1.png")));
    EXPECT_EQ(first->medium, first->source);
    EXPECT_EQ(first->thumb, address(QStringLiteral("files/images/en/low/p1.jpg")));
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(second->source, address(QStringLiteral("files/pages/p2.jpg")));

    // Read as text: its "page" elements are no model the reader knows apart from the book's pages.
    const QByteArray search = ReadFile(data("search.xml"));
    // Search and page list cover different pages: page 1 is a plain picture without text, and page
    // 3 has a text but no picture. So search.xml holds pages 2 and 3, and pages.xml holds 1 and 2.
    EXPECT_EQ(search.count("<page "), 2) << "both SWF pages give their text";
    EXPECT_NE(search.indexOf("<page pageNumber=\"2\">\n    <text><![CDATA[second page]]>"), -1) << search.constData();
    EXPECT_NE(search.indexOf("<page pageNumber=\"3\">\n    <text><![CDATA[third page]]>"), -1) << search.constData();

    core::TMbutton buttons;
    buttons.LoadFromFile(data("buttons.xml"));
    ASSERT_EQ(buttons.Count(), 3) << "picture, GIF and shape; the gallery gives nothing";
    const auto* picture = buttons.ItemAs<core::TMbutton>(0);
    EXPECT_EQ(picture->image, address(QStringLiteral("files/images/pic.png")));
    EXPECT_EQ(picture->destination, QStringLiteral("http://example.com/a"));
    EXPECT_EQ(picture->page, 1);
    EXPECT_EQ(picture->pagewidth, 400);
    EXPECT_EQ(picture->x, 10);
    EXPECT_EQ(picture->y, 20);
    EXPECT_EQ(buttons.ItemAs<core::TMbutton>(1)->image, address(QStringLiteral("files/images/anim.gif")));
    const auto* shape = buttons.ItemAs<core::TMbutton>(2);
    // A movie cannot be shown as a button picture, so the shape appears as a JPEG in the mobile
    // folder. Its address starts at that folder, unlike the picture and the GIF, which keep the
    // full path of their own files.
    EXPECT_EQ(shape->image, QStringLiteral("/content/images/shape.jpg"));
    EXPECT_TRUE(QFileInfo::exists(m_folders.mobile() + QStringLiteral("content/images/shape.jpg")));
    EXPECT_EQ(shape->destination, QStringLiteral("mailto:me@example.com"));

    core::TMvideo videos;
    videos.LoadFromFile(data("videos.xml"));
    ASSERT_EQ(videos.Count(), 2);
    // The id is the v parameter of the watch address given in SetUp.
    EXPECT_EQ(videos.ItemAs<core::TMvideo>(0)->youtubeId, QStringLiteral("abcdefghijk"));
    const auto* clip = videos.ItemAs<core::TMvideo>(1);
    EXPECT_EQ(clip->url, address(QStringLiteral("files/videos/clip.mp4")));
    EXPECT_TRUE(clip->autoPlay);
    EXPECT_TRUE(clip->autoRepeat);
    EXPECT_TRUE(clip->stopWhenFlip);

    core::TMtext texts;
    texts.LoadFromFile(data("texts.xml"));
    ASSERT_EQ(texts.Count(), 2);
    EXPECT_EQ(texts.ItemAs<core::TMtext>(0)->destination, QString());
    EXPECT_EQ(texts.ItemAs<core::TMtext>(1)->destination, QStringLiteral("http://example.com/b"))
        << "a web link stays a web link";

    core::TMbookinfo info;
    info.LoadFromFile(data("bookinfo.xml"));
    EXPECT_EQ(info.pageWidth, 400);
    EXPECT_EQ(info.pageHeight, 600);
    EXPECT_EQ(info.password, QStringLiteral("secret"));
    EXPECT_EQ(info.title, m_project.MyFont()->Text());
    // Each entry must come out false. The last three are negated, so thumbs, zoom and back have to
    // be visible, while toc, print and about have to be hidden.
    const struct {
        const char* button;
        bool shown;
    } menus[] = {
        { "toc", info.leftmenu->toc->visible },
        { "print", info.leftmenu->print->visible },
        { "about", info.leftmenu->about->visible },
        { "thumbs", !info.leftmenu->thumbs->visible },
        { "zoom", !info.bottommenu->zoom->visible },
        { "back", !info.bottommenu->back->visible },
    };
    for (const auto& menu : menus)
        EXPECT_FALSE(menu.shown) << menu.button;

    // The check digest, told apart into its three tokens.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash((info.companyName + QStringLiteral("400600")).toUtf8(), QCryptographicHash::Md5)
            .toHex());
    core::TMSsounds sounds;
    sounds.LoadFromFile(data("sounds.xml"));
    core::TMpages stamped;
    stamped.LoadFromFile(data("pages.xml"));
    // The text hashed is the company name followed by the page width 400 and height 600. Its 32
    // hex digits are cut into 10 for sounds.xml, the next 11 for bookinfo.xml and the last 11 for
    // pages.xml.
    EXPECT_EQ(info.ab, digest.mid(10, 11));
    EXPECT_EQ(stamped.ab, digest.mid(21, 11));
    EXPECT_EQ(sounds.ab, digest.mid(0, 10));

    EXPECT_NE(ReadFile(data("bookmarks.xml")).indexOf("page=\"3\""), -1) << ReadFile(data("bookmarks.xml")).constData();
    // Copied byte for byte from files/data/toc.xml, even though the project hides the contents
    // button.
    EXPECT_EQ(ReadFile(data("contents.xml")), QByteArray("<toc/>"));
    // Looks for an attribute value that begins with two slashes, which a browser would take for a
    // host name.
    for (const char* file : { "pages.xml", "buttons.xml", "videos.xml", "texts.xml" })
        EXPECT_EQ(ReadFile(data(file)).indexOf("\"//"), -1) << file;
    EXPECT_TRUE(QFileInfo::exists(m_folders.mobile() + QStringLiteral("index.html"))) << "the viewer is unpacked";
}

// Cancelled after the pages: the thread ends without its later files and without reporting an end.
class CancellingSink : public testsupport::RecordingSink {
public:
    // The step is recorded before the cancel, which is why "step 30/100" stands ahead of "cancel"
    // in the events.
    void ProgressStep(int done, int total) override
    {
        RecordingSink::ProgressStep(done, total);
        if (thread)
            thread->Cancel();
    }
    preview::TPreviewThread* thread = nullptr;
};

TEST_F(PreviewThreadTest, ACancelMidwayEndsTheThreadWithoutTheRest)
{
    CancellingSink sink;
    preview::TPreviewThread thread(m_project, m_folders, sink);
    // The thread's constructor needs the sink, so the sink learns of the thread afterwards. This
    // must come before start(), or the first step could find a null pointer and cancel nothing.
    sink.thread = &thread;
    thread.start();
    ASSERT_TRUE(thread.wait(60000));
    // Finished means that the thread has ended, complete that it did all its work; a cancel must
    // give the first without the second.
    EXPECT_TRUE(thread.isFinished());
    EXPECT_FALSE(thread.isComplete());
    // The cancel falls on the first step, at 30 of 100, so neither the later steps nor "finish"
    // may appear.
    EXPECT_EQ(sink.events, QStringList({ "start", "step 30/100", "cancel" }));
    EXPECT_FALSE(QFileInfo::exists(data("buttons.xml")));
    EXPECT_FALSE(QFileInfo::exists(data("bookinfo.xml")));
}

} // namespace
