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

const QString kSeparator = QStringLiteral("###");

// General format, at most 15 significant digits, "." whatever the locale.
QString floatText(double value) { return core::ValueTextOf(core::PropValue(value)); }

QString bookmarkText(int page, const QString& title, quint32 colour)
{
    return QString::number(page) + kSeparator + title + kSeparator + QString::number(core::BgrToRgb(colour));
}

} // namespace

void TFlashAdapter::call(TFlashControl& control, const QString& request)
{
    QString error;
    if (!control.CallFunction(request, &error))
        core::WriteLog(QStringLiteral("preview request dropped: ") + error);
}

void TFlashAdapter::send(const QString& property, const std::function<void(core::TFlashParamMerger&)>& addValue)
{
    if (m_mute || !m_control)
        return;
    core::TFlashParamMerger merger(QStringLiteral("as_bookprop"));
    merger.AddString(property);
    if (addValue)
        addValue(merger);
    call(*m_control, merger.GetXml());
}

void TFlashAdapter::sendText(const QString& property, const QString& text)
{
    send(property, [&text](core::TFlashParamMerger& merger) { merger.AddString(text); });
}

void TFlashAdapter::sendNumber(const QString& property, const QString& number)
{
    send(property, [&number](core::TFlashParamMerger& merger) { merger.AddNumber(number); });
}

void TFlashAdapter::sendBoolean(const QString& property, bool value)
{
    send(property, [value](core::TFlashParamMerger& merger) { merger.AddBoolean(value); });
}

void TFlashAdapter::sendNoValue(const QString& property) { send(property, {}); }

void TFlashAdapter::Dispose(TFlashControl& control)
{
    if (m_mute)
        return;
    // "None.swf" and other relative names are never looked up against the current folder.
    const QFileInfo movie(control.Movie());
    if (movie.filePath().isEmpty() || movie.isRelative() || !movie.isFile())
        return;
    call(control, core::TFlashParamMerger(QStringLiteral("dispose")).GetXml());
}

void TFlashAdapter::SetBookTitle(const core::TMyFont& font)
{
    if (m_mute)
        return;
    sendText(QStringLiteral("booktitle"), font.Text());
    core::viewer::TKtitle title;
    core::viewer::FillTitleFromFont(title, font);
    sendText(QStringLiteral("title"), title.GetXml(QStringLiteral("title")));
}

void TFlashAdapter::RefreshButtonXml(const QString& xml) { sendText(QStringLiteral("refreshbuttonxml"), xml); }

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

void TFlashAdapter::SetBackgroundAlpha(int transparencyTenths)
{
    sendNumber(QStringLiteral("backgroundalpha"), floatText(transparencyTenths / 10.0));
}

void TFlashAdapter::SetBackgroundFillType(const QString& imageStyle)
{
    sendText(QStringLiteral("backgroundfilltype"), imageStyle);
}

void TFlashAdapter::SetHardCover(int isHardCover) { sendBoolean(QStringLiteral("hardcover"), isHardCover != 0); }
void TFlashAdapter::SetHardPage(int isHardPage) { sendBoolean(QStringLiteral("hardpage"), isHardPage != 0); }

void TFlashAdapter::SetMiniMode(bool start, int width, int height)
{
    const QString text = (start ? QStringLiteral("true") : QStringLiteral("false")) + kSeparator
        + QString::number(width) + kSeparator + QString::number(height);
    sendText(QStringLiteral("minimode"), text);
}

void TFlashAdapter::SetPassword(const QString& password, int startPage)
{
    sendText(QStringLiteral("password"), password + kSeparator + QString::number(startPage));
}

void TFlashAdapter::SetStartPage(int isOpenBook)
{
    sendNumber(QStringLiteral("startpage"), QString::number(isOpenBook));
}

void TFlashAdapter::SetCenterCovers(bool on) { sendBoolean(QStringLiteral("centercovers"), on); }
void TFlashAdapter::SetCornerHint(bool on) { sendBoolean(QStringLiteral("cornerhint"), on); }
void TFlashAdapter::SetDragArea(const QString& dragArea) { sendNumber(QStringLiteral("dragarea"), dragArea); }

void TFlashAdapter::SetSpineCurvature(double value) { sendNumber(QStringLiteral("spinecurvature"), floatText(value)); }

void TFlashAdapter::SetSpineColor(qint64 colour) { sendNumber(QStringLiteral("spinecolor"), QString::number(colour)); }

void TFlashAdapter::SetPageThickness(double value) { sendNumber(QStringLiteral("pagethickness"), floatText(value)); }

