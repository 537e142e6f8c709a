/*
 * Supplies the building blocks of the property rows: a derived constructor adds its groups from
 * left to right, then calls finishRow and finishCreate. Edits end in Changed, which asks the
 * derived frame's virtual methods what was chosen and tells the host; the buttons call the host
 * directly. A LoadScope cuts the way from the controls to the host while values are put in. Groups
 * are optional, so the style and action methods may be called only by frames that added those
 * groups.
 */
#include "pageeditor/ui/frames/propframe.h"

#include "core/ui/baseform.h"
#include "core/ui/formtranslator.h"
#include "core/ui/imagebtn.h"
#include "pageeditor/pageeditorutils.h"
#include "pageeditor/ui/frames/frameparts.h"
#include "pageeditor/ui/pageeditorskin.h"
#include "pageeditor/ui/pngbutton.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

namespace pageeditor::ui {

namespace {

constexpr int kEditHeight = 22;
constexpr int kPictureSide = 32;

} // namespace

// Raises the loading flag and takes a blocker for each child widget at any depth. A control made
// later in the scope has no blocker, though the flag still holds Changed back.
PropFrame::LoadScope::LoadScope(PropFrame& frame)
    : m_frame(frame)
    , m_wasLoading(frame.m_loading)
{
    frame.m_loading = true;
    const QList<QWidget*> controls = frame.findChildren<QWidget*>();
    m_blockers.reserve(size_t(controls.size()));
    for (QWidget* control : controls)
        m_blockers.emplace_back(control);
}

// Puts back the earlier state instead of false, so scopes can nest: an inner one saves true and
// restores true, and only the outermost one lets changes through again.
PropFrame::LoadScope::~LoadScope() { m_frame.m_loading = m_wasLoading; }

PropFrame::PropFrame(FrameHost& host, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
{
    setFont(core::ui::TBaseForm::DesignFont(8));
    setFixedHeight(70);
    // The strip is made first and kept out of the layout; resizeEvent gives it its size.
    pbTool = new ToolStripBox(this);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(6, 5, 6, 5);
    m_row->setSpacing(8);
}

// The one gate for edits. The virtual calls are made at the moment of the change, so a frame that
// switches its kind reports the current one.
void PropFrame::Changed()
{
    if (!m_loading)
        m_host.ItemChosen(chosenItem(), chosenDetail());
}

// The row takes ownership of the grid, and groups stand in the order in which they were added.
QGridLayout* PropFrame::addGroup()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    m_row->addLayout(grid);
    return grid;
}

void PropFrame::addSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_row->addWidget(line);
}

QLabel* PropFrame::makeLabel(const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QCheckBox* PropFrame::makeCheck(const char* name, const QString& caption)
{
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(QString::fromLatin1(name));
    connect(check, &QCheckBox::toggled, this, &PropFrame::Changed);
    return check;
}

QSpinBox* PropFrame::makeSpin(const char* name, int minimum, int maximum)
{
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(minimum, maximum);
    // A typed number is sent once, on Enter or on leaving the box; otherwise typing 250 would
    // report 2, 25 and 250.
    spin->setKeyboardTracking(false);
    spin->setFixedSize(62, kEditHeight);
    connect(spin, &QSpinBox::valueChanged, this, &PropFrame::Changed);
    return spin;
}

QSlider* PropFrame::makeSlider(const char* name)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(0, 100);
    slider->setFixedSize(100, kEditHeight);
    // A drag is one change, sent when the slider is let go; a key step or a click on the groove is one too.
    connect(slider, &QSlider::sliderPressed, this, [slider] { slider->setProperty("pressedAt", slider->value()); });
    // The value at the press is kept on the slider itself. A drag from 40 to 70 reports once on
    // release; dragged back to 40, it reports nothing.
    connect(slider, &QSlider::sliderReleased, this, [this, slider] {
        if (slider->value() != slider->property("pressedAt").toInt())
            Changed();
    });
    // Stays silent during a drag, which the release handler covers. A key step from 40 to 41
    // arrives with the slider not held down and is reported here.
    connect(slider, &QSlider::valueChanged, this, [this, slider] {
        if (!slider->isSliderDown())
            Changed();
    });
    return slider;
}

