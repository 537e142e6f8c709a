/*
 * Builds the main window: a frameless Qt window whose title bar and body come from MainFrame, plus
 * a server that receives the command line of a second start. The server belongs to the window, so
 * it stops listening when the window is destroyed.
 */
#include "app/mainform.h"

#include "app/mainform/mainframe.h"
#include "core/orllog.h"
#include "platform/copydata.h"

#include <QLabel>
#include <QLayout>

namespace app {

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Orlanta Leafwright4"));
    resize(1024, 700);
    auto* frame = new MainFrame(*this);
    frame->titleLabel()->setText(QStringLiteral("Orlanta Leafwright "));
    frame->bodyArea()->layout()->addWidget(new QLabel(QStringLiteral("Orlanta Leafwright4"), this));
    frame->SetMaximiseEnabled(false);
    frame->ApplySkin(true);
    // A second start hands its command line here; the running copy deliberately does not act on it.
    m_secondStartServer = std::make_unique<platform::CopyDataServer>(
        QStringLiteral("TMainForm"), [](std::uint32_t dwData, const QByteArray& data) {
            // The text ends at the first NUL of the received bytes and is read in the local 8-bit
            // encoding.
            core::WriteLog(QStringLiteral("[TMainForm]: Command line of a second start ignored (%1): %2")
                               .arg(dwData)
                               .arg(QString::fromLocal8Bit(data.left(data.indexOf('\0')))));
        });
}

// Defined here because the header only forward-declares CopyDataServer, and unique_ptr needs the
// complete type to delete it.
TMainForm::~TMainForm() = default;

void TMainForm::OpenCommandLineFile(const QStringList& arguments)
{
    // An empty list or an empty first argument opens nothing; later arguments are ignored.
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        OpenProjectFile(arguments.first(), 0);
}

bool TMainForm::OpenProjectFile(const QString& fileName, int flags)
{
    core::WriteLog(
        QStringLiteral("[TMainForm.OpenProjectFile]: Error: opening project files is not available: ") + fileName);
    return false;
}

} // namespace app
