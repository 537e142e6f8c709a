#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"
#include "platform/messages.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QProgressBar;

namespace core::ui {
class BitmapButton;
}

namespace core::ui {

// The one progress dialog: workers report to it by window messages (through core::MessageSink), it draws
// page snapshots on their request with core/swfsnapshot, and it receives the video converter's progress.
//
// Sessions: Handle() names the current run. A caller takes it for the worker it starts, then calls
// ShowModal(). A completion (CM_PUBLISH_FINISH, CM_PRINT_DONE, CM_PROGRESS_CANCEL, "Close") that arrives
// before ShowModal is kept and ends the run at once. When a run ends, its handle is retired and a new one
// published with core::SetProgressFormHandle, so a late message of an earlier job is dropped instead of
// closing a later run. The video converter's channel is renewed with the handle.
//
// Texts in messages: wParam/lParam carry `const QString*` owned by the sender (sent messages only).
class TProgressForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* parent = nullptr);
    ~TProgressForm() override;

    platform::WindowHandle Handle() const;
    // The local channel name to give the video converter (see platform::CopyDataServer); its records reach
    // this run only, and only from a process this program started.
    QString VideoChannel() const;

    // Runs the current session modally: 1 finished, 2 cancelled.
    int ShowModal();

    static QString ShortenCaption(const QString& text);

    // Snapshots of SWF pages; 1 when an image was written, else 0. An empty target means the SWF's path with
    // ".jpg".
    int RenderSwf(const QString& swf, const QString& target = QString());
    int RenderSwfInBox(const QString& swf, const QString& target, int boxWidth, int boxHeight);
    QSize boxSize() const { return m_box; }

    int progress() const;
    QString displayText() const;
    // The caption of the next run, shortened as on show.
    void SetDisplayText(const QString& text);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Session;

    platform::LResult HandleMessage(unsigned msg, platform::WParam wParam, platform::LParam lParam);
    void HandleCopyData(std::uint32_t dwData, const QByteArray& data);
    void SetProgress(qint64 percent);
    void Complete(int result);
    void rbt_cancelClick();
    void StartSession();
    void BuildTitleBar();
    void BuildBody(QWidget* content);

    SkinTitleBar m_titleBar;
    QWidget* pnl_body = nullptr;
    QLabel* lb_display = nullptr;
    QProgressBar* rpb_display = nullptr;
    QLabel* lb_do = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

    std::unique_ptr<Session> m_session;
    QSize m_box;
};

} // namespace core::ui
