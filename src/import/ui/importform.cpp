/*
 * Builds the import dialog in code, ties it to the background reader and arranges it for PDF or
 * picture input. The constructor creates the frame first, then the groups inside it, then the
 * timers and the message receiver, and connects signals once all of these exist. Positions are
 * fixed pixel values laid out for PDF mode; ArrangeForMode later hides groups and shifts the
 * others for pictures. The destructor stops the reader and the preview before the members they may
 * use are gone.
 */
#include "import/ui/importform.h"

#include "core/orlutils.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/svtrackbar.h"
#include "import/filemanager.h"
#include "import/readfilethread.h"
#include "platform/ui/shockwaveflashex.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

namespace import::ui {

namespace {

// Sets the object name and returns the widget with its own type, so that creating, naming and
// storing fit in one expression. The names matter to lookups by findChild.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) { return named(new QLabel(text, parent), name); }

} // namespace

// The project and the host are borrowed and must outlive the form, while the file book is its own.
// The build methods create the controls that connectControls needs, so their calls have to stay
// ahead of it.
TImportForm::TImportForm(core::TProject* project, ImportHost& host, QWidget* parent)
    : TBaseForm(parent)
    , m_project(project)
    , m_host(host)
    , m_fileBook(std::make_unique<TFileBook>())
    , m_workId(core::NewGuidString())
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import Other Files"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    buildTitleBar();
    buildFileGroups(content);
    buildPreview(content);
    buildOptions(content);
    buildBookSize(content);
    rbt_ok = button("rbt_ok", QStringLiteral("Start"), content);
    rbt_ok->setGeometry(500, 508, 110, 28);
    rbt_cancel = button("rbt_cancel", QStringLiteral("Cancel"), content);
    rbt_cancel->setGeometry(620, 508, 110, 28);
    tm = named(new QTimer(this), "tm");
    tm->setInterval(3000);
    // Both timers fire once for each start; they are not started here.
    tm->setSingleShot(true);
    tm_dbt = named(new QTimer(this), "tm_dbt");
    tm_dbt->setInterval(100);
    tm_dbt->setSingleShot(true);
    // The reader's messages arrive through this object, and the value returned by readerMessage is
    // the answer its sender gets. The handler captures the form, so the receiver is a member and
    // does not outlive it.
    m_receiver = std::make_unique<platform::MessageReceiver>(
        [this](unsigned msg, platform::WParam wParam, platform::LParam lParam) {
            return readerMessage(msg, wParam, lParam);
        });
    connectControls();
    resize(758, 612);
    finishCreate();
}

TImportForm::~TImportForm()
{
    // Set before the reader is stopped, because messages from it can still be served during the
    // wait, and code run by them can then see that the form is going away.
    m_closing = true;
    StopReader();
    stopPreview();
}

void TImportForm::buildTitleBar()
{
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("Import Other Files"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
}

// The caption is set after construction, and the caller places the button; the parent owns it.
core::ui::BitmapButton* TImportForm::button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = named(new core::ui::BitmapButton(parent), name);
    b->setText(caption);
    return b;
}

void TImportForm::buildFileGroups(QWidget* content)
{
    rbt_multi = button("rbt_multi", QStringLiteral("+"), content);
    rbt_multi->setGeometry(24, 6, 24, 24);
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);

    rgb_filename = named(new QGroupBox(QStringLiteral("File"), content), "rgb_filename");
    rgb_filename->setGeometry(8, 32, 724, 56);
    rdt_filename = named(new QLineEdit(rgb_filename), "rdt_filename");
    rdt_filename->setReadOnly(true);
    rdt_filename->setGeometry(10, 22, 590, 24);
    rbt_browser = button("rbt_browser", QStringLiteral("Browse"), rgb_filename);
    rbt_browser->setGeometry(610, 20, 100, 28);

    rgb_other = named(new QGroupBox(QStringLiteral("Files"), content), "rgb_other");
    // Takes the same corner as the single-file group, since the two are shown alternately. It is
    // 170 high against 56, and ArrangeForMode makes room for the difference.
    rgb_other->setGeometry(8, 32, 724, 170);
    rlv_files = named(new QListWidget(rgb_other), "rlv_files");
    rlv_files->setGeometry(10, 20, 590, 140);
    rbt_add = button("rbt_add", QStringLiteral("Add"), rgb_other);
    rbt_delete = button("rbt_delete", QStringLiteral("Delete"), rgb_other);
    rbt_up = button("rbt_up", QStringLiteral("Up"), rgb_other);
    rbt_down = button("rbt_down", QStringLiteral("Down"), rgb_other);
    // The buttons stand 28 apart, at 20, 48, 76 and 104. The loop leaves top at 132, which puts
    // the count label at 136, inside the group's height of 170.
    int top = 20;
    for (auto* b : { rbt_add, rbt_delete, rbt_up, rbt_down }) {
        b->setGeometry(610, top, 100, 24);
        top += 28;
    }
    pnl_count = label("pnl_count", QStringLiteral("FileCount: 999/999"), rgb_other);
    pnl_count->setGeometry(610, top + 4, 110, 20);
    rgb_other->hide();
}

