/*
 * Works out which controls of the settings groups match a search text and where the remaining ones
 * go. Each group is handled in two passes: the first decides visibility, the second stacks the
 * rows using those results. It only computes placements and leaves the groups as they are.
 */
#include "preview/settingsfilter.h"

#include <algorithm>

namespace preview {

namespace {

// Expects the text already in lower case. The "&" of a shortcut is removed from the caption, so
// "&Zoom" is found by "zoom".
bool matches(const FilterControl& control, const QString& text)
{
    return text.isEmpty() || control.picture || control.keywords.toLower().contains(text)
        || control.caption.toLower().remove(QLatin1Char('&')).contains(text);
}

} // namespace

std::vector<FilterPlacement> FilterSettings(const std::vector<FilterGroup>& groups, const QString& search)
{
    const QString text = search.trimmed().toLower();
    std::vector<FilterPlacement> placements;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const FilterGroup& group = groups[g];
        FilterPlacement placement;
        int lastRow = 0;
        for (const FilterControl& control : group.controls) {
            lastRow = std::max(lastRow, control.row);
            const bool visible = matches(control, text);
            placement.visible.push_back(visible);
            placement.top.push_back(0);
            // A picture stays visible in its group but cannot make the group show by itself.
            if (visible && !control.picture)
                placement.shown = true;
        }
        int y = 20;
        for (int row = 1; row <= lastRow; ++row) {
            // A row takes its space when anything in it shows, so that no two rows ever overlap.
            int end = y;
            for (std::size_t i = 0; i < group.controls.size(); ++i) {
                const FilterControl& control = group.controls[i];
                if (control.row != row || !placement.visible[i])
                    continue;
                // With the default sizes, a first row at y = 20 puts the control at 20 + 10 + (30
                // - 22) / 2 = 34 and ends at 60, where the next row starts. If it is the only row,
                // the group is 70 high.
                placement.top[i] = y + 10 + (control.rowHeight - control.height) / 2;
                end = std::max(end, y + 10 + control.rowHeight);
            }
            y = end;
        }
        placement.height = y + 10;
        if (text.isEmpty()) {
            placement.shown = true;
            placement.open = g == 0;
        } else {
            placement.open = placement.shown || group.open;
        }
        placements.push_back(placement);
    }
    return placements;
}

} // namespace preview
