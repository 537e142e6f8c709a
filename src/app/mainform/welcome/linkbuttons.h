#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace app {

// The width a link button's caption may take.
inline constexpr int LinkCaptionWidth = 260;

// Fills a panel with one button per entry of a list file (recentpro.xml, tutorail.xml), at most max, from the
// top; each caption cut to LinkCaptionWidth, its path as tool tip, a click handing the path on. The panel's
// old buttons go first. A missing list file is written empty. Returns the number of buttons.
int BuildButtonList(const QString& file, QWidget& panel, int max, const std::function<void(const QString&)>& handler);

} // namespace app
