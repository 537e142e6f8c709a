/*
 * Takes the settings of a published book's folder into a project, so that its pages can be
 * imported as for a new book. TakePublishedBookSettings loads book.xml, moves it into the project,
 * reads what depends on the pages, clears them and then takes the layout, sounds, bookcase,
 * languages and toolbar. Files are copied into the work folder by takeFile and takeFolder, which
 * check that their source stays inside the book. The order matters: takeBook sets the sound flag
 * and the languages that later steps read.
 */
#include "projectfile/publishedbook.h"

#include "core/book/chapter.h"
#include "core/bookhelpers/projectbook.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/foldertree.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/rounding.h"
#include "core/templates/templateapply.h"
#include "core/templates/templatesdata.h"
#include "core/viewer/layout.h"
#include "core/viewer/layoutpanels.h"
#include "projectfile/projectpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace projectfile {

namespace {

void logBook(const QString& text) { core::WriteLog(QStringLiteral("[Published book]: ") + text); }

// A file the book names, inside the book's folder: "" for an address, a way out (by "..", a root or a link),
// a link itself, or nothing there.
QString bookFile(const QString& book, const QString& reference)
{
    if (reference.trimmed().isEmpty())
        return {};
    bool refused = false;
    // A web address comes back unchanged and without `refused`, so it is the isFile test below
    // that drops it.
    const QString path = ConfineReference(reference.trimmed(), book, refused);
    if (refused)
        logBook(QStringLiteral("reference leads out of the book, dropped: ") + reference);
    const QFileInfo info(path);
    return !path.isEmpty() && !info.isSymLink() && info.isFile() ? path : QString();
}

// Copies a file of the book to `relative` in the work folder; the relative name, "" when there is nothing.
QString takeFile(const QString& book, const QString& reference, const QString& work, const QString& relative)
{
    // The returned name doubles as the sign of success: callers test it for empty and then store
    // it, some with the work folder put before it.
    const QString source = bookFile(book, reference);
    if (source.isEmpty())
        return {};
    QDir().mkpath(QFileInfo(work + relative).path());
    if (!core::CopyScratchFile(source, work + relative)) {
        logBook(QStringLiteral("cannot copy ") + source);
        return {};
    }
    return relative;
}

// The plain files of a book folder into the work folder, replacing; links are neither copied nor followed.
void takeFolder(const QString& book, const QString& relative, const QString& work)
{
    const QString source = book + relative;
    // cleanPath removes the trailing "/", so that isSymLink looks at the link itself and not at
    // the folder it points to.
    if (!LiesInside(source, book) || QFileInfo(QDir::cleanPath(source)).isSymLink() || !QFileInfo(source).isDir())
        return;
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString inner = QDir(source).relativeFilePath(file);
        // Each file is checked again although the folder passed. An inner path starting with ".."
        // would put the target outside the folder being filled.
        if (!LiesInside(file, book) || inner.startsWith(QLatin1String("..")))
            continue;
        const QString target = work + relative + inner;
        QDir().mkpath(QFileInfo(target).path());
        // One file that cannot be copied is logged and the rest still follow.
        if (!core::CopyScratchFile(file, target))
            logBook(QStringLiteral("cannot copy ") + file);
    }
}

