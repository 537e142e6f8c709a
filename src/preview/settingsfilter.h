#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace preview {

// One control of a settings group as the search filter sees it: its row (from 1), the row's height in
// pixels, its own height, its search words and its shown caption. Pictures always stay.
struct FilterControl {
    int row = 1;
    int rowHeight = 30;
    int height = 22;
    QString keywords;
    QString caption;
    bool picture = false;
};

struct FilterGroup {
    std::vector<FilterControl> controls;
    bool open = false;
};

// Where the filter puts a group's controls: visibility and top of each, the group's open height, whether
// the group shows at all and whether it is open.
struct FilterPlacement {
    std::vector<bool> visible;
    std::vector<int> top;
    int height = 0;
    bool shown = false;
    bool open = false;
};

// The search text is taken trimmed and in lower case. A control matches when the text is empty or occurs in
// its search words or its caption (lower case); a group shows when one of its controls does. Rows are laid
// out from y = 20 down, each visible control centred in its row; a row with nothing visible takes no space.
// An empty text opens only the first group; a text opens every group that shows, the others keep their state.
std::vector<FilterPlacement> FilterSettings(const std::vector<FilterGroup>& groups, const QString& search);

} // namespace preview
