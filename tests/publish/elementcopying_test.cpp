/*
 * Builds a sample project whose files lie outside the staging folder, runs CopyPublishElements on
 * it, and checks both the files that land in staging and the references the call writes back into
 * the project. build() supplies the elements, a PublishContext ties project, work folder, staging
 * root and sink together, and the assertions then read the same project again. Because copying
 * changes the project, a run needs a newly built sample, and expected references can be read only
 * after the call. Further tests cover the XML records for the mobile version and a stop request.
 */
#include "publish/elementcopying.h"

#include "core/book/action.h"
#include "core/book/gallery.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/model/addnew.h"
#include "core/project/project.h"
#include "projectfixture.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publishfixture.h"
#include "support/pagemovie.h"

#include <QFileInfo>

namespace publishtest {
namespace {

using importtest::ReadAll;
using importtest::SampleProject;
using importtest::WritePicture;
using publish::PublishContext;

// Chapter and page count from zero, and the page is the one within its chapter, not within the
// book. The cast gives null when the element there is of another kind, and callers dereference the
// result directly, so the indexes must match the layout that build() and the sample project
// produce.
template <class C> C* element(const SampleProject& sample, int chapter, int page, int index)
{
    return dynamic_cast<C*>(sample.project->book()->GetChapter(chapter)->GetPage(page)->GetElement(index));
}

// The fixture adds to the common sample so that chapter 0 has a page 0 with elements, as chapter 1
// does. If file names used the page within the chapter, both pages would claim names such as
// Image_0_1; the book-wide number keeps them apart as Image_0_1 and Image_2_1.
class ElementCopyingTest : public PublishTest {
protected:
    // The sample book with elements on the first chapter's pages too, so that both chapters have a page 0.
    SampleProject build()
    {
        SampleProject sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
        core::Tpage* first = sample.project->book()->GetChapter(0)->GetPage(0);
        // Page 0 already holds an element at index 0, so this picture becomes element 1 and the
        // shape below element 2. The expected names Image_0_1 and Area_0_2 depend on this order of
        // adding.
        auto* picture = core::AddNewItem<core::Timg>(*first);
        auto source = std::make_unique<core::Tsrc>();
        source->Setnodevalue(WritePicture(path(QStringLiteral("outside/first.png")), 6, 6));
        picture->AddSrc(std::move(source));
        // An action's file shares the page and element numbers of its owner and differs by prefix:
        // this movie is expected as Swf_0_1.swf, and the film of the shape as Vid_0_2.flv.
        picture->action()->Setactionid(9);
        picture->action()->Setsrc(WritePageMovie(path(QStringLiteral("outside/movie.swf")), QSize(300, 200)));
        auto* shape = core::AddNewItem<core::Tarea>(*first);
        shape->Setsrc(WritePicture(path(QStringLiteral("outside/shape.png")), 7, 7));
        shape->action()->Setactionid(7);
        shape->action()->Setsrc(m_sandbox.writeFile(QStringLiteral("outside/film.flv"), "FLV"));
        auto* gif = core::AddNewItem<core::Tgif>(*sample.project->book()->GetChapter(0)->GetPage(1));
        // Nothing writes gone.gif, so this source names a file that does not exist. The tests use
        // it to see that a missing file leaves neither a copy nor a path behind.
        auto missing = std::make_unique<core::Tsrc>();
        missing->Setnodevalue(path(QStringLiteral("outside/gone.gif")));
        gif->Add(std::move(missing));
        return sample;
    }