QString extensionOf(const QString& path)
{
    // "A.JPG" gives ".jpg"; a name without a suffix gives "", so no lone dot ends up in the target
    // name.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

// The content languages from the book's search index: "files/search_index/en.txt,de(files/...de.txt)".
QStringList contentLanguages(const QString& searchIndex)
{
    QStringList codes;
    const QStringList parts = searchIndex.split(u',', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        // The first entry is a bare path whose file name is the code, the later ones put the code
        // before "(". In the example this gives "en" and "de". An entry without "(" is taken
        // whole, since left(-1) returns the full text.
        const QString code = i == 0 ? QFileInfo(part).completeBaseName() : part.left(part.indexOf(u'(')).trimmed();
        if (core::IsValidLanguageCode(code) && !codes.contains(code))
            codes << code;
    }
    return codes;
}

// Display names of language codes from the program's list, the code itself where it has none.
QStringList languageNames(const QStringList& codes)
{
    // Starts as a copy of the codes, so an unreadable list or an unknown code simply leaves the
    // code standing. Names replace codes in place and keep their positions: "en,xx" may become
    // "English,xx".
    QStringList names = codes;
    QFile list(core::GetExeLangsFolder() + QStringLiteral("langcode.xml"));
    QDomDocument document;
    if (!list.open(QIODevice::ReadOnly) || !document.setContent(&list))
        return names;
    for (QDomElement item = document.documentElement().firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        const qsizetype at = codes.indexOf(item.text().trimmed());
        if (at >= 0 && !item.attribute(QStringLiteral("name")).isEmpty())
            names[at] = item.attribute(QStringLiteral("name"));
    }
    return names;
}

// What book.xml tells beyond ApplyBookToProject: the title, languages, page transparency, password and the
// covers' stiffness, read before the pages go.
void takeBook(core::TProject& project)
{
    core::ApplyBookToProject(&project);
    // Refers to the book the project owns, so nothing here may replace it while the reference is
    // in use.
    const core::TBookEx& book = *project.book();
    project.MyFont()->SetText(book.title());
    QStringList bookLangs;
    for (const QString& code : book.lang().split(u',', Qt::SkipEmptyParts)) {
        if (core::IsValidLanguageCode(code.trimmed()))
            bookLangs << code.trimmed();
    }
    // Without a valid code the project keeps the languages it had.
    if (!bookLangs.isEmpty())
        project.SetBookLangs(bookLangs.join(u','));
    const QStringList content = contentLanguages(book.searchindex());
    if (!content.isEmpty()) {
        project.SetLangs(content.join(u','));
        project.SetLangHints(languageNames(content).join(u','));
    }
    // The top byte of the colour is its opacity, turned into a transparency from 0 to 10: 255
    // gives 0, 0 gives 10, and 128 gives 10 - 5 = 5, as 128 * 10 / 255 is about 5.02.
    const qint64 alpha = (book.bgcolor() >> 24) & 0xFF;
    project.SetPageTranColor(10 - qint64(core::RoundHalfEven(alpha * 10.0 / 255)));
    project.SetUsePSW(!book.password().isEmpty());
    // A result of 2 leaves the project's setting as it is; other values are stored as they come.
    // The same holds for the inner pages.
    if (const int cover = core::GetCoverStiffState(&project); cover != 2)
        project.SetIsHardCover(cover);
    if (const int inner = core::GetInnerPagesStiffState(&project); inner != 2)
        project.SetIsHardPage(inner);
    const core::Tchapter* first = book.GetChapter(0);
    // Only a first guess: takeSoundsAndBookcase reads this flag and sets it again from the tracks
    // it could copy.
    project.SetUseBackSound(first && !first->bgsound().isEmpty());
}

// Template, title, background and logo of the layout, their pictures copied; the layout itself goes into the
// work folder, so that the viewer keeps the book's panels.
void takeLayout(const QString& book, core::TProject& project, const QString& work)
{
    const QString file = bookFile(book, QStringLiteral("files/data/layout.xml"));
    if (file.isEmpty())
        return;
    core::TKlayout layout;
    try {
        layout.LoadFromFile(file);
    } catch (const std::exception& error) {
        logBook(QStringLiteral("layout.xml not read: ") + QString::fromUtf8(error.what()));
        return;
    }
    core::TTemplatesData templates;
    core::MergeTemplateCatalogues(templates, core::GetExeTemplatesFolder());
    // The names are taken only when the program's own catalogues hold that template; otherwise the
    // project keeps its present one.
    if (core::FindTemplate(templates, layout.category, layout.name)) {
        project.SetTemplateGroup(layout.category);
        project.SetTemplateName(layout.name);
    }
    // The steps below read the background's type and picture path from the project, so the layout
    // has to be read into it first.
    core::ReadLayoutIntoProject(project, file);
    project.MyFont()->SetUrl(layout.navigation->title->url);

    core::TBackgd& background = *project.Backgd();
    const core::TKbackground& bg = *layout.megazine->megazinebg;
    // An alpha of 0.3 is stored as 3.
    background.SetTransParent(int(core::RoundHalfEven(bg.alpha * 10)));
    if (background.AType() == 0) {
        const QString taken = takeFile(book, background.ImagePath(), work,
            QStringLiteral("files/elements/bg") + extensionOf(background.ImagePath()));
        // The project gets the full path of the copy in the work folder. When nothing could be
        // copied, the path is emptied and the picture switched off, so that no reference into the
        // book's folder remains.
        background.SetImagePath(taken.isEmpty() ? QString() : work + taken);
        background.SetUseBackImg(!taken.isEmpty());
        // Repeating is tested first and wins over the anchors. Centring is recognised only by this
        // exact text, and anything else counts as stretched.
        background.SetImageStyle(bg.backgroundrepeat               ? QStringLiteral("Tile")
                : bg.anchors == QLatin1String("(pw-w)/2,(ph-h)/2") ? QStringLiteral("Center")
                                                                   : QStringLiteral("Stretch"));
    }

    const core::TKbrand& brand = *layout.brand;
    core::TLogo& logo = *project.Logo();
    // Cuts the path out of "image(...)": the opening takes 6 characters and the closing bracket
    // one more, so "image(a.png)" with 12 characters yields the 5 of "a.png". Other text yields no
    // picture, and the logo is then switched off.
    const QString picture = brand.background.startsWith(QLatin1String("image(")) && brand.background.endsWith(u')')
        ? brand.background.mid(6, brand.background.size() - 7)
        : QString();
    const QString taken = takeFile(book, picture, work, QStringLiteral("files/elements/logo") + extensionOf(picture));
    logo.SetUseLogo(!taken.isEmpty());
    logo.SetImagePath(taken.isEmpty() ? QString() : work + taken);
    logo.SetUrl(brand.url);
    logo.SetTarget(brand.target);
    logo.SetWidth(brand.width);
    logo.SetHeight(brand.height);
    // The logo's value runs the other way from the background's: an alpha of 0.8 is stored as 2.
    logo.SetImageTrans(int(core::RoundHalfEven((1 - brand.alpha) * 10)));
    try {
        // A failure here is only logged; what was already taken into the project stays.
        layout.SaveToFile(work + QStringLiteral("files/data/layout.xml"));
    } catch (const std::exception& error) {
        logBook(QStringLiteral("layout.xml not written: ") + QString::fromUtf8(error.what()));
    }
}

// The music of the first chapter and the bookcase, each file copied; entries whose file is missing go.
void takeSoundsAndBookcase(const QString& book, core::TProject& project, const QString& work)
{
    core::Tplaylist& playlist = *project.Playlist();
    // Both lists are emptied before their files are looked for, so a book without sounds or a
    // bookcase leaves none of the project's earlier entries.
    playlist.Clear();
    const QString sounds = bookFile(book, QStringLiteral("files/data/sounds.xml"));
    // The flag comes from takeBook and says whether the first chapter names a sound.
    if (project.UseBackSound() && !sounds.isEmpty()) {
        core::Tplaylist read;
        try {
            read.LoadFromFile(sounds);
        } catch (const std::exception& error) {
            logBook(QStringLiteral("sounds.xml not read: ") + QString::fromUtf8(error.what()));
        }
        // After a failed load the loop runs over whatever tracks were read. The file number is the
        // track's place in the book, so a skipped track leaves a gap, such as bs0 and bs2, and
        // names do not clash.
        for (int n = 0; n < read.Count(); ++n) {
            const core::Tmusic* track = read.GetMusic(n);
            const QString taken = track ? takeFile(book, track->src(), work,
                                      QStringLiteral("files/elements/bs%1").arg(n) + extensionOf(track->src()))
                                        : QString();
            if (taken.isEmpty())
                continue;
            core::Tmusic* kept = playlist.AddMusic();
            kept->Setname(track->name());
            // The name relative to the work folder is stored here, unlike the full paths of the
            // background and the logo.
            kept->Setsrc(taken);
        }
    }
    // Sound stays on only when at least one track was copied.
    project.SetUseBackSound(playlist.Count() > 0);

    core::TBookcase& bookcase = *project.BookCase();
    bookcase.Clear();
    const QString shelf = bookFile(book, QStringLiteral("files/data/bookcase.xml"));
    if (shelf.isEmpty())
        return;
    core::TBookcase read;
    try {
        read.LoadFromFile(shelf);
    } catch (const std::exception& error) {
        logBook(QStringLiteral("bookcase.xml not read: ") + QString::fromUtf8(error.what()));
        return;
    }
    for (int n = 0; n < read.Count(); ++n) {
        const core::Titem* item = read.GetItem(n);
        if (!item)
            continue;
        core::Titem* kept = bookcase.AddItem();
        kept->Settitle(item->title());
        kept->Seturl(item->url());
        kept->Settarget(item->target());
        // An item whose picture is missing is still kept, with an empty thumbnail.
        kept->Setthumbnail(takeFile(book, item->thumbnail(), work, QStringLiteral("files/elements/bc%1.jpg").arg(n)));
    }
}

// The book's language texts and flags over the program's, and its toolbar.
void takeLanguagesAndToolbar(const QString& book, const core::TProject& project, const QString& work)
{
    const QString langs = core::GetLangsFolder(true);
    const QString flags = core::GetFlagsFolder(true);
    // The program's files go in first and only when the folder is absent. Copied later they could
    // replace the book's own texts and flags, which are laid over them below.
    if (!QFileInfo::exists(langs))
        core::CopyFolderTree(core::GetExeLangsFolder(), langs, core::CopyDurability::Scratch);
    if (!QFileInfo::exists(flags))
        core::CopyFolderTree(core::GetExeFlagsFolder(), flags, core::CopyDurability::Scratch);
    // These are the languages takeBook stored, or the project's earlier ones when the book named
    // no valid code.
    for (const QString& code : project.BookLangs().split(u',', Qt::SkipEmptyParts)) {
        takeFolder(book, QStringLiteral("files/langs/") + code + u'/', work);
        takeFile(book, QStringLiteral("files/flags/") + code + QStringLiteral(".png"), work,
            QStringLiteral("files/flags/") + code + QStringLiteral(".png"));
    }
    // The results are ignored on purpose of no further use: a file the book lacks leaves the work
    // folder's own in place.
    takeFile(book, QStringLiteral("files/data/buttoncfg.xml"), work, QStringLiteral("files/data/buttoncfg.xml"));
    takeFile(book, QStringLiteral("files/data/about.xml"), work, QStringLiteral("files/data/about.xml"));
    takeFolder(book, QStringLiteral("files/assets/"), work);
}

QString asFolder(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The helpers join paths by plain concatenation, so each folder must end with "/". The root
    // "/" already does and is not doubled.
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

} // namespace

bool IsPublishedBook(const QString& folder)
{
    const QString root = asFolder(folder);
    // bookFile rejects links, so a folder whose book.xml is a link does not count as a published
    // book.
    return !bookFile(root, QStringLiteral("book.xml")).isEmpty()
        && QFileInfo(root + QStringLiteral("files/data")).isDir();
}

bool TakePublishedBookSettings(const QString& folder, core::TProject& project, const QString& workFolder)
{
    const QString book = asFolder(folder);
    const QString work = asFolder(workFolder);
    const QString bookXml = bookFile(book, QStringLiteral("book.xml"));
    // Loaded into a separate object, so that a missing or unreadable book.xml returns false with
    // the project untouched.
    auto read = std::make_unique<core::TBookEx>();
    try {
        // Thrown so that a missing file takes the same path through the log as one that cannot be
        // read.
        if (bookXml.isEmpty())
            throw std::runtime_error("the folder holds no book.xml");
        read->LoadFromFile(bookXml);
    } catch (const std::exception& error) {
        logBook(folder + QStringLiteral(": ") + QString::fromUtf8(error.what()));
        return false;
    }
    project.Setbook(std::move(read));
    // Must run before the book is cleared: the cover stiffness and the first chapter's sound come
    // from the pages and chapters.
    takeBook(project);
    // The pages, their bookmarks and sizes come with the import, as for any new book.
    project.book()->Clear();
    project.Bookmarks()->Clear();
    project.SetPageWidth(0);
    project.SetPageHeight(0);
    project.SetCoverWidth(0);
    project.SetCoverHeight(0);
    takeLayout(book, project, work);
    takeSoundsAndBookcase(book, project, work);
    takeLanguagesAndToolbar(book, project, work);
    // True means that book.xml was read. Failures in the later parts are only logged, so the
    // project may lack a picture, a track or the layout.
    return true;
}

} // namespace projectfile
