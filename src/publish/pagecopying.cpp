/*
 * Stages the book's page files and points the project's page sources at the copies.
 * CopyPublishPages walks chapters and pages under one running index, copyPageSources picks the
 * sources that get mobile pictures, and CopyPublishPage copies one source. The slower picture work
 * is queued on PagePictures during the walk, and EndPage starts it page by page. The mobile lists
 * are written only after Finish, when the last page has ended.
 */
#include "publish/pagecopying.h"

#include "core/book/imageelems.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/jobsink.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pagethumbnail.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/rounding.h"
#include "core/swfsnapshot.h"
#include "core/viewer/mobilelists.h"
#include "publish/mobilepages.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/stagingfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace publish {

namespace {

// Only the last extension is replaced: "a/b.c.swf" with ".jpg" gives "a/b.c.jpg".
QString withExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    return info.path() + u'/' + info.completeBaseName() + extension;
}

// Brings the text to CRLF line ends whichever it had, and drops one line end at the close:
// "a\nb\r\n" becomes "a\r\nb". An unreadable file is logged and gives an empty text, so the page's
// search record stays but is blank.
QString readPageText(const QString& file)
{
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly)) {
        core::WriteLog(QStringLiteral("load node: ") + file);
        return {};
    }
    QStringList lines = QString::fromUtf8(text.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

// `pages` is filled through PagePictures as pages end, `search` directly while the sources are
// copied.
struct MobileLists {
    core::TMpages pages;
    core::TMeBook search;
};

void copyPageSources(
    PublishContext& context, core::TActionElem& content, int pageIndex, MobileLists* mobile, PagePictures& pictures)
{
    // Needs a pass of its own, since the choice for the first source depends on the later ones.
    // Two sources with scales 0 and 0 give the first a mobile page; scales 0 and 1.5 give it to
    // the second only.
    bool anyQualifies = content.Count() == 1;
    for (int i = 0; i < content.Count(); ++i) {
        if (const auto* source = content.ItemAs<core::Tsrc>(i); source && source->scale() > 0)
            anyQualifies = true;
    }
    for (int i = 0; i < content.Count(); ++i) {
        auto* source = content.ItemAs<core::Tsrc>(i);
        if (!source)
            continue;
        // Has to run before the node value is overwritten below, because the text file is looked
        // for beside the original source. Each source with such a text adds a record, so a page of
        // several languages can have several under one number.
        if (mobile) {
            const QString file = core::GetAbsoluteResourcePath(source->nodevalue(), context.workFolder);
            const QString text = withExtension(file, QStringLiteral(".txt"));
            if (!file.isEmpty() && QFileInfo::exists(text)) {
                core::TMsearchpage* record = mobile->search.AddPage();
                record->pageNumber = pageIndex + 1;
                record->text->Setnodevalue(readPageText(text));
            }
        }
        // Imported pages have scale 0: without this a book of several languages had no mobile pages.
        const bool mobilePage = content.Count() == 1 || source->scale() > 0 || (!anyQualifies && i == 0);
        // From here on the node holds the path within the book, or its old value when the language
        // was refused.
        source->Setnodevalue(CopyPublishPage(
            context, source->nodevalue(), source->lang(), pageIndex, &pictures, source->scale(), mobilePage));
    }
}

} // namespace

void StageSwfSnapshot(const QString& movie, const QString& stagedMovie)
{
    // The movie is drawn only when the ready snapshot cannot be copied. If both fail the page goes
    // on without a picture, with a line in the log.
    const QString target = withExtension(stagedMovie, QStringLiteral(".jpg"));
    if (!CopyFileOver(core::SnapshotPathOf(movie), target) && !core::SnapshotSwfAtStage(movie, target))
        core::WriteLog(QStringLiteral("[Publish]: no picture of the movie ") + movie);
}

// The thumbnail panel's small picture of a staged page: <lang>/low/<name>.jpg beside <lang>/high/.
void StageSmallPicture(const QString& stagedPage)
{
    // A small picture of an SWF page is made from the JPEG that StageSwfSnapshot put beside it, so
    // that must have run first; without the JPEG there is none.
    const QString picture
        = core::IsSwfFile(stagedPage) ? withExtension(stagedPage, QStringLiteral(".jpg")) : stagedPage;
    if (!QFileInfo::exists(picture))
        return;
    const QString low = QFileInfo(QFileInfo(stagedPage).path()).path() + QStringLiteral("/low/");
    if (!QDir().mkpath(low)) {
        core::WriteLog(QStringLiteral("[Publish]: no folder ") + low);
        return;
    }
    core::WritePageThumbnail(picture, low + QFileInfo(stagedPage).completeBaseName() + QStringLiteral(".jpg"));
}

