/*
 * Builds the publish dialog and adapts it to its mode: a single book, a video or a batch. The
 * constructor stacks panels made by one builder each and sets the member pointers as it goes;
 * applyMode then hides what the mode does not need and sets the starting format. From there the
 * connected signals drive the dialog: radio buttons lead to FormatClick, the batch table to
 * rangeEdited, Start to rbt_okClick. Help and tip links are plain labels, so their clicks arrive
 * through eventFilter. Addresses, dialogs and the video profiles come from the host.
 */
#include "publish/ui/publishform.h"

#include "core/ui/bitmapbutton.h"
#include "publish/ui/publishhost.h"
#include "publish/ui/videoformats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace publish::ui {

namespace {

// Returns the widget it was given, with its own type, so that a control can be created, named and
// stored in one expression.
template <class Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

core::ui::BitmapButton* publishButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* result = named(new core::ui::BitmapButton(parent), name);
    result->setText(caption);
    return result;
}

// A label has no clicked signal, so whoever makes a link must also install the dialog as its event
// filter and handle it in eventFilter; without that the text looks like a link and does nothing.
QLabel* link(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = named(new QLabel(caption, parent), name);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
    return label;
}

} // namespace

// Project and host are kept as references, so both must outlive the dialog.
TPublishForm::TPublishForm(core::TProject& project, PublishHost& host, Mode mode, QWidget* parent)
    : TBaseForm(parent)
    , m_project(project)
    , m_host(host)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("frmPublish"));
    setWindowTitle(QStringLiteral("Publish"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("Publish"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });

    auto* column = new QVBoxLayout(content);
    // Every panel is built in every mode and at most hidden later, so the other methods can use
    // the control pointers without testing for null.
    column->addWidget(buildBatchPanel(content));
    column->addWidget(buildFormatGroup(content));
    column->addWidget(buildVideoGroup(content));
    column->addWidget(buildPathGroup(content));
    column->addWidget(buildAfterGroup(content));
    column->addLayout(buildButtonRow(content));
    // Must follow all the builders: it reaches FormatClick or startVideoMode, which touch controls
    // of several groups, and placeTipLink, which needs the button row and its gap from the last
    // builder.
    applyMode();
    finishCreate();
}

TPublishForm::~TPublishForm() = default;