void TImportForm::buildPreview(QWidget* content)
{
    rgb_preview = named(new QGroupBox(QStringLiteral("Page Preview"), content), "rgb_preview");
    rgb_preview->setGeometry(8, 94, 380, 406);
    lb_display = label("lb_display", QStringLiteral("Page"), rgb_preview);
    lb_display->setGeometry(10, 22, 40, 22);
    rnt_page = named(new QSpinBox(rgb_preview), "rnt_page");
    rnt_page->setGeometry(52, 20, 70, 24);
    // The spin box and the track bar below both start with the single page 1; their upper limits
    // have to be raised together once a page count is known.
    rnt_page->setRange(1, 1);
    lb_div = label("lb_div", QStringLiteral("/"), rgb_preview);
    lb_div->setGeometry(128, 22, 10, 22);
    lb_page = label("lb_page", QStringLiteral("0"), rgb_preview);
    lb_page->setGeometry(140, 22, 60, 22);
    rtb_page = named(new core::ui::TSVTrackbar(rgb_preview), "rtb_page");
    rtb_page->setGeometry(10, 48, 360, 24);
    rtb_page->setMin(1);
    rtb_page->setMax(1);
    img_display = label("img_display", QString(), rgb_preview);
    // The picture is stretched to the label without keeping its proportions, so whoever sets the
    // label's geometry must choose the right ones. Neither this label nor the SWF view gets a
    // geometry here; both start hidden.
    img_display->setScaledContents(true);
    img_display->hide();
    swf_view = named(new platform::ui::TShockwaveFlashEx(rgb_preview), "swf_view");
    swf_view->hide();
    rl_width = label("rl_width", QString(), rgb_preview);
    rl_width->setAlignment(Qt::AlignCenter);
    rl_width->setFrameShape(QFrame::Box);
    rl_height = label("rl_height", QString(), rgb_preview);
    rl_height->setAlignment(Qt::AlignCenter);
    rl_height->setFrameShape(QFrame::Box);
    rl_width->hide();
    rl_height->hide();
    lb_loading = label("lb_loading", QStringLiteral("Loading"), rgb_preview);
    lb_loading->setGeometry(160, 200, 80, 20);
    lb_loading->hide();
}

void TImportForm::buildOptions(QWidget* content)
{
    rgb_pagerange = named(new QGroupBox(QStringLiteral("Page Range"), content), "rgb_pagerange");
    rgb_pagerange->setGeometry(396, 94, 336, 142);
    // The two radio buttons exclude each other because they share this group box as parent; a
    // different parent for one of them would break that.
    rrb_all = named(new QRadioButton(QStringLiteral("All Pages"), rgb_pagerange), "rrb_all");
    rrb_all->setGeometry(10, 20, 120, 22);
    rrb_all->setChecked(true);
    rrb_custom = named(new QRadioButton(QStringLiteral("Custom"), rgb_pagerange), "rrb_custom");
    rrb_custom->setGeometry(10, 46, 80, 22);
    rdt_range = named(new QLineEdit(rgb_pagerange), "rdt_range");
    rdt_range->setGeometry(92, 45, 130, 24);
    lb_1 = label("lb_1", QStringLiteral("e.g. 1,3,5-10"), rgb_pagerange);
    lb_1->setGeometry(228, 48, 100, 20);
    rck_quick
        = named(new QCheckBox(QStringLiteral("Import first 10 pages for quick preview"), rgb_pagerange), "rck_quick");
    rck_quick->setGeometry(10, 78, 320, 22);
    // The range error has a line of its own under the range, so that it covers nothing.
    m_hint = new QLabel(rgb_pagerange);
    m_hint->setFont(DesignFont(8));
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_hint->setGeometry(10, 104, 316, 32);
    m_hint->hide();

    rgb_pagequality = named(new QGroupBox(QStringLiteral("Page Quality"), content), "rgb_pagequality");
    rgb_pagequality->setGeometry(396, 240, 336, 84);
    rtb_zoom = named(new QSlider(Qt::Horizontal, rgb_pagequality), "rtb_zoom");
    rtb_zoom->setGeometry(10, 24, 240, 24);
    // The slider and the spin box beside it have the same range and the same start value, so a
    // change to one belongs in the other as well.
    rtb_zoom->setRange(0, 100);
    rtb_zoom->setValue(80);
    rst_zoom = named(new QSpinBox(rgb_pagequality), "rst_zoom");
    rst_zoom->setGeometry(260, 22, 64, 24);
    rst_zoom->setRange(0, 100);
    rst_zoom->setValue(80);
    rtb_quality = named(new QSlider(Qt::Horizontal, rgb_pagequality), "rtb_quality");
    rtb_quality->setGeometry(10, 52, 240, 24);
    rtb_quality->setRange(1, 50);
    rtb_quality->setValue(50);
    // The quality pair and the zoom check box exist but stay hidden, so code that uses them finds
    // valid objects with the values set here.
    rtb_quality->hide();
    rst_quality = named(new QSpinBox(rgb_pagequality), "rst_quality");
    rst_quality->setRange(1, 50);
    rst_quality->setValue(50);
    rst_quality->hide();
    rck_zoom = named(new QCheckBox(rgb_pagequality), "rck_zoom");
    rck_zoom->hide();

    rgb_raster = named(new QGroupBox(QStringLiteral("Conversion"), content), "rgb_raster");
    rgb_raster->setGeometry(396, 328, 336, 60);
    rcb_format = named(new QComboBox(rgb_raster), "rcb_format");
    rcb_format->setGeometry(10, 24, 100, 24);
    // The order fixes the indexes: 0 is SWF, the initial choice, and 1 is JPEG.
    rcb_format->addItems({ QStringLiteral("SWF"), QStringLiteral("JPEG") });
    rcb_raster = named(new QComboBox(rgb_raster), "rcb_raster");
    rcb_raster->setGeometry(120, 24, 200, 24);
    rcb_raster->addItems(
        { QStringLiteral("None"), QStringLiteral("Vector Shapes"), QStringLiteral("Vector Shapes & Text") });
}

