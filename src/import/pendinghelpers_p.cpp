// TEMPORARY: see pendinghelpers_p.h.
#include "import/pendinghelpers_p.h"

#include "core/config/textxml.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"

#include <QFileInfo>

namespace import::pending {

// Overwrites the book's title, so the text of MyFont() has to be current before the call.
void ApplyProjectToBook(core::TProject& Project)
{
    Project.book()->Settitle(Project.MyFont()->Text());
}

void CleanRecentProjects()
{
    core::config::TTextXml list;
    const QString file = core::GetRecentProjectsPath();
    if (QFileInfo::exists(file))
        list.LoadFromFile(file);
    QString first;
    for (int i = 0; i < list.Count(); ++i) {
        const core::config::TTextXmlItem* item = list.Item(i);
        // Compared with the first entry only: A, B, B, A becomes A, B, B.
        const bool duplicate = i > 0 && item->Path == first;
        if (i == 0)
            first = item->Path;
        if (duplicate || !QFileInfo::exists(item->Path)) {
            // Stepping back makes the loop look at the entry that moves into the freed slot. When
            // entry 0 goes, the next one becomes the new first.
            list.Delete(i--);
            if (i < 0)
                first.clear();
        }
    }
    list.SaveToFile(file);
}

} // namespace import::pending
