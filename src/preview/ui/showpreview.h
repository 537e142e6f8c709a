#pragma once

#include "platform/http/localaddresses.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace core {
class TProject;
}
namespace core::ui {
class TProgressForm;
}

namespace preview::ui {

class TPreviewForm;

// What the preview needs of the main window; tests replace the window runs.
struct PreviewHost {
    QWidget* parent = nullptr;
    core::ui::TProgressForm* progress = nullptr;
    QString workFolder; // ends with "/"
    QString viewerArchive; // the mobile viewer's Tuvell.dll
    QList<platform::NetInterfaceInfo> interfaces; // the machine's
    std::function<void(const QString& text, const QString& title)> warn;
    // Shows the progress dialog modally: 1 when the preparation finished; the dialog's own by default.
    std::function<int()> runProgress;
    // Shows the preview window modally; exec by default.
    std::function<int(TPreviewForm&)> runForm;
};

// The phone and tablet preview: starts the preview server on the work folder's mobile/, prepares the mobile
// viewer's files under the progress dialog and shows the preview window. Returns its result, or 0 when the
// preparation was cancelled or failed. The server is stopped and the worker ended on every way out.
int ShowPreview(const core::TProject& project, PreviewHost& host);

// The host the main window gives: its progress dialog, the work folder, the program's viewer archive and
// the machine's interfaces.
PreviewHost MakePreviewHost(QWidget* parent, core::ui::TProgressForm* progress);

} // namespace preview::ui