// Without a name edtName stays null, and loadGeometry and geometryValues test it for that reason.
// The four number boxes exist either way once this has run, and those two methods use them
// unchecked.
void PropFrame::addGeometryGroup(bool withName)
{
    QGridLayout* grid = addGroup();
    if (withName) {
        edtName = new QLineEdit(this);
        edtName->setObjectName(QStringLiteral("edtName"));
        edtName->setFixedHeight(kEditHeight);
        grid->addWidget(makeLabel("lblName", QStringLiteral("Name")), 0, 0);
        grid->addWidget(edtName, 0, 1, 1, 3);
        // Enter and the later loss of focus both send editingFinished; m_nameShown lets only a
        // changed name through.
        connect(edtName, &QLineEdit::editingFinished, this, [this] {
            if (edtName->text() == m_nameShown)
                return;
            m_nameShown = edtName->text();
            Changed();
        });
    }
    edtX = makeSpin("edtX", -5000, 5000);
    edtY = makeSpin("edtY", -5000, 5000);
    edtWidth = makeSpin("edtWidth", 0, 5000);
    edtHeight = makeSpin("edtHeight", 0, 5000);
    edtWidth->setToolTip(QStringLiteral("Width"));
    edtHeight->setToolTip(QStringLiteral("Height"));
    // With a name: the name and the width above, X, Y and the height below; without: X, Y over W, H.
    const int xRow = withName ? 1 : 0;
    grid->addWidget(makeLabel("lblX", QStringLiteral("X")), xRow, 0);
    grid->addWidget(edtX, xRow, 1);
    grid->addWidget(makeLabel("lblY", QStringLiteral("Y")), xRow, 2);
    grid->addWidget(edtY, xRow, 3);
    // With a name, W takes columns 4 and 5 of row 0; without one, columns 0 and 1 of row 1. H is
    // in row 1 in both cases, at columns 4 and 5 or 2 and 3.
    const int wRow = withName ? 0 : 1;
    const int wColumn = withName ? 4 : 0;
    grid->addWidget(makeLabel("lblWidth", QStringLiteral("W")), wRow, wColumn);
    grid->addWidget(edtWidth, wRow, wColumn + 1);
    grid->addWidget(makeLabel("lblHeight", QStringLiteral("H")), 1, withName ? 4 : 2);
    grid->addWidget(edtHeight, 1, withName ? 5 : 3);
}

// Ends with a separator, so the caller can add its next group straight away.
void PropFrame::addElementGroups()
{
    addGeometryGroup(true);
    addSeparator();
    addLayerGroup();
    addSeparator();
}

void PropFrame::addLayerGroup()
{
    QGridLayout* grid = addGroup();
    btnFirstLayer = MakeFrameButton(this, "btnFirstLayer", FrameGlyph::FirstLayer, QStringLiteral("Bring to front"));
    btnLastLayer = MakeFrameButton(this, "btnLastLayer", FrameGlyph::LastLayer, QStringLiteral("Send to back"));
    btnFrontLayer = MakeFrameButton(this, "btnFrontLayer", FrameGlyph::FrontLayer, QStringLiteral("Move up layer"));
    btnBacklayer = MakeFrameButton(this, "btnBacklayer", FrameGlyph::BackLayer, QStringLiteral("Move down layer"));
    const std::pair<TPNGButton*, LayerCommand> buttons[]
        = { { btnFirstLayer, LayerCommand::BringToFront }, { btnLastLayer, LayerCommand::SendToBack },
              { btnFrontLayer, LayerCommand::MoveUp }, { btnBacklayer, LayerCommand::MoveDown } };
    // Fills the grid column by column: indexes 0 and 1 go to column 0, rows 0 and 1, and indexes 2
    // and 3 to column 1. A layer command goes to the host as ElementChanged, not through Changed.
    for (int i = 0; i < 4; ++i) {
        auto [button, command] = buttons[i];
        grid->addWidget(button, i % 2, i / 2);
        connect(button, &TPNGButton::clicked, this, [this, command] { m_host.ElementChanged(command); });
    }
}

