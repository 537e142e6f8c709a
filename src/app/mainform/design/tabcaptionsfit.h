#pragma once

class QTabWidget;

namespace app {

// Keeps a narrow side panel of tabs at least as wide as its tab captions, so that none is cut behind scroll
// arrows whatever the language or the font: the panel is `minWidth` wide, or wider when the captions need it.
void FitTabCaptions(QTabWidget& tabs, int minWidth);

} // namespace app
