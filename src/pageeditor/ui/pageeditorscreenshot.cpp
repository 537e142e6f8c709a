// The screenshot tool of the editor window.
#include "pageeditor/ui/pageeditorfrm.h"

#include "pageeditor/pageeditconfig.h"
#include "pageeditor/pageeditorutils.h"
#include "pageeditor/ui/screencapture.h"

#include <QDir>
#include <QTimer>

namespace pageeditor::ui {

// Takes a screenshot with the editor window out of the way. StartScreenshot keeps the target
// rectangle and window state, minimises the window and returns; takeScreenshot runs from a timer
// 200 ms later, captures to a new file, restores the window and has the session insert the
// picture.
void TPageEditorfrm::StartScreenshot(const QRect& rect)
{
    m_screenshotRect = rect;
    // The minimised flag is dropped, or restoring this state would leave the window minimised.
    m_stateBeforeScreenshot = windowState() & ~Qt::WindowMinimized;
    showMinimized();
    QTimer::singleShot(200, this, &TPageEditorfrm::takeScreenshot);
}

void TPageEditorfrm::takeScreenshot()
{
    QDir().mkpath(ScreenShotFolder());
    const QString path = MakeUniqueFileName(
        ScreenShotFolder() + QStringLiteral("ScreenShot_%1_%2.jpg").arg(m_session.chapter()).arg(m_session.page()));
    QString message;
    // Without a capture object the result is 1 and the message stays empty, so nothing is inserted
    // or reported.
    const int result = m_capture ? m_capture->ScreensubShot(path, &message) : 1;
    setWindowState(m_stateBeforeScreenshot);
    show();
    if (result == 0)
        m_session.InsertScreenshot(path, m_screenshotRect);
    else if (!message.isEmpty())
        ShowMessage(message, false);
}

} // namespace pageeditor::ui