    // It collects the progress steps of a test. A test that copies twice gathers both runs here,
    // so step lists are compared only where there is a single run, or none that got far.
    testsupport::RecordingSink sink;
};

// Page numbers in names run on through the chapters: chapter 0 has two pages, so page 0 of chapter
// 1 is 2 and its page 1 is 3. The progress steps at the end fit 15 plus the rounded value of 35 *
// n / 4 for pages n = 1 to 4: 8.75, 17.5, 26.25 and 35 round to 9, 18, 26 and 35, giving 24, 33,
// 41 and 50.
TEST_F(ElementCopyingTest, ElementFilesGetNamesByBookWidePageAndElement)
{
    SampleProject sample = build();
    PublishContext context;
    context.programFolder = testsupport::ProgramFolder();
    context.workFolder = sample.work;
    context.stagingRoot = path(QStringLiteral("staging/"));
    context.project = sample.project.get();
    context.sink = &sink;
    publish::CopyPublishElements(context);
    const QString S = context.stagingRoot;

    struct Row {
        const char* what;
        QString reference;
        const char* expected;
    };
    // The references are read while this table is built, so it must stand after the copying; built
    // earlier, it would hold the source paths. An empty expectation means the reference must have
    // been cleared.
    const Row rows[] = {
        { "first page's picture", element<core::Timg>(sample, 0, 0, 1)->GetSrc(0)->nodevalue(),
            "files/elements/Image_0_1.png" },
        { "its Play SWF movie", element<core::Timg>(sample, 0, 0, 1)->action()->src(), "files/elements/Swf_0_1.swf" },
        { "shape", element<core::Tarea>(sample, 0, 0, 2)->src(), "files/elements/Area_0_2.png" },
        { "its Play Video file", element<core::Tarea>(sample, 0, 0, 2)->action()->src(), "files/elements/Vid_0_2.flv" },
        { "missing GIF names no file of the author's", element<core::Tgif>(sample, 0, 1, 1)->GetSrc(0)->nodevalue(),
            "" },
        { "second chapter's first picture", element<core::Timg>(sample, 1, 0, 1)->GetSrc(0)->nodevalue(),
            "files/elements/Image_2_1.jpg" },
        { "web video keeps its address", element<core::Tvid>(sample, 1, 0, 2)->src(), "http://example.com/film.flv" },
        { "player skin of an action", element<core::Ttxt>(sample, 1, 0, 3)->action()->gui(),
            "files/elements/player.jpg" },
        { "web address of an action", element<core::Ttxt>(sample, 1, 0, 3)->action()->src(),
            "https://example.com/clip.mp4" },
        { "gallery list", element<core::Tgal>(sample, 1, 1, 1)->xml(), "files/elements/Gallery_3_1.xml" },
        { "Photo Gallery list", element<core::Ttxt>(sample, 1, 1, 2)->action()->galxml(),
            "files/elements/Gallery_3_2.xml" },
        { "Play Music list", element<core::Tbutxt>(sample, 1, 1, 3)->action()->src(), "files/elements/list.xml" },
        { "playlist element", element<core::Tsnds>(sample, 1, 1, 4)->src(), "files/elements/Snd_3_4.xml" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (*row.expected == '\0')
            EXPECT_TRUE(row.reference.isEmpty()) << row.reference.toStdString();
        else
            EXPECT_TRUE(row.reference.endsWith(QLatin1String(row.expected))) << row.reference.toStdString();
        // Web addresses and cleared references name no staged file, so the existence check is
        // limited to references relative to the staging root.
        if (row.reference.startsWith(QLatin1String("files/"))) {
            EXPECT_TRUE(QFileInfo::exists(S + row.reference));
        }
    }
    // The files the lists name were copied under their own keys, and the staged lists name them.
    for (const char* file : { "Swf_0_1.jpg", "Gallery_3_1_0.jpg", "Gallery_3_1_1.jpg", "Gallery_3_2_0.png",
             "Skin_skin.jpg", "Snd_3_3_0.mp3", "Snd_3_3_1.mp3", "Snd_3_4_0.mp3" }) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(QFileInfo::exists(S + QStringLiteral("files/elements/") + QLatin1String(file)));
    }
    // Copying the pictures is not enough: the list itself must be rewritten to name the copies, or
    // the published gallery would still look for the source files.
    EXPECT_TRUE(
        ReadAll(S + QStringLiteral("files/elements/Gallery_3_1.xml")).contains("files/elements/Gallery_3_1_1.jpg"));
    EXPECT_TRUE(ReadAll(S + QStringLiteral("files/elements/list.xml")).contains("files/elements/Snd_3_3_1.mp3"));
    EXPECT_TRUE(ReadAll(S + QStringLiteral("files/elements/Snd_3_4.xml")).contains("files/elements/Snd_3_4_0.mp3"));
    // The missing GIF is element 1 on book page 1, so this is the name its copy would have had.
    EXPECT_FALSE(QFileInfo::exists(S + QStringLiteral("files/elements/Gif_1_1.gif")));
    // A style movie's copy is named by its place, so the element keeps the style's name for the viewer.
    // Shapes without their movie stay, plain and without the author's path; their actions keep working.
    EXPECT_EQ(element<core::Tarea>(sample, 0, 0, 2)->style(), QStringLiteral("shape"));
    // A fatal check, since the loop below dereferences elements 4 and 5, the last two of six.
    ASSERT_EQ(sample.project->book()->GetChapter(1)->GetPage(0)->Count(), 6);
    for (int index : { 4, 5 }) {
        SCOPED_TRACE(index);
        EXPECT_EQ(element<core::Tarea>(sample, 1, 0, index)->src(), QString());
        EXPECT_EQ(element<core::Tarea>(sample, 1, 0, index)->style(), QString());
    }
    EXPECT_TRUE(
        element<core::Tarea>(sample, 1, 0, 4)->action()->src().endsWith(QLatin1String("files/elements/Vid_2_4.flv")));
    EXPECT_TRUE(QFileInfo::exists(S + QStringLiteral("files/elements/Vid_2_4.flv")));
    // Halves go to the even neighbour: 17.5 gives 18.
    EXPECT_EQ(sink.steps, QStringList({ "24/100", "33/100", "41/100", "50/100" }));
}

// Both rounds ask for the mobile version; the first makes it beside the HTML book, the second
// alone. The mobile records must be the same in both, while the desktop element files appear only
// in the first.
TEST_F(ElementCopyingTest, TheMobileVersionRecordsWhatItCanShow)
{
    for (const auto format : { publish::PublishFormat::Html, publish::PublishFormat::Mobile }) {
        SCOPED_TRACE(int(format));
        // Built anew in each round, because the round before has already changed the references of
        // its own project.
        SampleProject sample = build();
        auto* youtube = core::AddNewItem<core::Timg>(*sample.project->book()->GetChapter(0)->GetPage(1));
        youtube->Setyt(true);
        auto address = std::make_unique<core::Tsrc>();
        // The id is what stands between "v=" and the next "&", so the record must carry abc_123
        // without the time parameter.
        address->Setnodevalue(QStringLiteral("https://www.youtube.com/watch?v=abc_123&t=5"));
        youtube->AddSrc(std::move(address));
        core::Taction* link = element<core::Timg>(sample, 1, 0, 1)->action();
        link->Setactionid(2);
        link->Seturl(QStringLiteral("https://example.org/photo"));
        PublishContext context;
        context.workFolder = sample.work;
        // Each format has its own staging folder; in a shared one, the desktop files of the HTML
        // round would still be there when the mobile round checks that they are absent.
        context.stagingRoot = path(QStringLiteral("staging%1/").arg(int(format)));
        context.request.format = format;
        context.request.mobile = true;
        context.project = sample.project.get();
        context.sink = &sink;
        publish::CopyPublishElements(context);
        const QString data = context.stagingRoot + QStringLiteral("mobile/data/");

        const QByteArray buttons = ReadAll(data + QStringLiteral("buttons.xml"));
        for (const char* image :
            { "content/images/Image_0_1.png", "content/images/Area_0_2.png", "content/images/Image_2_1.jpg" }) {
            EXPECT_TRUE(buttons.contains(image)) << image;
            EXPECT_TRUE(QFileInfo::exists(context.stagingRoot + QStringLiteral("mobile/") + QLatin1String(image)));
        }
        // a tap on a picture with a link opens it
        EXPECT_TRUE(buttons.contains(
            "image=\"content/images/Image_2_1.jpg\" rolloverText=\"\" destination=\"https://example.org/photo\""))
            << buttons.toStdString();
        // Missing files give no record, so no author's path reaches the book.
        EXPECT_FALSE(buttons.contains("gone"));
        // Checks the whole source folder, not just the one missing file, so a path left over from
        // any other element would show too.
        EXPECT_FALSE(buttons.contains(sample.outside.toUtf8()));
        const QByteArray videos = ReadAll(data + QStringLiteral("videos.xml"));
        EXPECT_TRUE(videos.contains("url=\"http://example.com/film.flv\""));
        EXPECT_TRUE(videos.contains("youtubeId=\"abc_123\""));
        EXPECT_TRUE(ReadAll(data + QStringLiteral("sounds.xml")).contains("content/audios/Snd_3_4_0.mp3"));
        EXPECT_TRUE(QFileInfo::exists(context.stagingRoot + QStringLiteral("mobile/content/audios/Snd_3_4_0.mp3")));
        const QByteArray texts = ReadAll(data + QStringLiteral("texts.xml"));
        // Pages count from one here, so the book-wide pages 2 and 3 appear as 3 and 4. The leading
        // space and the closing quote keep longer attribute names and numbers such as 30 from
        // being counted.
        EXPECT_EQ(texts.count(" page=\"3\""), 1); // the root's own values stay 0
        EXPECT_EQ(texts.count(" page=\"4\""), 2);
        // Only the mobile-only format leaves the desktop files out.
        EXPECT_EQ(QFileInfo::exists(context.stagingRoot + QStringLiteral("files/elements/Image_0_1.png")),
            format == publish::PublishFormat::Html);
    }
}

// The unpacked viewer's sounds.xml carries its switches: the book's file keeps them beside its page sounds;
// a button with a caption rolls it over.
TEST_F(ElementCopyingTest, TheMobileSoundsKeepTheViewersSwitchesAndACaptionRollsOver)
{
    SampleProject sample = build();
    element<core::Timg>(sample, 0, 0, 1)->Setcaption(QStringLiteral("A <caption> & more"));
    PublishContext context;
    context.workFolder = sample.work;
    context.stagingRoot = path(QStringLiteral("staging/"));
    context.request.format = publish::PublishFormat::Mobile;
    context.request.mobile = true;
    context.project = sample.project.get();
    context.sink = &sink;
    // This must be in staging before the call, since the copying is expected to add its page
    // sounds to the file it finds there.
    m_sandbox.writeFile(QStringLiteral("staging/mobile/data/sounds.xml"),
        "<sounds ab=\"\"><background enable=\"true\"/><flipping enable=\"true\" url=\"content/audios/flip.mp3\"/>"
        "<click enable=\"false\" url=\"content/audios/click.mp3\"/><pages/></sounds>");
    publish::CopyPublishElements(context);
    const QString data = context.stagingRoot + QStringLiteral("mobile/data/");

    const QByteArray sounds = ReadAll(data + QStringLiteral("sounds.xml"));
    for (const char* kept :
        { "<background enable=\"true\"/>", "<flipping enable=\"true\" url=\"content/audios/flip.mp3\"/>",
            "<click enable=\"false\" url=\"content/audios/click.mp3\"/>", "content/audios/Snd_3_4_0.mp3" })
        EXPECT_TRUE(sounds.contains(kept)) << kept << "\n" << sounds.toStdString();
    const QByteArray buttons = ReadAll(data + QStringLiteral("buttons.xml"));
    // The caption holds markup characters on purpose: unescaped, its "<" and "&" would make
    // buttons.xml malformed.
    EXPECT_TRUE(buttons.contains("rollover=\"text\" popupHeight=\"0\" image=\"content/images/Image_0_1.png\" "
                                 "rolloverText=\"A &lt;caption&gt; &amp; more\""))
        << buttons.toStdString();
    // The root carries rollover="none" as well but does not match "<button " with its space. With
    // N buttons, one of them captioned, N - 1 plain buttons and the root again make N, so the two
    // counts agree.
    EXPECT_EQ(buttons.count("rollover=\"none\""), buttons.count("<button "))
        << "the root and the captionless buttons stay plain";
}

// The flag is already set when copying starts, so the exception must come before the first page
// reports progress, which the empty step list proves.
TEST_F(ElementCopyingTest, AStopActsWithinOnePage)
{
    SampleProject sample = build();
    PublishContext context;
    context.workFolder = sample.work;
    context.stagingRoot = path(QStringLiteral("staging/"));
    context.project = sample.project.get();
    context.sink = &sink;
    std::atomic<bool> stop { false };
    context.stop = &stop;
    stop = true;
    EXPECT_THROW(publish::CopyPublishElements(context), publish::PublishCancelled);
    EXPECT_EQ(sink.steps, QStringList());
}

} // namespace
} // namespace publishtest
