#pragma once

#include "platform/ui/flashruntime.h"

#include <QString>

namespace platform::ui {
class TShockwaveFlashEx;
}

namespace pageeditor::canvas {
class CanvasDocument;
}

namespace pageeditor::ui {

// Plays the page-editor movie natively in the Flash host: movies whose role marker is "pageeditor" get this
// runtime. The program calls it once at start-up, tests before they load such a movie; calling it again is
// harmless.
void RegisterPageEditorCanvas();

// True while the user types into a text on the canvas the host plays: Delete and the like then belong to the
// text, not to the element (the host sees keys before the movie).
bool IsCanvasEditingText(const platform::ui::TShockwaveFlashEx& host);

// The page as the canvas the host plays holds it (to compare the movie with the model); null when the host
// plays no canvas.
const canvas::CanvasDocument* CanvasDocumentOf(const platform::ui::TShockwaveFlashEx& host);
// Shows the page's new colour (stored argb) on the canvas the host plays, if it plays one.
void SetCanvasPageColour(platform::ui::TShockwaveFlashEx& host, qint64 argb);

} // namespace pageeditor::ui
