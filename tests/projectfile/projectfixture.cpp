/*
 * Builds projects with real files on disk for the tests, and reads files and archives back for
 * comparison. Both builders begin with startProject, which takes the current work folder, and then
 * add chapters, pages and elements whose paths point into that folder or to an outside one. The
 * plain project repeats one simple page, while the sample project brings many kinds of reference
 * together, web addresses and a missing file included. Nothing is saved as a package here: the
 * target only becomes the project's name.
 */
#include "projectfixture.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/gallery.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/pathgetter.h"
#include "core/viewer/layout.h"
#include "core/ziparchive.h"
#include "import/quickpdf.h"
#include "support/pagemovie.h"
#include "support/testpdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace importtest {

namespace {

// Makes missing parent folders and returns the path, so a call can stand directly as the argument
// of a setter.
QString writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// Languages go by position: the first source is "en", the second "fr", and value() gives an empty
// string for any further one. sample.pictures counts the pages made here, not the pictures added
// with addElement.
core::Tpage* addPicturePage(core::Tchapter& chapter, const QStringList& sources, int filetype, SampleProject& sample)
{
    core::Tpage* page = chapter.AddPage();
    auto picture = std::make_unique<core::Timg>();
    picture->Setfiletype(filetype);
    const QStringList langs = { QStringLiteral("en"), QStringLiteral("fr") };
    for (int i = 0; i < sources.size(); ++i) {
        auto source = std::make_unique<core::Tsrc>();
        source->Setnodevalue(sources[i]);
        source->Setlang(langs.value(i));
        picture->AddSrc(std::move(source));
    }
    page->AddElement(std::move(picture));
    ++sample.pictures;
    return page;
}

template <class C> C* addElement(core::Tpage& page)
{
    auto element = std::make_unique<C>();
    // Taken before the move, which leaves the unique_ptr empty. The page is handed the ownership,
    // so callers must not delete the element.
    C* added = element.get();
    page.AddElement(std::move(element));
    return added;
}

// Makes no folder itself. In the calls below the pictures are written while the arguments are
// evaluated, and that has made the folder by then. A title is the file name up to its first dot:
// "one.jpg" gives "one".
QString writeGallery(const QString& path, const QStringList& photos)
{
    core::TGallery gallery;
    for (const QString& file : photos) {
        auto photo = std::make_unique<core::Tphoto>();
        photo->Setfilename(file);
        photo->Settitle(QFileInfo(file).baseName());
        gallery.AddPhoto(std::move(photo));
    }
    gallery.SaveToFile(path);
    return path;
}

// Relies on its skin or tracks to have made the folder, as writeGallery does on its photos. The
// skin may be empty.
QString writePlaylist(const QString& path, const QString& skin, const QStringList& tracks)
{
    core::Tplaylist list;
    list.Setskin(skin);
    for (const QString& file : tracks) {
        core::Tmusic* track = list.AddMusic();
        track->Setsrc(file);
        track->Setname(QFileInfo(file).baseName());
    }
    list.SaveToFile(path);
    return path;
}

SampleProject startProject(const QString& target)
{
    SampleProject sample;
    // Holds the path of this moment. After a later core::ResetWorkFolder() the process has another
    // work folder, and this path does not follow.
    sample.work = core::GetWorkFolder(true);
    sample.project = std::make_unique<core::TProject>();
    sample.project->SetProjectName(target);
    sample.project->SetZoomStep(QStringLiteral("1,3,5"));
    core::TKlayout layout;
    layout.SaveToFile(sample.work + QStringLiteral("files/data/layout.xml"));
    writeText(sample.work + QStringLiteral("files/data/toc.xml"), "<contents/>");
    writeText(sample.work + QStringLiteral("files/other/name.dat"), "job");
    return sample;
}

void addPdfPages(SampleProject& sample, core::Tchapter& chapter)
{
    QDir().mkpath(sample.outside);
    const QString pdf = WriteFile(sample.outside + QStringLiteral("book.pdf"),
        BuildPdf({ { 612, 792, 0, QStringLiteral("First page") }, { 612, 792, 0, QStringLiteral("Second page") } }));
    import::TQuickPDF quick;
    quick.OpenFile(pdf);
    for (int n = 1; n <= 2; ++n) {
        QStringList sources;
        // The order has to match the languages in addPicturePage, which go by position. Page 2,
        // for instance, gets files/pages/en/high/page_2.swf first and the same path under fr
        // second.
        for (const QString& lang : { QStringLiteral("en"), QStringLiteral("fr") }) {
            const QString swf = sample.work + QStringLiteral("files/pages/%1/high/page_%2.swf").arg(lang).arg(n);
            QDir().mkpath(QFileInfo(swf).path());
            quick.PageToSwf(swf, n, 80, false, 0);
            quick.ExtractPageText(QFileInfo(swf).path() + QStringLiteral("/page_%1.txt").arg(n), n);
            sources << swf;
        }
        addPicturePage(chapter, sources, 1, sample);
    }
    // A page of 612 by 792 scaled to a height of 200 is 612 * 200 / 792 = 154.5 wide, rounded to
    // 155.
    WritePicture(sample.work + QStringLiteral("files/images/en/low/page_1.jpg"), 155, 200);
    // A two-language import leaves the second language's pictures too; the book's picture is the first's.
    WritePicture(sample.work + QStringLiteral("files/images/fr/low/page_1.jpg"), 155, 200, Qt::darkRed);
}

} // namespace

