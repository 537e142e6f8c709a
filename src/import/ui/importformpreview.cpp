/*
 * Shows the chosen page or picture with its dimensions beside it. ShowPreview shows a picture or
 * movie of the list at once, while a document page is first turned into a movie by a worker
 * thread, whose end brings control back through previewConverted. m_previewPending and
 * m_previewRunning tell the page wanted from the page being made, and m_previewFiles collects what
 * stopPreview has to delete. Everything but the conversion itself runs on the dialog's thread.
 */
#include "import/ui/importform.h"

#include "core/gdiutils.h"
#include "core/pathgetter.h"
#include "core/ui/svtrackbar.h"
#include "import/filemanager.h"
#include "import/quickpdf.h"
#include "import/ui/importformlayout.h"
#include "platform/swf/swfstreamreader.h"
#include "platform/ui/shockwaveflashex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QThread>

namespace import::ui {

namespace {

constexpr int LineThickness = 26;
// The preview area below the page number and slider.
constexpr int AreaTop = 76;

} // namespace

void TImportForm::ShowPreview(int index)
{
    // A document is one entry holding all its pages, so there index (0-based) picks the page; for
    // pictures it picks the entry.
    TFilePage* entry = entryAt(m_currentSheet, IsPdfMode() ? 0 : index);
    if (!entry || index < 0)
        return;
    if (!IsPdfMode()) {
        if (QFileInfo(entry->FileName()).suffix().toLower() == QLatin1String("swf"))
            showPreviewMovie(entry->FileName());
        else
            showPreviewPicture(entry->FileName(), entry->ImageName());
        return;
    }
    const QString swf = PreviewSwfName(core::GetWorkPagesFolder(), entry->FileName(), index + 1);
    if (QFileInfo::exists(swf))
        showPreviewMovie(swf);
    else
        convertPreview(index + 1);
}

// One conversion at a time off this thread; when it ends, only the page asked for last is shown.
void TImportForm::convertPreview(int page)
{
    // While page 3 is being converted, requests for 4 and then 7 only overwrite this; when 3 ends,
    // 7 is converted and 4 is skipped.
    m_previewPending = page;
    lb_loading->show();
    if (m_previewThread)
        return;
    const TFilePage* first = entryAt(m_currentSheet, 0);
    if (!first)
        return;
    const QString pdfFile = first->FileName();
    const QString password = first->Password();
    const QString swf = PreviewSwfName(core::GetWorkPagesFolder(), pdfFile, page);
    m_previewRunning = page;
    m_previewFiles << swf;
    // The thread works on copies of the strings, so entries may change or go while it runs.
    m_previewThread.reset(QThread::create([pdfFile, password, swf, page] {
        QDir().mkpath(QFileInfo(swf).path());
        TQuickPDF pdf;
        pdf.SetFileName(pdfFile);
        pdf.SetPassword(password);
        pdf.PageToSwf(swf, page, 10, true, 0);
    }));
    connect(m_previewThread.get(), &QThread::finished, this, &TImportForm::previewConverted, Qt::QueuedConnection);
    m_previewThread->start();
}

void TImportForm::previewConverted()
{
    // A finished signal still queued when stopPreview dropped the thread arrives here with nothing
    // left to do.
    if (!m_previewThread)
        return;
    // finished is emitted shortly before the thread has really ended, and a QThread must not be
    // destroyed while it runs.
    m_previewThread->wait();
    m_previewThread.reset();
    if (m_closing)
        return;
    const int done = m_previewRunning;
    m_previewRunning = 0;
    if (m_previewPending != done) {
        convertPreview(m_previewPending);
        return;
    }
    lb_loading->hide();
    const TFilePage* first = entryAt(m_currentSheet, 0);
    if (first)
        showPreviewMovie(PreviewSwfName(core::GetWorkPagesFolder(), first->FileName(), done));
}

void TImportForm::stopPreview()
{
    if (m_previewThread) {
        m_previewThread->requestInterruption();
        // Blocks until the conversion has returned; its file was listed before the start, so the
        // loop below removes that one too.
        m_previewThread->wait();
        m_previewThread.reset();
    }
    if (swf_view)
        swf_view->SetMovie(QString());
    for (const QString& file : std::as_const(m_previewFiles))
        QFile::remove(file);
    m_previewFiles.clear();
}

void TImportForm::showPreviewMovie(const QString& swf)
{
    int w = 0;
    int h = 0;
    if (!platform::swf::GetSwfSize(swf, w, h) || w <= 0 || h <= 0)
        return;
    img_display->hide();
    swf_view->SetMovie(swf);
    placePreview(w, h, swf_view);
}

void TImportForm::showPreviewPicture(const QString& source, const QString& image)
{
    int w = 0;
    int h = 0;
    // The size comes from the source, so the dimension lines show the picture's real measures and
    // not those of the reduced copy.
    if (!core::GetImageSize(source, w, h))
        return;
    try {
        // The reduced copy is made once and reused on later visits; when making it fails, the
        // preview shown before stays.
        if (!QFileInfo::exists(image)) {
            QDir().mkpath(QFileInfo(image).path());
            core::ResizeImageFile(source, image, 300, 250, 0);
            m_previewFiles << image;
        }
    } catch (const core::ImageError&) {
        return;
    }
    swf_view->hide();
    img_display->setPixmap(QPixmap(image));
    placePreview(w, h, img_display);
}

void TImportForm::placePreview(int w, int h, QWidget* shown)
{
    const QSize size = PreviewShownSize(w, h);
    // AreaTop is taken off the height for the centring and added back to each rectangle, as these
    // are relative to the whole group box.
    const QSize area(rgb_preview->width(), rgb_preview->height() - AreaTop);
    const PreviewPlacement place = PlacePreview(area, size, LineThickness);
    rl_width->setText(QString::number(w));
    rl_height->setText(QString::number(h));
    rl_width->setGeometry(place.widthLine.translated(0, AreaTop));
    rl_height->setGeometry(place.heightLine.translated(0, AreaTop));
    shown->setGeometry(place.page.translated(0, AreaTop));
    rl_width->show();
    rl_height->show();
    shown->show();
}

void TImportForm::pageChosen(int page)
{
    // The inner max keeps the upper bound from falling below 1 when there are no pages, which
    // std::clamp does not allow.
    page = std::clamp(page, 1, std::max(1, m_pageTotal));
    // setValue comes back into this method through valueChanged; the comparison ends that loop,
    // since the nested call finds the value already equal.
    if (rnt_page->value() != page)
        rnt_page->setValue(page);
    if (rtb_page->position() != page)
        rtb_page->setPosition(page);
    ShowPreview(page - 1);
}

} // namespace import::ui