void CopyPublishPages(PublishContext& context)
{
    // Declared before `pictures`, which holds a pointer to its page list and so must be destroyed
    // first.
    std::unique_ptr<MobileLists> mobile = context.request.mobile ? std::make_unique<MobileLists>() : nullptr;
    core::TBookEx& book = *context.project->book();
    const int total = context.project->GetPageCount();
    // A page's step goes out once its mobile pictures are made too.
    PagePictures pictures(context, mobile ? &mobile->pages : nullptr, [&](int pageIndex) {
        context.CheckStop();
        // Maps the pages onto 50 to 80: with 4 pages the first gives 7.5, rounded to 8, so step
        // 58, and the last gives 80.
        context.sink->ProgressStep(int(core::RoundHalfEven((pageIndex + 1) * 30.0 / total)) + 50, 100);
    });
    int pageIndex = 0;
    for (int c = 0; c < book.Count(); ++c) {
        core::Tchapter* chapter = book.GetChapter(c);
        for (int p = 0; chapter && p < chapter->Count(); ++p) {
            core::Tpage* page = chapter->GetPage(p);
            auto* content = page && page->Count() > 0 ? dynamic_cast<core::TActionElem*>(page->GetElement(0)) : nullptr;
            if (content && (dynamic_cast<core::Timg*>(content) || dynamic_cast<core::Tgif*>(content)))
                copyPageSources(context, *content, pageIndex, mobile.get(), pictures);
            context.CheckStop();
            // Runs for pages without picture content too, so that the index, the file numbers and
            // the steps keep to the book's page count.
            pictures.EndPage(pageIndex++);
        }
    }
    // Records are added as pages end, so writing pages.xml before this would lose those of pages
    // still waiting.
    pictures.Finish();
    if (mobile) {
        WriteModelFile(mobile->pages, context.stagingRoot + QStringLiteral("mobile/data/pages.xml"));
        WriteModelFile(mobile->search, context.stagingRoot + QStringLiteral("mobile/data/search.xml"));
    }
}

QString CopyPublishPage(const PublishContext& context, const QString& source, const QString& lang, int pageIndex,
    PagePictures* pictures, double scale, bool mobilePage)
{
    const QString file = core::GetAbsoluteResourcePath(source, context.workFolder);
    core::WriteLog(QStringLiteral("CopyFile: ") + file);
    // The language becomes a folder name in the staged path, so it is checked before any path is
    // built from it. A refused one copies nothing and returns the source unchanged.
    if (!core::IsValidLanguageCode(lang)) {
        core::WriteLog(QStringLiteral("[Publish]: page language refused: ") + lang);
        return source;
    }
    // Page 7 is "page0007" without a mobile version and "page7" with one; numbers longer than four
    // digits are not cut.
    QString number = QString::number(pageIndex + 1);
    if (!context.request.mobile)
        number = number.rightJustified(4, u'0');
    const QString name = (QStringLiteral("page") + number + core::LowerExtension(file)).toLower();
    const QString relative = QStringLiteral("files/pages/") + lang + QStringLiteral("/high/") + name;
    if (context.DesktopCopy()) {
        // A missing source does not stop the publishing: it is logged, and the path of the staged
        // page is returned all the same.
        if (!CopyFileOver(file, context.stagingRoot + relative))
            core::WriteLog(QStringLiteral("[Publish]: page source missing: ") + file);
        else if (core::IsSwfFile(file))
            StageSwfSnapshot(file, context.stagingRoot + relative);
        // Made beside the copying; a page's sources of one language share the small picture's name, and the
        // last one made is kept, as when they were made in turn.
        if (pictures)
            pictures->AddWork([staged = context.stagingRoot + relative] { StageSmallPicture(staged); });
        else
            StageSmallPicture(context.stagingRoot + relative);
        // The cover is the first language's page 1: a further language's page does not replace it.
        const QString target = context.stagingRoot + context.request.outputName + QStringLiteral(".jpg");
        if (pageIndex == 0 && scale == 0 && !QFileInfo::exists(target)) {
            const QString cover = QStringLiteral("files/images/") + lang + QStringLiteral("/low/")
                + QFileInfo(file).completeBaseName() + QStringLiteral(".jpg");
            // The import folder's cover is preferred and the work folder's is the fallback; with
            // neither, the book simply gets no cover here.
            if (context.importFolder.isEmpty() || !CopyFileOver(context.importFolder + cover, target))
                CopyFileOver(context.workFolder + cover, target);
        }
    }
    // Stands outside the desktop block and passes the original file, so mobile pictures do not
    // depend on a staged desktop copy.
    if (pictures && mobilePage)
        pictures->AddSource(file, name);
    return core::ToWebPath(relative);
}

} // namespace publish
