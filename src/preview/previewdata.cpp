/*
 * Writes the small data files of the mobile preview from the project: the book's facts, its
 * bookmarks and its contents. It then puts the matching check tokens into the page and sound
 * lists. It has to run after the step that writes pages.xml, because that list is only reread and
 * stamped here, not built.
 */
#include "core/book/book.h"
#include "core/book/bookmarks.h"
#include "core/project/project.h"
#include "core/viewer/mobilebookinfo.h"
#include "core/viewer/mobilelists.h"
#include "core/viewer/mobilemenus.h"
#include "core/viewer/mobilesounds.h"
#include "core/viewer/mobiletokens.h"
#include "preview/previewsteps.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace preview {

namespace {

// Reads a data file the viewer or an earlier step wrote, stamps its token and writes it back.
template <class Model> void stamp(const QString& file, const QString& token)
{
    // A list that is not on disk is passed over, not created and not treated as an error.
    if (!QFileInfo::exists(file))
        return;
    Model model;
    model.LoadFromFile(file);
    model.ab = token;
    model.SaveToFile(file);
}

// QSaveFile replaces the target only at commit, so a failed copy leaves the earlier file as it was
// and raises, which ends the step.
void copyDataOver(const QString& source, const QString& target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0
        || !out.commit())
        throw std::runtime_error("cannot copy " + source.toStdString() + " to " + target.toStdString());
}

} // namespace

void WritePreviewData(const core::TProject& project, const PreviewFolders& folders, const std::atomic<bool>&)
{
    core::TMbookinfo info;
    info.pageWidth = project.book()->pagewidth();
    info.pageHeight = project.book()->pageheight();
    // Made before the project's settings go into the record, so the tokens rest on the record's
    // initial company name and the book's page size.
    const core::MobileCheckTokens tokens
        = core::MakeMobileCheckTokens(info.companyName, info.pageWidth, info.pageHeight);
    core::ApplyProjectToMobileBookInfo(project, info);
    info.ab = tokens.bookinfo;
    info.SaveToFile(folders.data() + QStringLiteral("bookinfo.xml"));

    // The shift is made on a list of its own: a bookmark stored with page 0 is written with page
    // 1.
    core::Tbookmarks bookmarks;
    bookmarks.AssignFrom(*project.Bookmarks());
    for (int i = 0; i < bookmarks.Count(); ++i) {
        if (core::Tbookmark* mark = bookmarks.GetBookmark(i))
            mark->Setpage(mark->page() + 1);
    }
    bookmarks.SaveToFile(folders.data() + QStringLiteral("bookmarks.xml"));

    if (const QString toc = folders.work + QStringLiteral("files/data/toc.xml"); QFileInfo::exists(toc))
        copyDataOver(toc, folders.data() + QStringLiteral("contents.xml"));
    stamp<core::TMpages>(folders.data() + QStringLiteral("pages.xml"), tokens.pages);
    stamp<core::TMSsounds>(folders.data() + QStringLiteral("sounds.xml"), tokens.sounds);
}

} // namespace preview
