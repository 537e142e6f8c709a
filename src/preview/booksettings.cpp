/*
 * Stores book settings in the project and passes them on to the preview. Controls that map to one
 * value go through static tables: the control's name finds a row, the row's setter stores the
 * value, and its getter supplies what the adapter is sent. Settings made of several values are
 * stored first and then sent by a shared push, such as the one for the background or the password.
 * Storing comes before sending throughout, because the requests are built from the project. A few
 * settings are only stored, or call back into the main window instead.
 */
#include "preview/booksettings.h"

#include "core/colorutils.h"
#include "core/project/project.h"
#include "core/rounding.h"
#include "preview/flashadapter.h"

namespace preview {

using core::TProject;

// Packs the channels with red in the lowest byte, then swaps red and blue. Orange (255, 128, 0)
// packs to 0x0080FF and is stored as 0xFF8000, which is 16744448. Alpha is not kept.
qint64 ProjectColorOf(const QColor& colour)
{
    const quint32 screen = quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
    return core::BgrToRgb(screen);
}

// The reverse of ProjectColorOf: 0xFF8000 becomes 0x0080FF, whose bytes from the lowest up give
// red 255, green 128 and blue 0. The result is opaque, since no alpha is passed.
QColor ColorOfProject(qint64 colour)
{
    const quint32 screen = core::RgbToBgr(quint32(colour));
    return QColor(int(screen & 0xFF), int(screen >> 8 & 0xFF), int(screen >> 16 & 0xFF));
}

namespace {

// One check box: its name, the project's getter and setter, and the adapter request that reports
// it. The member pointer types must match the project's signatures exactly, hence the const
// reference in `store`.
struct CheckRow {
    const char* control;
    bool (TProject::*value)() const;
    void (TProject::*store)(const bool&);
    void (TFlashAdapter::*push)(bool);
};

// Built on first use and never changed afterwards, so pointers to its rows stay valid. To add a
// plain check box, add a row here; the name list and the lookups follow from it.
const std::vector<CheckRow>& checkRows()
{
    static const std::vector<CheckRow> rows = {
        { "rck_gradient", &TProject::UseGradient, &TProject::SetUseGradient, &TFlashAdapter::SetBgGradient },
        { "rck_pagesound", &TProject::UseFlipSound, &TProject::SetUseFlipSound, &TFlashAdapter::SetPageSounds },
        { "rck_corner", &TProject::IsAnimate, &TProject::SetIsAnimate, &TFlashAdapter::SetCornerHint },
        { "rck_centerbook", &TProject::IsCenterBook, &TProject::SetIsCenterBook, &TFlashAdapter::SetCenterCovers },
        { "rck_autoplay", &TProject::IsAutoPlay, &TProject::SetIsAutoPlay, &TFlashAdapter::SetSlideStart },
        { "rck_repeat", &TProject::IsRepeat, &TProject::SetIsRepeat, &TFlashAdapter::SetSlideRepeat },
        { "rck_ref", &TProject::UseReflection, &TProject::SetUseReflection, &TFlashAdapter::SetReflection },
    };
    return rows;
}

struct NumberRow {
    const char* control;
    double (TProject::*value)() const;
    void (TProject::*store)(const double&);
    void (TFlashAdapter::*push)(double);
};

const std::vector<NumberRow>& numberRows()
{
    static const std::vector<NumberRow> rows = {
        { "rst_speed", &TProject::FlipSpeed, &TProject::SetFlipSpeed, &TFlashAdapter::SetDragSpeed },
        { "rst_foldline", &TProject::FoldLine, &TProject::SetFoldLine, &TFlashAdapter::SetFoldFx },
        { "rst_duration", &TProject::DurationPlay, &TProject::SetDurationPlay, &TFlashAdapter::SetSlideDelay },
        { "rst_ref", &TProject::RefOffset, &TProject::SetRefOffset, &TFlashAdapter::SetReflectionOffset },
        { "rst_thick", &TProject::PageThick, &TProject::SetPageThick, &TFlashAdapter::SetPageThickness },
        { "rst_curvature", &TProject::Curvature, &TProject::SetCurvature, &TFlashAdapter::SetSpineCurvature },
        { "rst_edge", &TProject::Edge, &TProject::SetEdge, &TFlashAdapter::SetEdgePerspective },
    };
    return rows;
}

struct TextRow {
    const char* control;
    QString (TProject::*value)() const;
    void (TProject::*store)(const QString&);
    void (TFlashAdapter::*push)(const QString&); // null: stored only
};

// A row with a null push has a value that is stored but makes no request, as rdt_google does.
const std::vector<TextRow>& textRows()
{
    static const std::vector<TextRow> rows = {
        { "rdt_google", &TProject::Google, &TProject::SetGoogle, nullptr },
        { "rdt_drag", &TProject::DragArea, &TProject::SetDragArea, &TFlashAdapter::SetDragArea },
        { "rdt_zoom", &TProject::ZoomStep, &TProject::SetZoomStep, &TFlashAdapter::SetZoomSnap },
    };
    return rows;
}

struct ColorRow {
    const char* control;
    qint64 (TProject::*value)() const;
    void (TProject::*store)(const qint64&);
    void (TFlashAdapter::*push)(qint64); // null: the page background
};

// rcc_color1 and rcc_color2 are not rows here, because they belong to the background object and
// not to the project itself. ColorBoxes() therefore does not list them.
const std::vector<ColorRow>& colorRows()
{
    static const std::vector<ColorRow> rows = {
        { "rcc_spine", &TProject::SpineColor, &TProject::SetSpineColor, &TFlashAdapter::SetSpineColor },
        { "rcc_edge", &TProject::EdgeColor, &TProject::SetEdgeColor, &TFlashAdapter::SetEdgeColor },
        { "rcc_pageback", &TProject::PageBackColor, &TProject::SetPageBackColor, nullptr },
    };
    return rows;
}

// Finds a row by its exact, case-sensitive control name, or gives null. The pointer leads into the
// vector passed in, so that vector must outlive it; the static tables do.
template <class Row> const Row* find(const std::vector<Row>& rows, const QString& control)
{
    for (const Row& row : rows) {
        if (control == QLatin1String(row.control))
            return &row;
    }
    return nullptr;
}

template <class Row> QStringList names(const std::vector<Row>& rows)
{
    QStringList list;
    for (const Row& row : rows)
        list << QString::fromLatin1(row.control);
    return list;
}

} // namespace

// Keeps references to the project and the adapter, so both must outlive this object.
BookSettings::BookSettings(TProject& project, TFlashAdapter& adapter, SettingsEffects effects)
    : m_project(project)
    , m_adapter(adapter)
    , m_effects(std::move(effects))
{
    // The two background flags start from the stored background, so that a push made before a
    // radio button is touched keeps its kind. Type 2 is the one the adapter writes as a gradient.
    m_image = project.Backgd()->UseBackImg();
    m_useSecondColor = project.Backgd()->AType() == 2;
}

const QStringList& BookSettings::CheckBoxes()
{
    static const QStringList list = names(checkRows());
    return list;
}
const QStringList& BookSettings::NumberBoxes()
{
    static const QStringList list = names(numberRows());
    return list;
}
const QStringList& BookSettings::TextBoxes()
{
    static const QStringList list = names(textRows());
    return list;
}
const QStringList& BookSettings::ColorBoxes()
{
    static const QStringList list = names(colorRows());
    return list;
}

// Sends what the getter returns after the store and not the argument, so the preview is told the
// value the project really holds. SetNumber, SetText and SetColor do the same for their table
// rows.
bool BookSettings::SetChecked(const QString& control, bool checked)
{
    const CheckRow* row = find(checkRows(), control);
    if (!row)
        return false;
    (m_project.*row->store)(checked);
    (m_adapter.*row->push)((m_project.*row->value)());
    return true;
}

bool BookSettings::SetNumber(const QString& control, double value)
{
    const NumberRow* row = find(numberRows(), control);
    if (!row)
        return false;
    (m_project.*row->store)(value);
    (m_adapter.*row->push)((m_project.*row->value)());
    return true;
}

bool BookSettings::SetText(const QString& control, const QString& text)
{
    const TextRow* row = find(textRows(), control);
    if (!row)
        return false;
    (m_project.*row->store)(text);
    // The test must come before the call, since calling through a null member pointer is
    // undefined.
    if (row->push)
        (m_adapter.*row->push)((m_project.*row->value)());
    return true;
}

bool BookSettings::SetColor(const QString& control, const QColor& colour)
{
    const qint64 value = ProjectColorOf(colour);
    // Both background colours are handled before the table lookup. They share one push, because
    // the viewer takes the background's kind and colours as a single text.
    if (control == QLatin1String("rcc_color1") || control == QLatin1String("rcc_color2")) {
        if (control.endsWith(QLatin1Char('1')))
            m_project.Backgd()->SetBackColor1(value);
        else
            m_project.Backgd()->SetBackColor2(value);
        PushBackground();
        return true;
    }
    const ColorRow* row = find(colorRows(), control);
    if (!row)
        return false;
    (m_project.*row->store)(value);
    // The page background has no request of its own in the table; it goes out through the same
    // push that SetPageTransparency uses.
    if (row->push)
        (m_adapter.*row->push)((m_project.*row->value)());
    else
        PushPageBack();
    return true;
}

// An unknown name gives false, just like a box that is off. The other getters likewise answer an
// unknown name with an empty value: 0, a null string or an invalid colour.
bool BookSettings::Checked(const QString& control) const
{
    const CheckRow* row = find(checkRows(), control);
    return row && (m_project.*row->value)();
}

double BookSettings::Number(const QString& control) const
{
    const NumberRow* row = find(numberRows(), control);
    return row ? (m_project.*row->value)() : 0;
}

QString BookSettings::Text(const QString& control) const
{
    const TextRow* row = find(textRows(), control);
    return row ? (m_project.*row->value)() : QString();
}

QColor BookSettings::Color(const QString& control) const
{
    if (control == QLatin1String("rcc_color1"))
        return ColorOfProject(m_project.Backgd()->BackColor1());
    if (control == QLatin1String("rcc_color2"))
        return ColorOfProject(m_project.Backgd()->BackColor2());
    const ColorRow* row = find(colorRows(), control);
    return row ? ColorOfProject((m_project.*row->value)()) : QColor();
}

// The book's name lives in the title font object, so the whole font is handed over and the viewer
// gets the new text together with its look.
void BookSettings::SetMagazineName(const QString& text)
{
    m_project.MyFont()->SetText(text);
    m_adapter.SetBookTitle(*m_project.MyFont());
}

void BookSettings::TitleFontEdited() { m_adapter.SetBookTitle(*m_project.MyFont()); }

// Only stores the three values; no request is made here. Sizes are rounded to whole numbers, with
// halves going to the even neighbour: 400.5 becomes 400 and 401.5 becomes 402.
void BookSettings::SetMiniMode(bool on, double width, double height)
{
    m_project.SetUseMiniMode(on);
    m_project.SetMiniWidth(qint32(core::RoundHalfEven(width)));
    m_project.SetMiniHeight(qint32(core::RoundHalfEven(height)));
}

void BookSettings::SetMiniWidth(double width) { m_project.SetMiniWidth(qint32(core::RoundHalfEven(width))); }
void BookSettings::SetMiniHeight(double height) { m_project.SetMiniHeight(qint32(core::RoundHalfEven(height))); }

// The switch, the text and the start page are stored separately, but a change to one of them
// repeats the same password push.
void BookSettings::SetUsePassword(bool on)
{
    m_project.SetUsePSW(on);
    PushPassword();
}

void BookSettings::SetPassword(const QString& text)
{
    m_project.SetPSW(text);
    PushPassword();
}

int BookSettings::SetPasswordStartPage(double page)
{
    const int count = m_project.GetPageCount();
    // Rounding comes before the limit. In a book of 10 pages, 7.5 becomes 8, while 12.5 becomes 12
    // and is then cut to 10.
    int value = int(core::RoundHalfEven(page));
    if (value > count)
        value = count;
    m_project.SetStartPage(value);
    PushPassword();
    return value;
}

// The image choice is stored in the project, while the second-colour choice is only kept in this
// object. Both flags must be set before PushBackground, which works from them.
void BookSettings::SetBackgroundKind(bool image, bool useSecondColor)
{
    m_image = image;
    m_useSecondColor = useSecondColor;
    m_project.Backgd()->SetUseBackImg(image);
    PushBackground();
}

void BookSettings::SetColorStyle(const QString& value)
{
    m_project.Backgd()->SetColorStyle(value);
    PushBackground();
}

void BookSettings::SetBackgroundImage(const QString& path)
{
    // Stored as typed: the path separators of this system stay.
    m_project.Backgd()->SetImagePath(path);
    PushBackground();
}

// The fill style has a request of its own, so the background is not pushed again.
void BookSettings::SetImageStyle(const QString& style)
{
    m_project.Backgd()->SetImageStyle(style);
    m_adapter.SetBackgroundFillType(style);
}

// The slider runs opposite to the stored value. With a maximum of 10, position 3 stores 7, the
// adapter sends 0.7 as the alpha, and the label reads "30%".
QString BookSettings::SetImageOpacity(int position, int maximum)
{
    m_project.Backgd()->SetTransParent(maximum - position);
    m_adapter.SetBackgroundAlpha(m_project.Backgd()->TransParent());
    return QString::number(position * 10) + QLatin1Char('%');
}

void BookSettings::SetBackSound(bool on)
{
    m_project.SetUseBackSound(on);
    PushBackSound();
}

void BookSettings::SetRightToLeft(bool on)
{
    // Stored first, so that the files rebuilt next already have the new direction. The rebuild
    // must come before the reload, or the movie would read the old files. Both calls are tested
    // because calling an empty std::function throws.
    m_project.SetIsRight2Left(on);
    // The reading direction changes the book file: the movie is reloaded instead of told.
    if (m_effects.RebuildLayoutXml)
        m_effects.RebuildLayoutXml();
    if (m_effects.ReloadDesignMovie)
        m_effects.ReloadDesignMovie();
}

// Any state other than 0 is stored as 1, so a check state of 2 also counts as on. The hard page
// and landscape setters reduce their state in the same way.
void BookSettings::SetHardCover(int state)
{
    m_project.SetIsHardCover(state ? 1 : 0);
    m_adapter.SetHardCover(m_project.IsHardCover());
}

void BookSettings::SetHardPage(int state)
{
    m_project.SetIsHardPage(state ? 1 : 0);
    m_adapter.SetHardPage(m_project.IsHardPage());
}

// Makes no preview request; the main window's callback applies the stored value to the pages.
void BookSettings::SetLandscape(int state)
{
    m_project.SetIsLandScape(state ? 1 : 0);
    if (m_effects.ApplyLandscapeToPages)
        m_effects.ApplyLandscapeToPages();
}

// Stored as 2 for on and 1 for off, not as 1 and 0, and the viewer receives that number as its
// start page.
void BookSettings::SetOpenBook(bool on)
{
    m_project.SetIsOpenBook(on ? 2 : 1);
    m_adapter.SetStartPage(m_project.IsOpenBook());
}

// The caller must show the returned number in its control, as it can differ from the one entered.
int BookSettings::SetLoadedPages(int pages)
{
    const int value = pages == 1 ? 2 : pages;
    m_project.SetLoaded(value);
    return value;
}

// The project keeps the transparency in percent, while the viewer wants the opposite as a
// fraction: position 30 stores 30, sends 0.7 and returns "30%".
QString BookSettings::SetReflectionTransparency(int position)
{
    m_project.SetRefTransparent(position);
    m_adapter.SetReflectionAlpha(1.0 - position / 100.0);
    return QString::number(position) + QLatin1Char('%');
}

void BookSettings::SetPageTransparency(int position)
{
    m_project.SetPageTranColor(position);
    PushPageBack();
}

// Stored and sent as the text "rtl" or "ltr", not as a flag.
void BookSettings::SetSearchOrder(bool rightToLeft)
{
    m_project.SetSearchOrder(rightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
    m_adapter.SetSearchOrder(m_project.SearchOrder());
}

void BookSettings::SetDownloadUrl(const QString& url)
{
    m_project.SetDownloadUrl(url);
    m_adapter.SetDownload(url);
}

} // namespace preview
