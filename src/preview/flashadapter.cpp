#include "preview/flashadapter.h"

#include "core/colorutils.h"
#include "core/flashparams.h"
#include "core/model/propvalue.h"
#include "core/orllog.h"
#include "core/project/projectparts.h"
#include "core/rounding.h"
#include "core/viewer/layoutparts.h"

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

void TFlashAdapter::send(const QString& property, Kind kind, const QString& value)
{
    if (m_mute || !m_control)
        return;
    core::TFlashParamMerger merger(QStringLiteral("as_bookprop"));
    merger.AddString(property);
    if (kind == Kind::Text)
        merger.AddString(value);
    else if (kind == Kind::Number)
        merger.AddNumber(value);
    else if (kind == Kind::Boolean)
        merger.AddBoolean(value == QLatin1String("true"));
    call(*m_control, merger.GetXml());
}

void TFlashAdapter::sendBoolean(const QString& property, bool value)
{
    send(property, Kind::Boolean, value ? QStringLiteral("true") : QStringLiteral("false"));
}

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
    send(QStringLiteral("booktitle"), Kind::Text, font.Text());
    core::viewer::TKtitle title;
    title.font = font.Name();
    title.size = font.Size();
    title.bold = font.GetBold();
    title.italic = font.GetItalic();
    title.underline = font.GetUnderline();
    title.color = core::BgrToRgb(quint32(font.Color()));
    title.url = font.Url();
    send(QStringLiteral("title"), Kind::Text, title.GetXml(QStringLiteral("title")));
}

void TFlashAdapter::RefreshButtonXml(const QString& xml) { send(QStringLiteral("refreshbuttonxml"), Kind::Text, xml); }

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
    send(QStringLiteral("background"), Kind::Text, text);
}

void TFlashAdapter::SetBackgroundAlpha(int transparencyTenths)
{
    send(QStringLiteral("backgroundalpha"), Kind::Number, floatText(transparencyTenths / 10.0));
}

void TFlashAdapter::SetBackgroundFillType(const QString& imageStyle)
{
    send(QStringLiteral("backgroundfilltype"), Kind::Text, imageStyle);
}

void TFlashAdapter::SetHardCover(int isHardCover) { sendBoolean(QStringLiteral("hardcover"), isHardCover != 0); }
void TFlashAdapter::SetHardPage(int isHardPage) { sendBoolean(QStringLiteral("hardpage"), isHardPage != 0); }

void TFlashAdapter::SetMiniMode(bool start, int width, int height)
{
    const QString text = (start ? QStringLiteral("true") : QStringLiteral("false")) + kSeparator
        + QString::number(width) + kSeparator + QString::number(height);
    send(QStringLiteral("minimode"), Kind::Text, text);
}

void TFlashAdapter::SetPassword(const QString& password, int startPage)
{
    send(QStringLiteral("password"), Kind::Text, password + kSeparator + QString::number(startPage));
}

void TFlashAdapter::SetStartPage(int isOpenBook)
{
    send(QStringLiteral("startpage"), Kind::Number, QString::number(isOpenBook));
}

void TFlashAdapter::SetCenterCovers(bool on) { sendBoolean(QStringLiteral("centercovers"), on); }
void TFlashAdapter::SetCornerHint(bool on) { sendBoolean(QStringLiteral("cornerhint"), on); }
void TFlashAdapter::SetDragArea(const QString& dragArea) { send(QStringLiteral("dragarea"), Kind::Number, dragArea); }

void TFlashAdapter::SetSpineCurvature(double value)
{
    send(QStringLiteral("spinecurvature"), Kind::Number, floatText(value));
}

void TFlashAdapter::SetSpineColor(qint64 colour)
{
    send(QStringLiteral("spinecolor"), Kind::Number, QString::number(colour));
}

void TFlashAdapter::SetPageThickness(double value)
{
    send(QStringLiteral("pagethickness"), Kind::Number, floatText(value));
}

void TFlashAdapter::SetDragSpeed(double value) { send(QStringLiteral("dragspeed"), Kind::Number, floatText(value)); }
void TFlashAdapter::SetBgSound(const QString& soundsXml) { send(QStringLiteral("bgsound"), Kind::Text, soundsXml); }
void TFlashAdapter::SetPageSounds(bool on) { sendBoolean(QStringLiteral("pagesounds"), on); }
void TFlashAdapter::SetZoomSnap(const QString& steps) { send(QStringLiteral("zoomsnap"), Kind::Text, steps); }