void PropFrame::addActionGroup()
{
    QGridLayout* grid = addGroup();
    const QString hint = QStringLiteral("Set action after click mouse");
    btnHaveAction = MakeFrameButton(this, "btnHaveAction", FrameGlyph::Action, hint);
    btnNotAction = MakeFrameButton(this, "btnNotAction", FrameGlyph::NoAction, hint);
    lblHaveAction = makeLabel("lblHaveAction", QStringLiteral("No Action"));
    lblHaveAction->setFixedWidth(96);
    // Both buttons share one cell. ShowActionType keeps exactly one of them visible, and either
    // one opens the action editor.
    grid->addWidget(btnHaveAction, 0, 0);
    grid->addWidget(btnNotAction, 0, 0);
    grid->addWidget(lblHaveAction, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    for (TPNGButton* button : { btnHaveAction, btnNotAction })
        connect(button, &TPNGButton::clicked, this, [this] { m_host.ShowActionEditor(); });
    // Matches the label's starting text, before any action is loaded.
    btnHaveAction->hide();
}

// The title label is made by the caller, which keeps it as its own field; this method only places
// it.
QGridLayout* PropFrame::addStyleGroup(QLabel* title)
{
    QGridLayout* grid = addGroup();
    imgListborder = makeLabel("imgListborder", QString());
    imgListborder->setFrameShape(QFrame::Box);
    // The box is 36 wide and high, so the 32-pixel picture placed at (2, 2) leaves an even border
    // of 2.
    imgListborder->setFixedSize(kPictureSide + 4, kPictureSide + 4);
    imgListSkin = new QLabel(imgListborder);
    imgListSkin->setObjectName(QStringLiteral("imgListSkin"));
    imgListSkin->setGeometry(2, 2, kPictureSide, kPictureSide);
    btnList = MakeFrameButton(this, "btnList", FrameGlyph::Style, QString());
    lblSkin = makeLabel("lblSkin", QStringLiteral("None"));
    lblSkin->setFixedWidth(80);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(imgListborder, 1, 0, Qt::AlignLeft);
    auto* side = new QVBoxLayout;
    side->setSpacing(2);
    side->addWidget(btnList);
    side->addWidget(lblSkin);
    grid->addLayout(side, 1, 1);
    connect(btnList, &TPNGButton::clicked, this, [this] {
        // The preview lies beside the style file under the same name: "skins/dark.v2.swf" gives
        // "skins/dark.v2.jpg", since completeBaseName drops the last suffix only. The path is read
        // at the click, so it is the one loaded last; with no style the preview is empty.
        const QString preview = m_stylePath.isEmpty()
            ? QString()
            : QFileInfo(m_stylePath).path() + u'/' + QFileInfo(m_stylePath).completeBaseName() + QStringLiteral(".jpg");
        m_host.ToggleStylePicker(stylePicker(), btnList, preview);
    });
    connect(btnList, &TPNGButton::mouseEntered, this, [this] { m_host.SetStylePickerHover(stylePicker(), true); });
    connect(btnList, &TPNGButton::mouseExited, this, [this] { m_host.SetStylePickerHover(stylePicker(), false); });
    return grid;
}

// Creates the controls and hands them back through the references, so that the derived frame can
// keep them in its own fields.
void PropFrame::addAspectAlphaGroup(QCheckBox*& keepAspectRatio, QSlider*& alpha)
{
    QGridLayout* grid = addGroup();
    keepAspectRatio = makeCheck("chkKeepAspectRatio", QStringLiteral("Keep aspect ratio"));
    alpha = makeSlider("TrckAlpha");
    grid->addWidget(keepAspectRatio, 0, 0, 1, 2);
    grid->addWidget(makeLabel("lblAlpha", QStringLiteral("Alpha")), 1, 0);
    grid->addWidget(alpha, 1, 1);
}

// Call it after the last group: the stretch takes the spare width and pushes what follows to the
// right end.
void PropFrame::finishRow()
{
    m_row->addStretch(1);
    addSeparator();
    z = new core::ui::TOrlImageBtn(this);
    z->setObjectName(QStringLiteral("z"));
    const QString caption = QStringLiteral("Save and Exit");
    const QSize size(63, 48);
    z->setText(caption);
    z->setToolTip(caption);
    z->SetPictureMouseLeave(PageEditorSkinPicture(QStringLiteral("z"), SkinState::Normal, size, caption));
    z->SetPictureMouseEnter(PageEditorSkinPicture(QStringLiteral("z"), SkinState::Hot, size, caption));
    z->SetPictureClickLock(PageEditorSkinPicture(QStringLiteral("z"), SkinState::Down, size, caption));
    z->SetLockState(false);
    z->setFixedSize(size);
    m_row->addWidget(z);
    connect(z, &QAbstractButton::clicked, this, [this] { m_host.SaveAndExit(); });
}

// Runs after finishRow, so that the Save and Exit button already exists when the captions are
// translated.
void PropFrame::finishCreate() { core::ui::TranslateForm(this); }

// Needs a LoadScope in the caller, or each number box that changes would report a half-loaded
// geometry. The boxes cut values to their ranges: a left of 6000 is kept as 5000, a width of -10
// as 0.
void PropFrame::loadGeometry(const FrameGeometry& geometry)
{
    if (edtName) {
        edtName->setText(geometry.caption);
        m_nameShown = geometry.caption;
    }
    edtX->setValue(geometry.left);
    edtY->setValue(geometry.top);
    edtWidth->setValue(geometry.width);
    edtHeight->setValue(geometry.height);
}

FrameGeometry PropFrame::geometryValues() const
{
    FrameGeometry geometry;
    if (edtName)
        geometry.caption = edtName->text();
    geometry.left = edtX->value();
    geometry.top = edtY->value();
    geometry.width = edtWidth->value();
    geometry.height = edtHeight->value();
    return geometry;
}

// Keeps the path for the click handler's preview as well as for the caption. An empty picture, or
// one that cannot be drawn, leaves the thumbnail blank.
void PropFrame::loadStyle(const QString& path, const QString& picture)
{
    m_stylePath = path;
    m_stylePicture = picture;
    // A new QImage of this kind has undefined pixels, so it is shown only when DrawImageFitted
    // succeeds.
    QImage thumb(kPictureSide, kPictureSide, QImage::Format_RGB32);
    if (!picture.isEmpty() && DrawImageFitted(picture, thumb))
        imgListSkin->setPixmap(QPixmap::fromImage(thumb));
    else
        imgListSkin->clear();
    SetLabelTextFitted(lblSkin, StyleCaption(path));
}

// Reduces the pair to one number for ShowActionType: 0 for no action, 1 to 10 as given, and -1 for
// an action of another type. So (false, 7) gives 0, (true, 7) gives 7 and (true, 11) gives -1.
void PropFrame::loadAction(bool hasAction, int actionType)
{
    if (!hasAction)
        ShowActionType(0);
    else
        ShowActionType(actionType > 0 && actionType <= 10 ? actionType : -1);
}

// Negative types get the general word "Action". A type above 10 would leave the label's text as it
// was, which loadAction prevents by passing -1.
void PropFrame::ShowActionType(int type)
{
    m_actionType = type;
    if (type == 0 || (type > 0 && type <= 10)) {
        const QString name = ActionTypeName(type);
        // The names of these two types are shortened to the label's fixed width when they do not
        // fit; the others are set as they are.
        if (type == 4 || type == 6)
            SetLabelTextFitted(lblHaveAction, name);
        else
            lblHaveAction->setText(name);
    } else if (type < 0) {
        lblHaveAction->setText(QStringLiteral("Action"));
    }
    btnHaveAction->setVisible(type != 0);
    btnNotAction->setVisible(type == 0);
}

void PropFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the strip, so it must follow the frame's size here; lower() keeps it
    // beneath controls made after it.
    pbTool->setGeometry(rect());
    pbTool->lower();
}

} // namespace pageeditor::ui