// Writes a JPEG whatever the extension says, so logo.png and p.png below hold JPEG data too.
QString WritePicture(const QString& path, int width, int height, Qt::GlobalColor colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "JPEG");
    return path;
}

// The marker keeps a file that cannot be opened apart from an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sorted and with forward slashes, so that lists compare equal whatever order and separators the
// archive uses. An archive that does not open gives an empty list.
QStringList ArchiveEntries(const QString& archive)
{
    QStringList names;
    QString error;
    if (auto zip = core::ZipArchive::openForReading(archive, &error)) {
        for (int i = 0; i < zip->count(); ++i)
            names << zip->entry(i).name.replace(u'\\', u'/');
    }
    names.sort();
    return names;
}

// outsideFolder has to end in a slash, since names are appended to it directly.
SampleProject BuildSampleProject(const QString& outsideFolder, const QString& target)
{
    SampleProject sample = startProject(target);
    sample.outside = outsideFolder;
    const QString W = sample.work;
    const QString O = outsideFolder;
    core::TProject& project = *sample.project;
    project.SetLangs(QStringLiteral("en,fr"));
    project.SetBookLangs(QStringLiteral("en,fr"));
    // "en-gb" gets a language file too, although the lists above name only "en" and "fr".
    for (const char* lang : { "en", "fr", "en-gb" })
        writeText(W + QStringLiteral("files/langs/%1/lang.xml").arg(QLatin1String(lang)), lang);

    core::Tchapter* first = project.book()->AddChapter();
    addPdfPages(sample, *first);
    first->Setbgsound(QStringLiteral("files/data/sounds.xml"));

    core::Tchapter* second = project.book()->AddChapter();
    // Outside pictures of the same name, and a work-folder picture named as the first of them would be.
    core::Tpage* page = addPicturePage(*second, { WritePicture(O + QStringLiteral("a/cat.jpg"), 400, 300) }, 0, sample);
    auto* other = addElement<core::Timg>(*page);
    auto source = std::make_unique<core::Tsrc>();
    // Size and colour differ from the first cat.jpg, 30 by 40 in red against 400 by 300, so a
    // mix-up of the two would show.
    source->Setnodevalue(WritePicture(O + QStringLiteral("b/cat.jpg"), 30, 40, Qt::red));
    other->AddSrc(std::move(source));
    addElement<core::Tvid>(*page)->Setsrc(QStringLiteral("http://example.com/film.flv"));
    core::Taction* web = addElement<core::Ttxt>(*page)->action();
    web->Setactionid(7);
    // This action mixes a web address with a skin picture on disk; the next one has the same id
    // but a local file.
    web->Setsrc(QStringLiteral("https://example.com/clip.mp4"));
    web->Setgui(WritePicture(O + QStringLiteral("skins/player.jpg"), 10, 10));
    core::Taction* video = addElement<core::Tarea>(*page)->action();
    video->Setactionid(7);
    video->Setsrc(writeText(O + QStringLiteral("media/clip.flv"), "FLV"));
    addElement<core::Tarea>(*page)->Setsrc(O + QStringLiteral("gone/missing.png"));

    page = addPicturePage(*second, { WritePicture(W + QStringLiteral("files/elements/cat_0.jpg"), 50, 60) }, 0, sample);
    // A chain of two steps: the element names a gallery file, and that file names two pictures.
    // All three lie outside the work folder.
    auto* gallery = addElement<core::Tgal>(*page);
    gallery->Setxml(writeGallery(O + QStringLiteral("gal/photos.xml"),
        { WritePicture(O + QStringLiteral("gal/one.jpg"), 8, 8),
            WritePicture(O + QStringLiteral("gal/two.jpg"), 9, 9) }));
    core::Taction* photos = addElement<core::Ttxt>(*page)->action();
    photos->Setactionid(10);
    photos->Setgalxml(
        writeGallery(O + QStringLiteral("gal2/list.xml"), { WritePicture(O + QStringLiteral("gal2/p.png"), 5, 5) }));
    core::Taction* music = addElement<core::Tbutxt>(*page)->action();
    music->Setactionid(8);
    // One reference leads to four files: the list, its skin and two tracks.
    music->Setsrc(
        writePlaylist(O + QStringLiteral("music/list.xml"), WritePicture(O + QStringLiteral("music/skin.jpg"), 4, 4),
            { writeText(O + QStringLiteral("music/a.mp3"), "A"), writeText(O + QStringLiteral("music/b.mp3"), "B") }));
    addElement<core::Tsnds>(*page)->Setsrc(writePlaylist(
        O + QStringLiteral("snd/page.xml"), QString(), { writeText(O + QStringLiteral("snd/s.mp3"), "S") }));

    // From here on the references belong to the project itself, so a walk over the pages alone
    // would miss them.
    project.SetUseBackSound(true);
    project.Playlist()->AddMusic()->Setsrc(writeText(O + QStringLiteral("bg/song.mp3"), "SONG"));
    project.Logo()->SetUseLogo(true);
    project.Logo()->SetImagePath(WritePicture(O + QStringLiteral("logo.png"), 20, 10));
    project.Backgd()->SetUseBackImg(true);
    project.Backgd()->SetImagePath(WritePicture(O + QStringLiteral("back.jpg"), 64, 48));
    core::Titem* shelf = project.BookCase()->AddItem();
    shelf->Settitle(QStringLiteral("Another book"));
    shelf->Setthumbnail(WritePicture(O + QStringLiteral("shelf.jpg"), 12, 16));
    return sample;
}

