/*
 * Turns typed preview settings into text requests for the viewer movie. The setters choose a
 * property name and a value form, and the send helpers wrap both in an as_bookprop request and
 * pass it to the attached control. Nothing is built or sent unless sending() allows it, and a
 * request the control refuses is logged, not reported to the caller. Dispose takes a different
 * path: it addresses the control it is given and has checks of its own. The end of the code
 * manages the one adapter shared through a global pointer.
 */
#include "preview/flashadapter.h"

#include "core/colorutils.h"
#include "core/flashparams.h"
#include "core/model/propvalue.h"
#include "core/orllog.h"
#include "core/project/projectparts.h"
#include "core/rounding.h"
#include "core/viewer/layoutparts.h"
#include "core/viewer/projectlayout.h"

#include <QFileInfo>

#include <memory>

namespace preview {

namespace {

// Parts the fields inside a single string value. The viewer tells fields apart by position, so
// their order must not change.
const QString kSeparator = QStringLiteral("###");

// The fields of a compound value, as the viewer splits them.
QString joined(const QStringList& fields) { return fields.join(kSeparator); }

// Page, title, colour, in that order. The colour comes in with red in the lowest byte and is
// swapped: page 3, "Intro" and 0x0000FF give the fields 3, Intro and 16711680, which is 0xFF0000.
QStringList bookmarkFields(int page, const QString& title, quint32 colour)
{
    return { QString::number(page), title, QString::number(core::BgrToRgb(colour)) };
}

} // namespace

// A failed call ends here with a log line, so setters carry on and a later request is still tried.
void TFlashAdapter::call(FlashControl& control, const QString& request)
{
    QString error;
    if (!control.CallFunction(request, &error))
        core::WriteLog(QStringLiteral("preview request dropped: ") + error);
}

// The property name must be added before the value, since the arguments are told apart by their
// order. `addValue` runs before this returns, which is why the helpers' lambdas may capture their
// arguments by reference.
void TFlashAdapter::send(const QString& property, const std::function<void(core::TFlashParamMerger&)>& addValue)
{
    // Must come before m_control is dereferenced below.
    if (!sending())
        return;
    core::TFlashParamMerger merger(QStringLiteral("as_bookprop"));
    merger.AddString(property);
    // An empty function is allowed and leaves the request with the property name alone, as
    // sendNoValue needs.
    if (addValue)
        addValue(merger);
    call(*m_control, merger.GetXml());
}

void TFlashAdapter::sendText(const QString& property, const QString& text)
{
    send(property, [&text](core::TFlashParamMerger& merger) { merger.AddString(text); });
}

// Takes the number already written as text, so the caller decides its format; the text goes into a
// number argument and not a string one.
void TFlashAdapter::sendNumber(const QString& property, const QString& number)
{
    send(property, [&number](core::TFlashParamMerger& merger) { merger.AddNumber(number); });
}

void TFlashAdapter::sendInteger(const QString& property, qint64 value) { sendNumber(property, QString::number(value)); }

// General format, at most 15 significant digits, "." whatever the locale.
void TFlashAdapter::sendFloat(const QString& property, double value)
{
    sendNumber(property, core::ValueTextOf(core::PropValue(value)));
}

void TFlashAdapter::sendBoolean(const QString& property, bool value)
{
    send(property, [value](core::TFlashParamMerger& merger) { merger.AddBoolean(value); });
}

void TFlashAdapter::sendNoValue(const QString& property) { send(property, {}); }

// Asks a movie to shut itself down. It works on the control passed in, which need not be the
// attached one, so it tests the mute flag directly instead of calling sending().
void TFlashAdapter::Dispose(FlashControl& control)
{
    if (m_mute)
        return;
    // "None.swf" and other relative names are never looked up against the current folder.
    const QFileInfo movie(control.Movie());
    // Only a control whose movie is an existing file with an absolute path is asked. An empty
    // name, a relative one or a deleted file means no request.
    if (movie.filePath().isEmpty() || movie.isRelative() || !movie.isFile())
        return;
    call(control, core::TFlashParamMerger(QStringLiteral("dispose")).GetXml());
}

// Makes two requests: first the bare text as the book's title, then the title with its font
// settings as XML.
void TFlashAdapter::SetBookTitle(const core::TMyFont& font)
{
    // send() would drop both requests anyway; leaving here saves building the XML for nothing.
    if (!sending())
        return;
    sendText(QStringLiteral("booktitle"), font.Text());
    core::TKtitle title;
    core::FillTitleFromFont(title, font);
    sendText(QStringLiteral("title"), title.GetXml(QStringLiteral("title")));
}

void TFlashAdapter::RefreshButtonXml(const QString& xml) { sendText(QStringLiteral("refreshbuttonxml"), xml); }

// Writes the background as one text in the form of a call. Type 0 gives image(path), type 2 gives
// gradient(style,first,second), and any other type gives a plain colour, so 0xFF8000 becomes
// color(16744448). The gradient's three values go into one arg call, so a percent sign in one
// value cannot be mistaken for the place of another.
void TFlashAdapter::SetBackground(const core::TBackgd& background)
{
    const QString c1 = QString::number(background.BackColor1());
    QString text;
    if (background.AType() == 0)
        text = QStringLiteral("image(%1)").arg(background.ImagePath());
    else if (background.AType() == 2)
        text = QStringLiteral("gradient(%1,%2,%3)")
                   .arg(background.ColorStyle(), c1, QString::number(background.BackColor2()));
    else
        text = QStringLiteral("color(%1)").arg(c1);
    sendText(QStringLiteral("background"), text);
}

// Takes tenths, as the project stores them: 7 is sent as 0.7. Dividing by 10.0 keeps the fraction
// that integer division would lose.
void TFlashAdapter::SetBackgroundAlpha(int transparencyTenths)
{
    sendFloat(QStringLiteral("backgroundalpha"), transparencyTenths / 10.0);
}

void TFlashAdapter::SetBackgroundFillType(const QString& imageStyle)
{
    sendText(QStringLiteral("backgroundfilltype"), imageStyle);
}

void TFlashAdapter::SetHardCover(int isHardCover) { sendBoolean(QStringLiteral("hardcover"), isHardCover != 0); }
void TFlashAdapter::SetHardPage(int isHardPage) { sendBoolean(QStringLiteral("hardpage"), isHardPage != 0); }

// On, 400 and 300 are sent as the single text true###400###300.
void TFlashAdapter::SetMiniMode(bool start, int width, int height)
{
    sendText(QStringLiteral("minimode"),
        joined({ start ? QStringLiteral("true") : QStringLiteral("false"), QString::number(width),
            QString::number(height) }));
}

void TFlashAdapter::SetPassword(const QString& password, int startPage)
{
    sendText(QStringLiteral("password"), joined({ password, QString::number(startPage) }));
}

// Despite its name, the parameter is sent as a number and not as a flag; BookSettings passes 2 for
// an open book and 1 otherwise.
void TFlashAdapter::SetStartPage(int isOpenBook) { sendInteger(QStringLiteral("startpage"), isOpenBook); }

void TFlashAdapter::SetCenterCovers(bool on) { sendBoolean(QStringLiteral("centercovers"), on); }
void TFlashAdapter::SetCornerHint(bool on) { sendBoolean(QStringLiteral("cornerhint"), on); }
// The project holds this as text, but the viewer gets it as a number, so no conversion happens on
// the way.
void TFlashAdapter::SetDragArea(const QString& dragArea) { sendNumber(QStringLiteral("dragarea"), dragArea); }

void TFlashAdapter::SetSpineCurvature(double value) { sendFloat(QStringLiteral("spinecurvature"), value); }

void TFlashAdapter::SetSpineColor(qint64 colour) { sendInteger(QStringLiteral("spinecolor"), colour); }

void TFlashAdapter::SetPageThickness(double value) { sendFloat(QStringLiteral("pagethickness"), value); }

void TFlashAdapter::SetDragSpeed(double value) { sendFloat(QStringLiteral("dragspeed"), value); }
void TFlashAdapter::SetBgSound(const QString& soundsXml) { sendText(QStringLiteral("bgsound"), soundsXml); }
void TFlashAdapter::SetPageSounds(bool on) { sendBoolean(QStringLiteral("pagesounds"), on); }
void TFlashAdapter::SetZoomSnap(const QString& steps) { sendText(QStringLiteral("zoomsnap"), steps); }

// The viewer gets whole seconds, with halves rounded to the even neighbour: 2.5 is sent as 2 and
// 3.5 as 4.
void TFlashAdapter::SetSlideDelay(double seconds)
{
    sendInteger(QStringLiteral("slidedelay"), core::RoundHalfEven(seconds));
}

void TFlashAdapter::SetSlideRepeat(bool on) { sendBoolean(QStringLiteral("sliderepeat"), on); }
void TFlashAdapter::SetSlideStart(bool on) { sendBoolean(QStringLiteral("slidestart"), on); }
void TFlashAdapter::SetReflection(bool on) { sendBoolean(QStringLiteral("reflection"), on); }

void TFlashAdapter::SetReflectionAlpha(double alpha) { sendFloat(QStringLiteral("reflectionalpha"), alpha); }

void TFlashAdapter::SetReflectionOffset(double offset) { sendFloat(QStringLiteral("reflectionoffset"), offset); }

void TFlashAdapter::RefreshLang() { sendNoValue(QStringLiteral("refreshLang")); }

void TFlashAdapter::AddBookmark(int page, const QString& title, quint32 colour)
{
    sendText(QStringLiteral("addBookmark"), joined(bookmarkFields(page, title, colour)));
}

void TFlashAdapter::RemoveBookmark(int index) { sendInteger(QStringLiteral("removeBookmark"), index); }

// The index of the bookmark follows the three common fields as a fourth; InsertBookmark uses the
// same layout. AddBookmark sends only the three.
void TFlashAdapter::UpdateBookmark(int page, const QString& title, quint32 colour, int index)
{
    sendText(QStringLiteral("updateBookmark"), joined(bookmarkFields(page, title, colour) << QString::number(index)));
}

void TFlashAdapter::InsertBookmark(int page, const QString& title, quint32 colour, int index)
{
    sendText(QStringLiteral("insertBookmark"), joined(bookmarkFields(page, title, colour) << QString::number(index)));
}

void TFlashAdapter::RefreshTOC() { sendNoValue(QStringLiteral("refreshTOC")); }
void TFlashAdapter::RefreshFlag(const QString& languageCodes)
{
    sendText(QStringLiteral("refreshFlag"), languageCodes);
}

// Widening to 64 bits keeps the value positive when the top alpha bit is set: 0xFF000000 is sent
// as 4278190080.
void TFlashAdapter::RefreshPageBg(quint32 argb) { sendInteger(QStringLiteral("refreshpagebg"), argb); }

void TFlashAdapter::SetFoldFx(double value) { sendFloat(QStringLiteral("foldfx"), value); }
void TFlashAdapter::RefreshBookcase() { sendNoValue(QStringLiteral("bookcase")); }

// The logo travels as one XML text with all its settings, so a change to any of them sends the
// whole logo again.
void TFlashAdapter::SetLogo(const core::TLogo& logo)
{
    if (!sending())
        return;
    core::TKbrand brand;
    core::FillBrandFromLogo(brand, logo);
    sendText(QStringLiteral("logo"), brand.GetXml(QStringLiteral("brand")));
}

void TFlashAdapter::SetEdgePerspective(double value) { sendFloat(QStringLiteral("edgeperspective"), value); }

void TFlashAdapter::SetEdgeColor(qint64 colour) { sendInteger(QStringLiteral("edgecolor"), colour); }

void TFlashAdapter::RefreshAbout() { sendNoValue(QStringLiteral("about")); }
void TFlashAdapter::SetDownload(const QString& address) { sendText(QStringLiteral("download"), address); }
void TFlashAdapter::SetBgGradient(bool on) { sendBoolean(QStringLiteral("bggradient"), on); }
void TFlashAdapter::GotoPage(int index) { sendInteger(QStringLiteral("gotopage"), index); }
void TFlashAdapter::SetSearchOrder(const QString& order) { sendText(QStringLiteral("searchorder"), order); }

namespace {
// Owns the shared adapter; the global pointer below only refers to it and must not be deleted.
std::unique_ptr<TFlashAdapter> g_previewAdapter;
}

TFlashAdapter* GlobalPreviewAdapter = nullptr;

// Until this has run the global pointer is null. A second call replaces the adapter and destroys
// the earlier one, so pointers saved from before become invalid.
void CreatePreviewAdapter()
{
    g_previewAdapter = std::make_unique<TFlashAdapter>();
    GlobalPreviewAdapter = g_previewAdapter.get();
}

void FreePreviewAdapter()
{
    // Cleared before the adapter is destroyed, so that code running during the destruction finds
    // null and not a dying object.
    GlobalPreviewAdapter = nullptr;
    g_previewAdapter.reset();
}

} // namespace preview