void TFlashAdapter::SetDragSpeed(double value) { sendNumber(QStringLiteral("dragspeed"), floatText(value)); }
void TFlashAdapter::SetBgSound(const QString& soundsXml) { sendText(QStringLiteral("bgsound"), soundsXml); }
void TFlashAdapter::SetPageSounds(bool on) { sendBoolean(QStringLiteral("pagesounds"), on); }
void TFlashAdapter::SetZoomSnap(const QString& steps) { sendText(QStringLiteral("zoomsnap"), steps); }

void TFlashAdapter::SetSlideDelay(double seconds)
{
    sendNumber(QStringLiteral("slidedelay"), QString::number(core::RoundHalfEven(seconds)));
}

void TFlashAdapter::SetSlideRepeat(bool on) { sendBoolean(QStringLiteral("sliderepeat"), on); }
void TFlashAdapter::SetSlideStart(bool on) { sendBoolean(QStringLiteral("slidestart"), on); }
void TFlashAdapter::SetReflection(bool on) { sendBoolean(QStringLiteral("reflection"), on); }

void TFlashAdapter::SetReflectionAlpha(double alpha)
{
    sendNumber(QStringLiteral("reflectionalpha"), floatText(alpha));
}

void TFlashAdapter::SetReflectionOffset(double offset)
{
    sendNumber(QStringLiteral("reflectionoffset"), floatText(offset));
}

void TFlashAdapter::RefreshLang() { sendNoValue(QStringLiteral("refreshLang")); }

void TFlashAdapter::AddBookmark(int page, const QString& title, quint32 colour)
{
    sendText(QStringLiteral("addBookmark"), bookmarkText(page, title, colour));
}

void TFlashAdapter::RemoveBookmark(int index) { sendNumber(QStringLiteral("removeBookmark"), QString::number(index)); }

void TFlashAdapter::UpdateBookmark(int page, const QString& title, quint32 colour, int index)
{
    sendText(QStringLiteral("updateBookmark"), bookmarkText(page, title, colour) + kSeparator + QString::number(index));
}

void TFlashAdapter::InsertBookmark(int page, const QString& title, quint32 colour, int index)
{
    sendText(QStringLiteral("insertBookmark"), bookmarkText(page, title, colour) + kSeparator + QString::number(index));
}

void TFlashAdapter::RefreshTOC() { sendNoValue(QStringLiteral("refreshTOC")); }
void TFlashAdapter::RefreshFlag(const QString& languageCodes)
{
    sendText(QStringLiteral("refreshFlag"), languageCodes);
}

void TFlashAdapter::RefreshPageBg(quint32 argb) { sendNumber(QStringLiteral("refreshpagebg"), QString::number(argb)); }

void TFlashAdapter::SetFoldFx(double value) { sendNumber(QStringLiteral("foldfx"), floatText(value)); }
void TFlashAdapter::RefreshBookcase() { sendNoValue(QStringLiteral("bookcase")); }

void TFlashAdapter::SetLogo(const core::TLogo& logo)
{
    if (m_mute || !m_control)
        return;
    core::viewer::TKbrand brand;
    core::viewer::FillBrandFromLogo(brand, logo);
    sendText(QStringLiteral("logo"), brand.GetXml(QStringLiteral("brand")));
}

void TFlashAdapter::SetEdgePerspective(double value)
{
    sendNumber(QStringLiteral("edgeperspective"), floatText(value));
}

void TFlashAdapter::SetEdgeColor(qint64 colour) { sendNumber(QStringLiteral("edgecolor"), QString::number(colour)); }

void TFlashAdapter::RefreshAbout() { sendNoValue(QStringLiteral("about")); }
void TFlashAdapter::SetDownload(const QString& address) { sendText(QStringLiteral("download"), address); }
void TFlashAdapter::SetBgGradient(bool on) { sendBoolean(QStringLiteral("bggradient"), on); }
void TFlashAdapter::GotoPage(int index) { sendNumber(QStringLiteral("gotopage"), QString::number(index)); }
void TFlashAdapter::SetSearchOrder(const QString& order) { sendText(QStringLiteral("searchorder"), order); }

namespace {
std::unique_ptr<TFlashAdapter> g_previewAdapter;
}

TFlashAdapter* GlobalPreviewAdapter = nullptr;

void CreatePreviewAdapter()
{
    g_previewAdapter = std::make_unique<TFlashAdapter>();
    GlobalPreviewAdapter = g_previewAdapter.get();
}

void FreePreviewAdapter()
{
    GlobalPreviewAdapter = nullptr;
    g_previewAdapter.reset();
}

} // namespace preview
