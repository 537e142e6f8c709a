#pragma once

#include "preview/flashadapter.h"

#include <QPointer>

class QObject;

namespace platform::ui {
class TShockwaveFlashEx;
}

namespace app {

// A Flash host widget as the preview adapter sees it. The widget is not owned; once it is gone the control
// has no movie and refuses every call.
class FlashHostControl : public preview::FlashControl {
public:
    explicit FlashHostControl(platform::ui::TShockwaveFlashEx* host);

    QString Movie() const override;
    bool CallFunction(const QString& request, QString* error) override;

private:
    QPointer<platform::ui::TShockwaveFlashEx> m_host;
};

// Makes the web runtime play the book viewer's movies with the program folder's viewer; links the reader
// follows leave through the desktop's opener.
void RegisterBookViewerRuntime();

// Starts the web engine for the registered book viewer ahead of the first project (see PrepareSpareWebView);
// nothing when the viewer is not registered. The spare lives at most as long as `owner`.
void PrepareBookViewerInBackground(QObject* owner);

} // namespace app