// Page n gets a movie, a text file beside it with the same base name, and a photo from outside.
// Two pages thus give page_1.swf, page_2.swf, photo_1.jpg and photo_2.jpg, and raise
// sample.pictures by 2, as the photos are not counted. With 0 pages the chapter stays empty.
SampleProject BuildPlainProject(const QString& outsideFolder, const QString& target, int pages)
{
    SampleProject sample = startProject(target);
    sample.outside = outsideFolder;
    core::Tchapter* chapter = sample.project->book()->AddChapter();
    for (int n = 1; n <= pages; ++n) {
        const QString swf = sample.work + QStringLiteral("files/pages/en/high/page_%1.swf").arg(n);
        QDir().mkpath(QFileInfo(swf).path());
        WritePageMovie(swf, QSize(600, 800));
        writeText(
            QFileInfo(swf).path() + QStringLiteral("/page_%1.txt").arg(n), "Text of the page " + QByteArray::number(n));
        core::Tpage* page = addPicturePage(*chapter, { swf }, 1, sample);
        auto* picture = addElement<core::Timg>(*page);
        auto source = std::make_unique<core::Tsrc>();
        source->Setnodevalue(WritePicture(outsideFolder + QStringLiteral("pictures/photo_%1.jpg").arg(n), 320, 240));
        picture->AddSrc(std::move(source));
    }
    return sample;
}

// A chapter with pages a and b followed by one with page c gives "a b | c". An empty chapter adds
// an empty part and still gets its separator.
QString ChapterShape(const core::TProject& project, const std::function<QString(const core::Tpage&)>& name)
{
    QStringList chapters;
    for (int c = 0; c < project.book()->Count(); ++c) {
        QStringList pages;
        const core::Tchapter* chapter = project.book()->GetChapter(c);
        for (int p = 0; p < chapter->Count(); ++p)
            pages << name(*chapter->GetPage(p));
        chapters << pages.join(u' ');
    }
    return chapters.join(QStringLiteral(" | "));
}

} // namespace importtest