QWidget* TPublishForm::buildBatchPanel(QWidget* content)
{
    pnl_batch = named(new QWidget(content), "pnl_batch");
    rlv_files = named(new QTableWidget(0, 3, pnl_batch), "rlv_files");
    rlv_files->setHorizontalHeaderLabels({ QStringLiteral("ID"), QStringLiteral("Filename"), QStringLiteral("Range") });
    rlv_files->verticalHeader()->hide();
    rlv_files->setSelectionBehavior(QAbstractItemView::SelectRows);
    rlv_files->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // ID and Range keep fixed widths while the file name column takes the space that is left.
    rlv_files->setColumnWidth(0, 36);
    rlv_files->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    rlv_files->setColumnWidth(2, 90);
    rbt_add = publishButton(pnl_batch, "rbt_add", QStringLiteral("Add"));
    rbt_delete = publishButton(pnl_batch, "rbt_delete", QStringLiteral("Delete"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(rbt_add);
    buttons->addWidget(rbt_delete);
    buttons->addStretch();
    auto* row = new QHBoxLayout(pnl_batch);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(rlv_files, 1);
    row->addLayout(buttons);
    // applyMode reads this height back through maximumHeight to enlarge the dialog for a batch, so
    // changing it here is enough.
    pnl_batch->setFixedHeight(150);
    connect(rbt_add, &QAbstractButton::clicked, this, &TPublishForm::rbt_addClick);
    connect(rbt_delete, &QAbstractButton::clicked, this, &TPublishForm::rbt_deleteClick);
    // The signal also fires when code fills or corrects a cell, not just when the user edits one;
    // m_fillingRows tells rangeEdited to ignore those changes.
    connect(rlv_files, &QTableWidget::itemChanged, this, &TPublishForm::rangeEdited);
    return pnl_batch;
}

QGroupBox* TPublishForm::buildFormatGroup(QWidget* content)
{
    rgb_format = named(new QGroupBox(QStringLiteral("Format"), content), "rgb_format");
    // Each entry pairs the address of a member pointer with its object name, caption and format,
    // so one loop creates the button, stores it in the member and wires it. A new format needs one
    // more entry here.
    const std::pair<QRadioButton**, std::tuple<const char*, const char*, PublishFormat>> radios[] = {
        { &rrb_html, { "rrb_html", "HTML(Based Flash)", PublishFormat::Html } },
        { &rrb_mobile, { "rrb_mobile", "Mobile(Based HTML5)", PublishFormat::Mobile } },
        { &rrb_swf, { "rrb_swf", "Standalone SWF", PublishFormat::SingleSwf } },
        { &rrb_exe, { "rrb_exe", "EXE", PublishFormat::Exe } },
        { &rrb_app, { "rrb_app", "APP", PublishFormat::MacApp } },
        { &rrb_scr, { "rrb_scr", "Screen Saver", PublishFormat::ScreenSaver } },
    };
    auto* grid = new QGridLayout(rgb_format);
    int index = 0;
    for (const auto& [member, radio] : radios) {
        const auto& [name, caption, format] = radio;
        *member = named(new QRadioButton(QLatin1String(caption), rgb_format), name);
        // Three buttons to a row: index 4, the APP button, lands in row 1, column 1. Six entries
        // fill rows 0 and 1, which is why the check box and the help line below use rows 2 and 3;
        // a seventh entry would collide with the check box.
        grid->addWidget(*member, index / 3, index % 3);
        // clicked comes from the user and not from setChecked, so checking a button in code does
        // not run FormatClick. The format is captured by value because the loop variable is gone
        // when the click comes.
        connect(*member, &QRadioButton::clicked, this, [this, format] { FormatClick(format); });
        ++index;
    }
    // This sets just the look of the button. FormatClick could not run yet, as it needs the
    // Advanced button and the button row, which are built later; applyMode calls it.
    rrb_html->setChecked(true);
    rck_mobile
        = named(new QCheckBox(QStringLiteral("Make this magazine support mobile device"), rgb_format), "rck_mobile");
    lb_format_help = link(rgb_format, "lb_format_help", QStringLiteral("Which format is suitable for me?"));
    rbt_help = publishButton(rgb_format, "rbt_help", QStringLiteral("?"));
    grid->addWidget(rck_mobile, 2, 0, 1, 3);
    auto* help = new QHBoxLayout;
    help->addWidget(lb_format_help);
    help->addWidget(rbt_help);
    help->addStretch();
    grid->addLayout(help, 3, 0, 1, 3);
    // The address is read from the host at the moment of the click and not copied here.
    const auto openHelp = [this] { m_host.OpenAddress(m_host.formatHelpAddress); };
    connect(rbt_help, &QAbstractButton::clicked, this, openHelp);
    lb_format_help->installEventFilter(this);
    return rgb_format;
}

QGroupBox* TPublishForm::buildVideoGroup(QWidget* content)
{
    rgb_video = named(new QGroupBox(QStringLiteral("Video Options"), content), "rgb_video");
    rdt_video_format = named(new QLineEdit(rgb_video), "rdt_video_format");
    rdt_video_format->setReadOnly(true);
    rbt_video_format = publishButton(rgb_video, "rbt_video_format", QStringLiteral("..."));
    rcb_resolution = named(new QComboBox(rgb_video), "rcb_resolution");
    // Editable because the text shown may be a size outside the list: fillResolutions puts the
    // page size there even when the profile does not offer it.
    rcb_resolution->setEditable(true);
    lb_video_note = named(new QLabel(rgb_video), "lb_video_note");
    lb_video_note->setWordWrap(true);
    auto* grid = new QGridLayout(rgb_video);
    grid->addWidget(named(new QLabel(QStringLiteral("Format"), rgb_video), "lb_video_format"), 0, 0);
    grid->addWidget(rdt_video_format, 0, 1);
    grid->addWidget(rbt_video_format, 0, 2);
    grid->addWidget(named(new QLabel(QStringLiteral("Resolution"), rgb_video), "lb_resolution"), 1, 0);
    grid->addWidget(rcb_resolution, 1, 1, 1, 2);
    grid->addWidget(lb_video_note, 2, 0, 1, 3);
    // The list of profiles does not exist until startVideoMode has fetched it, hence the null
    // test. The resolutions belong to the profile, so they are refilled when Pick reports a
    // choice.
    connect(rbt_video_format, &QAbstractButton::clicked, this, [this] {
        if (m_video && m_video->Pick(rdt_video_format))
            fillResolutions();
    });
    return rgb_video;
}

QGroupBox* TPublishForm::buildPathGroup(QWidget* content)
{
    rgb_path = named(new QGroupBox(QStringLiteral("Path"), content), "rgb_path");
    rbdt_path = named(new QLineEdit(rgb_path), "rbdt_path");
    rbt_browse = publishButton(rgb_path, "rbt_browse", QStringLiteral("..."));
    rdt_name = named(new QLineEdit(rgb_path), "rdt_name");
    auto* grid = new QGridLayout(rgb_path);
    grid->addWidget(named(new QLabel(QStringLiteral("File Path"), rgb_path), "lb_path"), 0, 0);
    grid->addWidget(rbdt_path, 0, 1);
    grid->addWidget(rbt_browse, 0, 2);
    grid->addWidget(named(new QLabel(QStringLiteral("Folder Name"), rgb_path), "lb_name"), 1, 0);
    grid->addWidget(rdt_name, 1, 1, 1, 2);
    connect(rbt_browse, &QAbstractButton::clicked, this, &TPublishForm::rbt_browseClick);
    return rgb_path;
}

QGroupBox* TPublishForm::buildAfterGroup(QWidget* content)
{
    rgb_after = named(new QGroupBox(QStringLiteral("After Publishing"), content), "rgb_after");
    rck_zip = named(new QCheckBox(QStringLiteral("Compressed to ZIP"), rgb_after), "rck_zip");
    rck_ftp = named(new QCheckBox(QStringLiteral("Upload to FTP"), rgb_after), "rck_ftp");
    rck_delete = named(new QCheckBox(QStringLiteral("Delete local copy after uploading"), rgb_after), "rck_delete");
    auto* row = new QHBoxLayout(rgb_after);
    row->addWidget(rck_zip);
    row->addWidget(rck_ftp);
    row->addWidget(rck_delete);
    row->addStretch();
    // The upload is laid out but not offered.
    rck_ftp->hide();
    rck_delete->hide();
    rck_delete->setEnabled(false);
    // Deleting the local copy makes sense only after an upload, so switching the upload off also
    // clears the tick; otherwise a disabled but checked box would still count as chosen.
    connect(rck_ftp, &QCheckBox::toggled, this, [this](bool upload) {
        rck_delete->setEnabled(upload);
        if (!upload)
            rck_delete->setChecked(false);
    });
    return rgb_after;
}

QHBoxLayout* TPublishForm::buildButtonRow(QWidget* content)
{
    rbt_advance = publishButton(content, "rbt_advance", QStringLiteral("Advanced"));
    lb_tips = link(content, "lb_tips", QStringLiteral("Tips: Want to publish your ebook as video? Click here"));
    lb_tips->installEventFilter(this);
    // A fixed width keeps the label from stretching, so that the clickable area ends with the
    // text.
    lb_tips->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_buttonRow = core::ui::MakeOkCancelRow(content, rbt_ok, rbt_cancel);
    rbt_ok->setText(QStringLiteral("Start"));
    // With no general spacing the gaps are explicit items, which lets placeTipLink shrink the one
    // before the tip to nothing when the Advanced button is hidden.
    m_buttonRow->setSpacing(0);
    m_tipGap = new QSpacerItem(8, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Each index counts the items inserted before it: button 0, gap 1 and link 2 push the former
    // contents of the row to 3 and beyond. Index 5 thus puts the last spacing before the former
    // third item. Changing the order or number of insertions shifts that position.
    m_buttonRow->insertWidget(0, rbt_advance);
    m_buttonRow->insertSpacerItem(1, m_tipGap);
    m_buttonRow->insertWidget(2, lb_tips);
    m_buttonRow->insertSpacing(5, 6);
    connect(rbt_advance, &QAbstractButton::clicked, this, &TPublishForm::rbt_advanceClick);
    connect(rbt_ok, &QAbstractButton::clicked, this, &TPublishForm::rbt_okClick);
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
    return m_buttonRow;
}

// The batch panel shows only for a batch, the video options only for a video; the dialog takes the height
// of what it shows.
void TPublishForm::applyMode()
{
    pnl_batch->setVisible(m_mode == Mode::Batch);
    const bool video = m_mode == Mode::Video;
    rgb_format->setVisible(!video);
    rgb_video->setVisible(video);
    // Without a help address both ways to open it disappear, so a click cannot ask the host for an
    // empty one.
    lb_format_help->setVisible(!m_host.formatHelpAddress.isEmpty());
    rbt_help->setVisible(!m_host.formatHelpAddress.isEmpty());
    fillPath();
    if (video) {
        startVideoMode();
    } else {
        // Called by hand because the preset radio button sent no click. It clears the mobile box,
        // so the tick has to be set after it, not before.
        FormatClick(PublishFormat::Html);
        rck_mobile->setChecked(true); // HTML with its mobile version, unless the user says otherwise
    }
    // A book or a video gets 330; a batch adds the fixed 150 of its panel and gets 480.
    int height = 330;
    if (m_mode == Mode::Batch)
        height += pnl_batch->maximumHeight();
    resize(600, height);
}

// The skin is loaded on the first show; a Start that cannot be used must look so.
void TPublishForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // The grey picture is derived from the normal one on each show, so showing the dialog again
    // gives the same result. With no picture loaded the button keeps what it has. Start is
    // disabled when startVideoMode finds no profile.
    const QPixmap normal = rbt_ok->normalPicture();
    if (!normal.isNull())
        rbt_ok->setDisabledPicture(QPixmap::fromImage(normal.toImage().convertToFormat(QImage::Format_Grayscale8)));
}

bool TPublishForm::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the title panel are handed to the base class as if they came from the
    // img_topcenter label. This has to come first, before the tests for the links.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    // The release of the mouse button stands for the click on a link. The event is not consumed:
    // it still goes on to the base class below.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lb_format_help)
            m_host.OpenAddress(m_host.formatHelpAddress);
        else if (watched == lb_tips)
            m_host.OpenAddress(m_host.videoTipAddress);
    }
    return TBaseForm::eventFilter(watched, event);
}

} // namespace publish::ui
