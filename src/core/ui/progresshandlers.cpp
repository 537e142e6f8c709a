// The progress dialog's messages: what workers, the print job and the video converter report.
#include "core/ui/progressform.h"

#include "core/rounding.h"
#include "core/uilanguage.h"
#include "core/workermessages.h"
#include "core/swfsnapshot.h"
#include "platform/copydata.h"

#include <QLabel>
#include <QtEndian>

namespace core::ui {

namespace {

// A zero parameter gives a null pointer, which the handlers test for before reading.
const QString* textAt(platform::WParam value) { return reinterpret_cast<const QString*>(value); }

// The step through intptr_t keeps the sign: where WParam has 32 bits, -1 would otherwise widen to
// 4294967295.
qint64 signedParam(platform::WParam value) { return qint64(std::intptr_t(value)); }

} // namespace

// Only the two snapshot requests answer with a result; the others return 0.
platform::LResult TProgressForm::HandleMessage(unsigned msg, platform::WParam wParam, platform::LParam lParam)
{
    switch (msg) {
    case core::CM_PROGRESS_START:
        SetProgress(0);
        break;
    // Whole percents, cut off: step 3 of 8 gives 37.
    case core::CM_PROGRESS_STEP:
        // A total of 0 says nothing about the progress: the bar stays.
        if (lParam != 0)
            SetProgress(signedParam(wParam) * 100 / qint64(lParam));
        break;
    // Pages fill the second half of the bar: page 3 of 8 gives 18.75, rounded to 19, plus 50 is
    // 69.
    case core::CM_PROGRESS_PAGE:
        if (lParam != 0)
            SetProgress(core::RoundHalfEven(double(signedParam(wParam)) * 50.0 / double(lParam)) + 50);
        break;
    case core::CM_PUBLISH_FINISH:
    case core::CM_PRINT_DONE:
        SetProgress(100);
        Complete(core::ui::mrOk);
        break;
    case core::CM_PROGRESS_CANCEL:
        SetProgress(0);
        Complete(core::ui::mrCancel);
        break;
    case core::CM_PRINT_PROGRESS:
        // Only the low 16 bits are read as the percentage.
        SetProgress(qint64(wParam & 0xFFFF));
        break;
    case core::CM_PROGRESS_TEXT:
        if (const QString* text = textAt(wParam)) {
            lb_display->setText(*text);
            // Draws at once, without waiting for the event loop.
            lb_display->repaint();
        }
        break;
    case core::CM_STOP_VIDEO:
        // The length 6 includes the terminating zero.
        platform::SendCopyData(QStringLiteral("TOrlZelvik2VMainfrm"), 0, QByteArray("Close", 6), 1000);
        break;
    case core::CM_SNAPSHOT_SWF:
        if (const QString* swf = textAt(wParam))
            return RenderSwf(*swf, lParam ? *textAt(platform::WParam(lParam)) : QString());
        break;
    case core::CM_SNAPSHOT_BOX_SIZE:
        // Kept for CM_SNAPSHOT_SWF_IN_BOX, whose two parameters are taken up by texts; the size
        // therefore has to be sent first.
        m_box = QSize(int(signedParam(wParam)), int(lParam));
        break;
    case core::CM_SNAPSHOT_SWF_IN_BOX:
        if (wParam && lParam)
            return RenderSwfInBox(*textAt(wParam), *textAt(platform::WParam(lParam)), m_box.width(), m_box.height());
        break;
    default:
        break;
    }
    return 0;
}

void TProgressForm::HandleCopyData(std::uint32_t, const QByteArray& data)
{
    // The text counts up to its first zero byte, so "Close" matches with or without a terminator.
    // It is tested before the size check because it is shorter than a progress record.
    const qsizetype end = data.indexOf('\0');
    if (data.left(end < 0 ? data.size() : end) == "Close") {
        Complete(core::ui::mrOk);
        return;
    }
    // Two 32-bit numbers are read below, which takes 8 bytes.
    if (data.size() < 8)
        return;
    // Hundredths of a percent: capturing until the first value reaches 100 %, then encoding.
    const qint32 capture = qFromLittleEndian<qint32>(data.constData());
    const qint32 encode = qFromLittleEndian<qint32>(data.constData() + 4);
    // A capture of 4250 shows 42. At 10000 the second number takes over, so an encode of 2550
    // shows 25 and the bar runs from the start again.
    qint32 percent = capture / 100;
    if (percent == 100) {
        lb_display->setText(core::GetLangConstant(QStringLiteral("LANG_VIDEO_ENCODE")));
        percent = encode / 100;
    } else {
        lb_display->setText(core::GetLangConstant(QStringLiteral("LANG_VIDEO_CAPTURE")));
    }
    SetProgress(percent);
}

int TProgressForm::RenderSwf(const QString& swf, const QString& target)
{
    return SnapshotSwfAtStage(swf, target.isEmpty() ? SnapshotPathOf(swf) : target) ? 1 : 0;
}

int TProgressForm::RenderSwfInBox(const QString& swf, const QString& target, int boxWidth, int boxHeight)
{
    return SnapshotSwfInBox(swf, target, QSize(boxWidth, boxHeight)) ? 1 : 0;
}

} // namespace core::ui
