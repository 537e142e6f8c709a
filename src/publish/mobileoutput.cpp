/*
 * Makes the mobile version of a book in the mobile/ folder of the staging root. The archive is
 * unpacked first, the element and page steps then write their files over it, and WriteMobileData
 * finishes by adding the book's information, bookmarks and contents and by stamping check tokens
 * into two files those steps left. The mobile-only format runs this whole chain here, whereas the
 * HTML format calls the first and last parts around its own staging.
 */
#include "publish/mobileoutput.h"

#include "core/book/bookmarks.h"
#include "core/folderzip.h"
#include "core/orllog.h"
#include "core/project/project.h"
#include "core/viewer/mobilebookinfo.h"
#include "core/viewer/mobilelists.h"
#include "core/viewer/mobilemenus.h"
#include "core/viewer/mobilesounds.h"
#include "core/viewer/mobiletokens.h"
#include "publish/elementcopying.h"
#include "publish/pagecopying.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/stagingfiles.h"

#include <QDir>
#include <QFileInfo>

namespace publish {

namespace {

QString mobileFolder(const PublishContext& context) { return context.stagingRoot + QStringLiteral("mobile/"); }
QString dataFolder(const PublishContext& context) { return mobileFolder(context) + QStringLiteral("data/"); }

// The token is set after the project's values, so that nothing they bring can replace it in the
// saved file.
void writeBookInfo(const PublishContext& context, const core::MobileCheckTokens& tokens, core::TMbookinfo& info)
{
    core::ApplyProjectToMobileBookInfo(*context.project, info);
    info.ab = tokens.bookinfo;
    WriteModelFile(info, dataFolder(context) + QStringLiteral("bookinfo.xml"));
}

// Reads a data file the element or page step wrote, stamps its token and writes it back.
template <class Model> void stamp(const PublishContext& context, const char* file, const QString& token)
{
    // The whole file goes through the model and back, so pages.xml and sounds.xml must be there
    // before WriteMobileData runs. A missing or damaged one ends the publication with its path
    // named.
    const QString path = dataFolder(context) + QLatin1String(file);
    Model model;
    try {
        model.LoadFromFile(path);
    } catch (const std::exception& error) {
        throw PublishError(QStringLiteral("cannot read %1: %2").arg(path, QString::fromUtf8(error.what())),
            "LANG_PUBLISH_FAILED", path);
    }
    model.ab = token;
    WriteModelFile(model, path);
}

} // namespace

void UnpackMobileViewer(const PublishContext& context)
{
    const QString archive = context.RequireProgramFile(QStringLiteral("Tuvell.dll"));
    if (!core::UnzipToFolder(archive, mobileFolder(context)))
        throw PublishError(QStringLiteral("cannot unpack ") + archive, "LANG_PUBLISH_FAILED", archive);
}

void WriteMobileData(const PublishContext& context)
{
    core::TMbookinfo info;
    const core::TBookEx& book = *context.project->book();
    info.pageWidth = book.pagewidth();
    info.pageHeight = book.pageheight();
    // The page size has to be in the record by now, as the tokens are made from it. One call makes
    // the tokens for all three files, so they rest on the same values.
    const core::MobileCheckTokens tokens
        = core::MakeMobileCheckTokens(info.companyName, info.pageWidth, info.pageHeight);
    writeBookInfo(context, tokens, info);
    stamp<core::TMpages>(context, "pages.xml", tokens.pages);
    stamp<core::TMSsounds>(context, "sounds.xml", tokens.sounds);

    // The shift to pages counted from 1 is done in a list of its own, not on the project's
    // bookmarks; shifting those would move them one page further with each publication. Page 0 is
    // written as 1.
    core::Tbookmarks bookmarks;
    bookmarks.AssignFrom(*context.project->Bookmarks());
    for (int i = 0; i < bookmarks.Count(); ++i) {
        if (core::Tbookmark* mark = bookmarks.GetBookmark(i))
            mark->Setpage(mark->page() + 1);
    }
    WriteModelFile(bookmarks, dataFolder(context) + QStringLiteral("bookmarks.xml"));
    // A batch or quick book's contents are those of its own import.
    CopyFileOver(context.TocFile(), dataFolder(context) + QStringLiteral("contents.xml"));
}

void PublishMobileOnly(PublishContext& context)
{
    // Set on the caller's context and before the other steps, so they and whatever runs later with
    // this context see the flag.
    context.request.mobile = true; // this format is the mobile version, whatever the flag says
    UnpackMobileViewer(context);
    // A stop asked for during the unpacking takes effect here, before the long element and page
    // steps.
    context.CheckStop();
    CopyPublishElements(context);
    CopyPublishPages(context);
    WriteMobileData(context);
    context.Step(85);
}

} // namespace publish
