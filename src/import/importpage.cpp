/*
 * Handles the files of one page and the PDF outline for TImportThread. PagePaths fixes the file
 * names before conversion, FinishPdfPage runs after it and puts a blank placeholder in place of a
 * failed page, and ImportPdfOutline comes last, by way of a temporary XML file. They share m_pdf,
 * which must hold the document being worked on, because fallback sizes, text and an outline not
 * yet read come from it.
 */
#include "import/importthread.h"

#include "core/gdiutils.h"
#include "core/jobsink.h"
#include "core/orllog.h"
#include "core/pagebatch.h"
#include "core/pathgetter.h"
#include "core/toc/tocxmlex.h"
#include "import/filemanager.h"
#include "import/pagefiles.h"
#include "core/pagethumbnail.h"
#include "import/quickpdf.h"
#include "core/swfsnapshot.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrender.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace import {

using namespace core;

namespace {

// Cuts what follows the last dot and keeps the dot: "a/b_3.swf" with "txt" gives "a/b_3.txt".
QString withSuffix(const QString& path, const QString& suffix)
{
    return path.left(path.size() - QFileInfo(path).suffix().size()) + suffix;
}

} // namespace

TImportThread::ConvertedPage TImportThread::PagePaths(int PageNumber, int Sheet) const
{
    ConvertedPage page;
    QDir().mkpath(highFolder(Sheet));
    QDir().mkpath(lowFolder(Sheet));
    page.swf = highFolder(Sheet) + PageSwfName(PageNumber, Sheet);
    page.snapshot = core::SnapshotPathOf(page.swf);
    page.text = withSuffix(page.swf, QStringLiteral("txt"));
    page.thumbnail = lowFolder(Sheet) + QFileInfo(page.snapshot).fileName();
    return page;
}

void TImportThread::FinishPdfPage(const ConvertedPage& page, int PageNumber, const QString& failure, bool overTime)
{
    if (failure.isEmpty())
        return;
    WriteLog(QStringLiteral("HighSWF: %1 (%2)").arg(page.swf, failure));
    // Leftovers of the failed conversion go first, because the placeholder and the text are then
    // written under the same names.
    removePageFiles(page);
    writePlaceholder(page, true);
    core::WritePageThumbnail(page.snapshot, page.thumbnail);
    if (!overTime)
        m_pdf->ExtractPageText(page.text, PageNumber);
}

void TImportThread::writePlaceholder(const ConvertedPage& page, bool withSwf) const
{
    // The size falls back in steps, from the movie's stage to the first page's size to 612 x 792,
    // so it is not empty from here on.
    QSize size = platform::swf::InspectSwf(page.swf).stage;
    if (size.isEmpty())
        size = QSize(m_pdf->FirstPageWidth(), m_pdf->FirstPageHeight());
    if (size.isEmpty())
        size = QSize(612, 792);
    // The movie keeps the page's size; its pictures are bounded as the converter bounds a page's, whatever
    // size the page claims.
    QImage blank(platform::swf::BoundedRenderSize(size), QImage::Format_RGB32);
    blank.fill(Qt::white);
    SaveBitmapByExtension(blank, page.snapshot);
    if (!withSwf)
        return;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    blank.save(&buffer, "JPG", 85);
    platform::swf::WriteBitmapPageSwf(page.swf, size, jpeg);
}

void TImportThread::removePageFiles(const ConvertedPage& page) const
{
    for (const QString& file : { page.swf, page.snapshot, page.thumbnail, page.text }) {
        if (!file.isEmpty()) {
            QFile::remove(file);
            QFile::remove(file + core::PartSuffix); // left by a converter that was stopped
        }
    }
}

void TImportThread::ImportPdfOutline(const QStringList& PageList, int PagesBefore, const QByteArray* read)
{
    const QString outline = m_workFolder + GetBookDataFolder(false) + QStringLiteral("temptoc.xml");
    if (read)
        WriteOutlineXml(*read, outline);
    else
        m_pdf->ExportOutline(outline);
    // The file is the only sign of an outline that both ways above leave; without it the contents
    // stay as they are.
    if (!QFileInfo::exists(outline))
        return;
    if (!MergeOutlineInto(m_workFolder + GetTocXmlPath(false), outline, PageList, PagesBefore))
        WriteLog(QStringLiteral("toc convert error!"));
    QFile::remove(outline);
}

} // namespace import
