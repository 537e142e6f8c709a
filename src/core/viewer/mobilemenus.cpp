/*
 * Carries the project's settings and the book's elements over into the mobile viewer's records.
 * One function sets the book info and menus; the others fill single list entries, where
 * PlaceMobileRecord gives the position and the text and shape functions add the content. Style
 * names for texts and shapes all pass through MobileStyleName.
 */
#include "core/viewer/mobilemenus.h"

#include "core/book/action.h"
#include "core/book/imageelems.h"
#include "core/book/textelems.h"
#include "core/orlutils.h"
#include "core/project/project.h"
#include "core/viewer/mobilebookinfo.h"
#include "core/viewer/mobilelists.h"

#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

namespace core {

// Changes only what the project has a setting for; other values, such as the help button's, keep
// what the record already held.
void ApplyProjectToMobileBookInfo(const TProject& project, TMbookinfo& info)
{
    info.title = project.MyFont()->Text();
    // Without password use the record's password is left as it was, which is empty in a new
    // record.
    if (project.UsePSW())
        info.password = project.PSW();
    TMleftmenu& left = *info.leftmenu;
    left.toc->visible = project.ShowToc();
    left.thumbs->visible = project.ShowThumbnail();
    left.download->visible = project.ShowDownload();
    // a web address only: a path of the book would not lie inside the mobile folder
    if (IsUrl(project.DownloadUrl().trimmed()))
        left.download->url = project.DownloadUrl().trimmed();
    left.about->visible = false;
    left.print->visible = project.ShowPrint();
    left.close->visible = project.ShowExit();
    left.sns->visible = project.ShowShare();
    left.showTabBackground = project.ShowZoomBar();
    TMbottommenu& bottom = *info.bottommenu;
    bottom.zoom->visible = project.ShowZoom();
    bottom.bookmark->visible = project.ShowBookmark();
    // Back and next share one project setting, so they appear or vanish together.
    bottom.back->visible = project.ShowPreNext();
    bottom.next->visible = project.ShowPreNext();
    bottom.sound->visible = project.ShowMusic();
    bottom.search->visible = project.ShowSearch();
    bottom.fullscreen->visible = project.ShowScreen();
    bottom.txt->visible = project.ShowText();
    // A menu left hidden would hide every button the project turned on with it.
    auto anyShown = [](std::initializer_list<const TMbasebutton*> buttons) {
        return std::any_of(buttons.begin(), buttons.end(), [](const TMbasebutton* b) { return b->visible; });
    };
    // Has to come after all the button settings above, since it reads their final state. Buttons
    // without a project setting count too: one visible button, such as setting, is enough to show
    // the menu.
    left.visible = anyShown({ left.issues.get(), left.toc.get(), left.thumbs.get(), left.sns.get(), left.print.get(),
        left.pdf.get(), left.download.get(), left.setting.get(), left.about.get(), left.close.get() });
    bottom.visible = anyShown({ bottom.help.get(), bottom.info.get(), bottom.zoom.get(), bottom.autoflip.get(),
        bottom.search.get(), bottom.highlight.get(), bottom.bookmark.get(), bottom.notes.get(), bottom.fullscreen.get(),
        bottom.sound.get(), bottom.back.get(), bottom.next.get(), bottom.txt.get() });
}

// Meant for an entry, not for the list's root, whose values stay 0. The element's position is
// copied unscaled, together with the size of the page it belongs to.
void PlaceMobileRecord(TBaseMobile& record, const TBaseElem& element, int pageNumber, int pageWidth, int pageHeight)
{
    record.page = pageNumber;
    record.pagewidth = pageWidth;
    record.pageheight = pageHeight;
    record.x = element.left();
    record.y = element.top();
    record.width = element.width();
    record.height = element.height();
}

void ApplyTextToMobileText(const Ttxt& text, TMtext& record)
{
    record.content = text.content();
    record.fontColor = quint32(text.color());
    record.fontSize = qint32(text.size());
    record.fontName = text.font();
    // Only these two kinds of text pass on their action's url; for others destination stays
    // unchanged.
    if (dynamic_cast<const Tdytxt*>(&text) || dynamic_cast<const Tbutxt*>(&text))
        record.destination = text.action()->url();
    if (const auto* dynamicText = dynamic_cast<const Tdytxt*>(&text)) {
        record.dynamic = MobileStyleName(dynamicText->src(), dynamicText->style());
        record.content2 = dynamicText->content2();
    } else if (const auto* bubble = dynamic_cast<const Tbutxt*>(&text)) {
        record.bubble = MobileStyleName(bubble->src(), bubble->style());
        record.bubbleColor = bubble->bubblecolor();
    }
}

// Adds the drawn look only; position, picture and destination are left to the caller.
void ApplyShapeToMobileButton(const Tarea& shape, TMbutton& record)
{
    record.shape = MobileStyleName(shape.src(), shape.style());
    record.shapeColor = shape.color();
    record.borderSide = shape.borderside();
    record.borderColor = shape.bordercolor();
    record.borderAlpha = shape.borderalpha();
}

// A style name already kept wins and is returned unchanged. Otherwise the name comes from the
// movie's path: "styles\round.v2.swf" gives "round.v2", as only the last suffix is dropped. If
// both are empty the result is empty, and the attribute is then left out of the file.
QString MobileStyleName(const QString& movie, const QString& kept)
{
    if (!kept.isEmpty())
        return kept;
    // the style's name only: the author's folders stay out of the book
    QString file = movie;
    // QFileInfo takes a backslash as a separator only on Windows; elsewhere the folders would stay
    // in the name.
    file.replace(u'\\', u'/');
    return QFileInfo(file).completeBaseName();
}

} // namespace core
