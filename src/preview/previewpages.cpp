/*
 * Lays the ground for the mobile preview: makes the data folder, unpacks the viewer, then lists a
 * picture for each page and the search text of SWF pages. It also holds the page walk and the
 * address form that the elements step shares. The walk raises an exception when stopped, so
 * pages.xml and search.xml are saved only after a full pass. The later data step needs pages.xml
 * to be there for its token.
 */
#include "core/book/book.h"
#include "core/book/imageelems.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/folderzip.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/project/project.h"
#include "core/viewer/mobilelists.h"
#include "preview/previewsteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace preview {

namespace {

// Replaces only the last suffix: "work/p.1.swf" with ".jpg" gives "work/p.1.jpg".
QString withExtension(const QString& file, const char* extension)
{
    const QFileInfo info(file);
    return info.path() + u'/' + info.completeBaseName() + QLatin1String(extension);
}

// Read as UTF-8; a file that cannot be opened gives an empty text, not an error.
QString readText(const QString& file)
{
    QFile text(file);
    return text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()) : QString();
}

} // namespace

// Splitting and joining drops empty segments: "/work//a.jpg" gives "/work/a.jpg", and
// "C:/work/a.jpg" gives "/C:/work/a.jpg".
QString PreviewAddressOf(const QString& absoluteFile)
{
    return u'/' + QDir::fromNativeSeparators(absoluteFile).split(u'/', Qt::SkipEmptyParts).join(u'/');
}

void ForEachPreviewPage(const core::TBookEx& book, const std::atomic<bool>& stop,
    const std::function<void(int number, const core::Tpage& page)>& visit)
{
    int number = 0;
    for (int c = 0; c < book.Count(); ++c) {
        const core::Tchapter* chapter = book.GetChapter(c);
        for (int p = 0; chapter && p < chapter->Count(); ++p) {
            // Thrown rather than returned, so that a caller cannot go on to save a list that ends
            // halfway.
            if (stop)
                throw PreviewStopped {};
            // A missing page still uses up its number: if the second of three is null, the third
            // is visited as 3.
            if (const core::Tpage* page = chapter->GetPage(p))
                visit(++number, *page);
            else
                ++number;
        }
    }
}

void WritePreviewPages(const core::TProject& project, const PreviewFolders& folders, const std::atomic<bool>& stop)
{
    if (!QDir().mkpath(folders.data()))
        throw std::runtime_error("cannot make " + folders.data().toStdString());
    // Without the archive the phone view has no viewer; the data files are still written.
    if (QFileInfo::exists(folders.viewerArchive) && !core::UnzipToFolder(folders.viewerArchive, folders.mobile()))
        core::WriteLog(QStringLiteral("[Preview]: cannot unpack ") + folders.viewerArchive);

    core::TMpages pages;
    core::TMeBook search;
    const core::TBookEx& book = *project.book();
    ForEachPreviewPage(book, stop, [&](int number, const core::Tpage& page) {
        const auto* image = page.Count() > 0 ? dynamic_cast<core::TActionElem*>(page.GetElement(0)) : nullptr;
        // The first usable source wins. An empty one, or an SWF with no .jpg beside it, passes the
        // turn to the next; a page without any gets no entry, and the other pages keep their
        // numbers.
        for (int i = 0; image && i < image->Count(); ++i) {
            const auto* source = image->ItemAs<core::Tsrc>(i);
            if (!source || source->nodevalue().isEmpty())
                continue;
            QString chosen = core::GetAbsoluteResourcePath(source->nodevalue(), folders.work);
            if (core::IsSwfFile(chosen)) {
                if (const QString text = withExtension(chosen, ".txt"); QFileInfo::exists(text)) {
                    core::TMsearchpage* entry = search.AddPage();
                    entry->pageNumber = number;
                    entry->text->Setnodevalue(readText(text));
                }
                chosen = withExtension(chosen, ".jpg");
                if (!QFileInfo::exists(chosen))
                    continue;
            }
            // The language picks the thumbnail folder: "en" and "p1.jpg" give
            // files/images/en/low/p1.jpg. The thumbnail is not checked for existence.
            const QString lang = source->lang().isEmpty() ? book.lang() : source->lang();
            core::TMpage* entry = pages.AddPage();
            entry->id = number;
            entry->shadow = true;
            entry->source = entry->medium = PreviewAddressOf(chosen);
            entry->thumb = PreviewAddressOf(folders.work + QStringLiteral("files/images/") + lang
                + QStringLiteral("/low/") + QFileInfo(chosen).completeBaseName() + QStringLiteral(".jpg"));
            break;
        }
    });
    pages.SaveToFile(folders.data() + QStringLiteral("pages.xml"));
    search.SaveToFile(folders.data() + QStringLiteral("search.xml"));
}

} // namespace preview
