#include "core/viewer/mobilemenus.h"

#include "core/project/project.h"
#include "core/viewer/mobilebookinfo.h"

namespace core {

void ApplyProjectToMobileBookInfo(const TProject& project, TMbookinfo& info)
{
    info.title = project.MyFont()->Text();
    if (project.UsePSW())
        info.password = project.PSW();
    TMleftmenu& left = *info.leftmenu;
    left.toc->visible = project.ShowToc();
    left.thumbs->visible = project.ShowThumbnail();
    left.download->visible = project.ShowDownload();
    left.about->visible = false;
    left.print->visible = project.ShowPrint();
    left.close->visible = project.ShowExit();
    left.sns->visible = project.ShowShare();
    left.showTabBackground = project.ShowZoomBar();
    TMbottommenu& bottom = *info.bottommenu;
    bottom.zoom->visible = project.ShowZoom();
    bottom.bookmark->visible = project.ShowBookmark();
    bottom.back->visible = project.ShowPreNext();
    bottom.next->visible = project.ShowPreNext();
    bottom.sound->visible = project.ShowMusic();
    bottom.search->visible = project.ShowSearch();
    bottom.fullscreen->visible = project.ShowScreen();
    bottom.txt->visible = project.ShowText();
}

} // namespace core