void TImportForm::buildBookSize(QWidget* content)
{
    rgb_booksize = named(new QGroupBox(QStringLiteral("Book Size"), content), "rgb_booksize");
    rgb_booksize->setGeometry(396, 392, 336, 96);
    rcb_size = named(new QComboBox(rgb_booksize), "rcb_size");
    rcb_size->setGeometry(10, 22, 316, 24);
    // Item 0 stands for a free size. It matches the size lists, which keep "Custom" first, and
    // FindItemContaining, which falls back to 0.
    rcb_size->addItem(QStringLiteral("Custom"));
    rst_width = named(new QSpinBox(rgb_booksize), "rst_width");
    rst_width->setGeometry(10, 56, 80, 24);
    // Without a range of its own a QSpinBox stops at 99 and would cut a larger page size down to
    // that. The value 0 remains possible.
    rst_width->setRange(0, 99999);
    lb_x = label("lb_x", QStringLiteral("x"), rgb_booksize);
    lb_x->setGeometry(96, 58, 10, 20);
    rst_height = named(new QSpinBox(rgb_booksize), "rst_height");
    rst_height->setGeometry(110, 56, 80, 24);
    rst_height->setRange(0, 99999);
    rbt_advance = button("rbt_advance", QStringLiteral("Advanced"), rgb_booksize);
    rbt_advance->setGeometry(226, 54, 100, 28);
}

// Meant to run once for a form in picture mode: the moves and the resize are relative to the
// current geometry, so a second call would shift everything by another 114 pixels. In PDF mode
// only visibility and the quick check box change.
void TImportForm::ArrangeForMode()
{
    const auto* book = m_project->book();
    // One missing dimension is enough to count as a book without a size. Only then can the user
    // choose a size and use the quick preview; otherwise the book's existing size stands.
    const bool newSize = book->pagewidth() == 0 || book->pageheight() == 0;
    rgb_booksize->setVisible(newSize);
    rck_quick->setEnabled(newSize);
    const bool pdf = IsPdfMode();
    rgb_pagerange->setVisible(pdf);
    rgb_filename->setVisible(pdf);
    rgb_raster->setVisible(pdf);
    rgb_other->setVisible(!pdf);
    if (pdf)
        return;
    // With the heights set in buildFileGroups this is 170 - 56 = 114, which takes the form from
    // 612 to 726.
    const int grow = rgb_other->height() - rgb_filename->height();
    resize(width(), height() + grow);
    rgb_preview->move(rgb_preview->x(), rgb_preview->y() + grow);
    // The order counts here. The preview has already moved from 94 to 208, the quality group takes
    // that height in the column left free by the hidden page range, and the book size then follows
    // the quality group: its bottom is 208 + 84 - 1 = 291, so the next group starts at 293.
    rgb_pagequality->move(rgb_pagequality->x(), rgb_preview->y());
    rgb_booksize->move(rgb_booksize->x(), rgb_pagequality->geometry().bottom() + 2);
    for (QWidget* b : { static_cast<QWidget*>(rbt_ok), static_cast<QWidget*>(rbt_cancel) })
        b->move(b->x(), b->y() + grow);
}

// Events of the title panel are passed to the base class as if they came from the title image, so
// both areas get the same treatment there. They never reach tabPressed. For other objects a
// handled tab press returns true, which keeps the event from its target; the rest goes to the base
// class unchanged.
bool TImportForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    if (tabPressed(watched, event))
        return true;
    return TBaseForm::eventFilter(watched, event);
}

} // namespace import::ui