void TFlashAdapter::SetSlideDelay(double seconds)
{
    send(QStringLiteral("slidedelay"), Kind::Number, QString::number(core::RoundHalfEven(seconds)));
}

void TFlashAdapter::SetSlideRepeat(bool on) { sendBoolean(QStringLiteral("sliderepeat"), on); }
void TFlashAdapter::SetSlideStart(bool on) { sendBoolean(QStringLiteral("slidestart"), on); }
void TFlashAdapter::SetReflection(bool on) { sendBoolean(QStringLiteral("reflection"), on); }

void TFlashAdapter::SetReflectionAlpha(double alpha)
{
    send(QStringLiteral("reflectionalpha"), Kind::Number, floatText(alpha));
}

void TFlashAdapter::SetReflectionOffset(double offset)
{
    send(QStringLiteral("reflectionoffset"), Kind::Number, floatText(offset));
}

void TFlashAdapter::RefreshLang() { send(QStringLiteral("refreshLang")); }

void TFlashAdapter::AddBookmark(int page, const QString& title, quint32 colour)
{
    send(QStringLiteral("addBookmark"), Kind::Text, bookmarkText(page, title, colour));
}

void TFlashAdapter::RemoveBookmark(int index)
{
    send(QStringLiteral("removeBookmark"), Kind::Number, QString::number(index));
}

void TFlashAdapter::UpdateBookmark(int page, const QString& title, quint32 colour, int index)
{
    send(QStringLiteral("updateBookmark"), Kind::Text,
        bookmarkText(page, title, colour) + kSeparator + QString::number(index));
}

void TFlashAdapter::InsertBookmark(int page, const QString& title, quint32 colour, int index)
{
    send(QStringLiteral("insertBookmark"), Kind::Text,
        bookmarkText(page, title, colour) + kSeparator + QString::number(index));
}

void TFlashAdapter::RefreshTOC() { send(QStringLiteral("refreshTOC")); }
void TFlashAdapter::RefreshFlag(const QString& languageCodes)
{
    send(QStringLiteral("refreshFlag"), Kind::Text, languageCodes);
}

void TFlashAdapter::RefreshPageBg(quint32 argb)
{
    send(QStringLiteral("refreshpagebg"), Kind::Number, QString::number(argb));
}

void TFlashAdapter::SetFoldFx(double value) { send(QStringLiteral("foldfx"), Kind::Number, floatText(value)); }
void TFlashAdapter::RefreshBookcase() { send(QStringLiteral("bookcase")); }

void TFlashAdapter::SetLogo(const core::TLogo& logo)
{
    if (m_mute || !m_control)
        return;
    core::viewer::TKbrand brand;
    brand.background = QStringLiteral("image(%1)").arg(logo.UseLogo() ? logo.ImagePath() : QString());
    brand.url = logo.Url();
    brand.width = logo.Width();
    brand.height = logo.Height();
    brand.target = logo.Target();
    brand.alpha = 1 - logo.ImageTrans() / 10.0;
    send(QStringLiteral("logo"), Kind::Text, brand.GetXml(QStringLiteral("brand")));
}

void TFlashAdapter::SetEdgePerspective(double value)
{
    send(QStringLiteral("edgeperspective"), Kind::Number, floatText(value));
}

void TFlashAdapter::SetEdgeColor(qint64 colour)
{
    send(QStringLiteral("edgecolor"), Kind::Number, QString::number(colour));
}

void TFlashAdapter::RefreshAbout() { send(QStringLiteral("about")); }
void TFlashAdapter::SetDownload(const QString& address) { send(QStringLiteral("download"), Kind::Text, address); }
void TFlashAdapter::SetBgGradient(bool on) { sendBoolean(QStringLiteral("bggradient"), on); }
void TFlashAdapter::GotoPage(int index) { send(QStringLiteral("gotopage"), Kind::Number, QString::number(index)); }
void TFlashAdapter::SetSearchOrder(const QString& order) { send(QStringLiteral("searchorder"), Kind::Text, order); }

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
