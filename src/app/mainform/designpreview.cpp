#include "app/mainform/mainform.h"

#include "app/flashhostcontrol.h"
#include "app/mainform/mainframe.h"
#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "core/flashparams.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/swfsnapshot.h"
#include "core/ui/bitmapbutton.h"
#include "platform/ui/shockwaveflashex.h"
#include "import/bookarrangement.h"
#include "preview/flashadapter.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace app {

using platform::ui::TShockwaveFlashEx;

void TMainForm::setDesignTabsEnabled(bool enabled)
{
    for (QWidget* tab : { tsSetting, tsLanguage, tsLayout }) {
        tab->setEnabled(enabled);
        rpc_design_left->setTabEnabled(rpc_design_left->indexOf(tab), enabled);
    }
    rpc_design_right->setEnabled(enabled);
}

// Every movie change goes through here: the playing book is told to let go first.
void TMainForm::UnloadDesignMovie()
{
    m_previewWatch->stop();
    const QString movie = swf_design->Movie();
    if (!movie.isEmpty() && movie != TShockwaveFlashEx::NoMovie())
        preview::GlobalPreviewAdapter->Dispose(*m_flashControl);
    swf_design->SetMovie(TShockwaveFlashEx::NoMovie());
}

void TMainForm::LoadDesignMovie(const QString& path)
{
    m_designMovie = path;
    ReloadDesignMovie();
}

void TMainForm::ReloadDesignMovie()
{
    m_previewRetried = false;
    startDesignMovie();
}

void TMainForm::startDesignMovie()
{
    m_previewWatch->stop();
    m_previewPage = -1;
    setDesignTabsEnabled(false);
    lb_preview_error->hide();
    FitFlash();
    UnloadDesignMovie();
    if (m_designMovie.isEmpty()) {
        hideImportStill();
        return;
    }
    swf_design->SetMovie(m_designMovie);
    FitFlash();
    // A book that cannot play would never send "de_complete"; the work must still be savable.
    if (swf_design->isEmpty()) {
        showPreviewError(QFile::exists(m_designMovie)
                ? QStringLiteral("The book preview cannot be shown: %1 cannot be played.").arg(m_designMovie)
                : QStringLiteral("The book preview cannot be shown: %1 is missing.").arg(m_designMovie));
        return;
    }
    m_previewWatch->start(PreviewLoadTimeoutMs);
}

// A preview that failed or stalls gets one more load; then the user is told why, and the panels are theirs.
void TMainForm::designMovieFailed(const QString& reason)
{
    if (m_designMovie.isEmpty() || swf_design->isEmpty())
        return;
    core::WriteLog(QStringLiteral("[TMainForm.designMovieFailed]: ") + reason);
    if (!m_previewRetried) {
        m_previewRetried = true;
        startDesignMovie();
        return;
    }
    m_previewWatch->stop();
    showPreviewError(QStringLiteral("The book preview cannot be shown: %1.").arg(reason));
}

void TMainForm::showPreviewError(const QString& reason)
{
    hideImportStill();
    lb_preview_error->setText(reason);
    lb_preview_error->setGeometry(pnl_design_center->rect().adjusted(8, 8, -8, -8));
    lb_preview_error->show();
    lb_preview_error->raise();
    setDesignTabsEnabled(true);
}

void TMainForm::reloadBookSwf() { LoadDesignMovie(core::GetBookSwfPath(true)); }

void TMainForm::FitFlash()
{
    const QSize area = pnl_design_center->size();
    pb_view->setGeometry(0, 0, area.width(), area.height());
    swf_design->setGeometry(1, 1, qMax(0, area.width() - 2), qMax(0, area.height() - 2));
    if (!swf_design->isEmpty())
        swf_design->DoVerb(0);
    fitImportStill();
}

namespace {

// The first page's largest picture: the import thread waits while its page is reported, so the page can be read.
QImage importedFirstPagePicture(const core::TProject* project, const QString& thumbFile)
{
    QStringList candidates;
    const core::Tpage* page = project ? import::GetPageAt(*project, 0) : nullptr;
    const auto* img = page && page->Count() > 0 ? dynamic_cast<const core::Timg*>(page->GetElement(0)) : nullptr;
    if (const core::Tsrc* src = img && img->Count() > 0 ? img->GetSrc(0) : nullptr)
        candidates << core::SnapshotPathOf(src->nodevalue()) << src->nodevalue();
    candidates << thumbFile;
    for (const QString& file : std::as_const(candidates)) {
        QImage picture(file);
        if (!picture.isNull())
            return picture;
    }
    return {};
}

} // namespace

// The design page comes with the import's first page, a still of it where the preview will play; the real
// preview replaces it once the import has ended and the book plays.
void TMainForm::showImportStill(const QString& thumbFile)
{
    const QImage picture = importedFirstPagePicture(m_project.get(), thumbFile);
    if (picture.isNull())
        return;
    m_importStill = picture;
    ShowDesign();
    rpc_design_right->setCurrentWidget(tsPages);
    setDesignTabsEnabled(false);
    m_frame->Maximise();
    lb_import_still->show();
    lb_import_still->raise();
    fitImportStill();
}

void TMainForm::hideImportStill()
{
    if (m_importStill.isNull())
        return;
    m_importStill = QImage();
    lb_import_still->hide();
    lb_import_still->clear();
}

void TMainForm::fitImportStill()
{
    if (m_importStill.isNull())
        return;
    const QSize area = pnl_design_center->size();
    lb_import_still->setGeometry(0, 0, area.width(), area.height());
    if (area.isEmpty())
        return;
    QPixmap canvas = pb_view->grab();
    if (canvas.size() != area)
        canvas = canvas.scaled(area);
    const QSize box = area * 9 / 10;
    const QImage page = m_importStill.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&canvas);
    painter.drawImage(QPoint((area.width() - page.width()) / 2, (area.height() - page.height()) / 2), page);
    painter.end();
    lb_import_still->setPixmap(canvas);
}

void TMainForm::swf_designFlashCall(const QString& request)
{
    if (request.contains(QStringLiteral("function(")))
        return;
    const core::TFlashParamParser parser(request);
    if (parser.GetFunctionName() == QStringLiteral("de_pagechange")) {
        bool ok = false;
        const int page = parser.Argument(0).toInt(&ok);
        if (ok && page >= 0)
            m_previewPage = page;
        return;
    }
    if (parser.GetFunctionName() != QStringLiteral("de_complete"))
        return;
    m_previewWatch->stop();
    hideImportStill();
    setDesignTabsEnabled(true);
    rbt_del->setProperty("tag", 0);
    rbt_del->setEnabled(true);
}

// The web engine starts while the user looks at the shown window, not when the first project waits for it.
void TMainForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (std::exchange(m_viewerPrepared, true))
        return;
    QTimer::singleShot(SpareViewerDelayMs, this, [this] {
        // a project opened from the command line got there first and started the engine itself
        if (m_designMovie.isEmpty())
            PrepareBookViewerInBackground(this);
    });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnl_design_center && event->type() == QEvent::Resize)
        FitFlash();
    else if (event->type() == QEvent::MouseButtonPress && watched->inherits("app::TAboutForm"))
        static_cast<QWidget*>(watched)->close();
    return TBaseForm::eventFilter(watched, event);
}

} // namespace app
