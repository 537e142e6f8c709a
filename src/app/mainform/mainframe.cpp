/*
 * Builds the skinned frame of the main window as four rows stacked in the form's vertical layout,
 * then loads pictures into it and moves or resizes the form on the user's behalf. The constructor
 * only creates empty, named widgets; ApplySkin later finds them by those names, so the names in
 * the tables and in the build methods must agree. Maximising is the frame's own state, kept in
 * m_maximised and m_normalGeometry and not read from the window system. Mouse events on the title
 * bar arrive through an event filter, which starts a drag only while the form is neither maximised
 * nor minimised.
 */
#include "app/mainform/mainframe.h"

#include "app/mainform/skinpictures.h"
#include "core/pathgetter.h"
#include "core/ui/baseform.h"
#include "core/ui/bitmapbutton.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <vector>

namespace app {

namespace {

// Ties the object name of a label made by frameRow to its picture. ApplySkin looks each label up
// by this name and uses it at once, so renaming one side means renaming the other.
struct FramePicture {
    const char* component;
    const char* file; // in the skin's folder, without ".jpg"
};

// The rows beside the menu bar take the body's pictures.
constexpr FramePicture kFramePictures[] = {
    { "img_main_head_left", "img_main_head_left" },
    { "img_main_head_right", "img_main_head_right" },
    { "img_main_head_center", "img_main_head_center" },
    { "img_top_left", "img_body_left" },
    { "img_top_right", "img_body_right" },
    { "img_top_center", "img_body_center" },
    { "img_body_left", "img_body_left" },
    { "img_body_right", "img_body_right" },
    { "img_body_center", "img_body_center" },
    { "img_bottom_left", "img_bottom_left" },
    { "img_bottom_right", "img_bottom_right" },
    { "img_bottom_center", "img_bottom_center" },
};

// The prefix begins three file names: "x_" stands for x_normal.bmp, x_selected.bmp and
// x_pressed.bmp in the folder of the chosen skin.
struct WindowButtonSkin {
    const char* component;
    const char* prefix;
};

constexpr WindowButtonSkin kWindowButtons[] = {
    { "rbt_close", "x_" },
    { "rbt_max", "o_" },
    { "rbt_min", "m_" },
    { "rbt_normal", "n_" },
};

struct WindowButtonPictures {
    QPixmap normal, selected, pressed;
};

// One row of a left, a stretching centre and a right picture; a caller lays more over the centre cell.
QGridLayout* frameRow(QWidget* panel, const char* left, const char* center, const char* right)
{
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const char* names[] = { left, center, right };
    for (int column = 0; column < 3; ++column) {
        auto* image = new QLabel(panel);
        image->setObjectName(QLatin1String(names[column]));
        image->setScaledContents(true);
        // The side pictures keep the width of their pixmap while the centre gives up its own and
        // is stretched. Heights are ignored in all three, so a picture never dictates how tall its
        // row is.
        image->setSizePolicy(column == 1 ? QSizePolicy::Ignored : QSizePolicy::Fixed, QSizePolicy::Ignored);
        grid->addWidget(image, 0, column);
    }
    grid->setColumnStretch(1, 1);
    return grid;
}

QWidget* panel(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

MainFrame::MainFrame(QWidget& form)
    : QObject(&form)
    , m_form(form)
{
    // Must come before the build methods, which fetch this layout from the form and cast it to
    // QVBoxLayout. The order of their calls is the order of the rows from top to bottom.
    auto* column = new QVBoxLayout(&form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildTitleBar();
    buildMenuStrip();
    buildBody();
    buildBottom();
}

void MainFrame::buildTitleBar()
{
    m_top = panel(&m_form, "pnl_top");
    QGridLayout* head = frameRow(m_top, "img_main_head_left", "img_main_head_center", "img_main_head_right");
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 0, 1, 0);
    bar->setSpacing(0);
    // The logo, title and buttons are created after the row's pictures and so are stacked above
    // them.
    auto* logo = new QLabel(m_top);
    logo->setObjectName(QStringLiteral("img_title"));
    logo->setFixedSize(16, 16);
    logo->setScaledContents(true);
    logo->setPixmap(QPixmap(core::GetSkinFolder() + QStringLiteral("logo.ico")));
    m_title = new QLabel(m_top);
    m_title->setObjectName(QStringLiteral("lb_title"));
    m_title->setFont(core::ui::TBaseForm::DesignFont(10));
    m_min = windowButton(m_top, "rbt_min");
    m_max = windowButton(m_top, "rbt_max");
    m_normal = windowButton(m_top, "rbt_normal");
    // Matches the initial m_maximised of false: just one of rbt_max and rbt_normal is visible, and
    // since a hidden widget takes no room in the layout, the two appear to share one place.
    m_normal->hide();
    m_close = windowButton(m_top, "rbt_close");
    bar->addWidget(logo);
    bar->addSpacing(6);
    bar->addWidget(m_title);
    bar->addStretch();
    for (QWidget* button : { m_min, m_max, m_normal, m_close })
        bar->addWidget(button, 0, Qt::AlignTop);
    // Lies across all three columns of the picture row, so the pictures serve as a background and
    // the controls do not push them apart.
    head->addLayout(bar, 0, 0, 1, 3);
    // The form can be dragged by the centre picture, the logo and the title. The window buttons
    // are not filtered, so a press on them stays a click.
    m_top->findChild<QLabel*>(QStringLiteral("img_main_head_center"))->installEventFilter(this);
    logo->installEventFilter(this);
    m_title->installEventFilter(this);
    connectWindowButtons();
    static_cast<QVBoxLayout*>(m_form.layout())->addWidget(m_top);
}

void MainFrame::connectWindowButtons()
{
    connect(m_min, &QAbstractButton::clicked, this, [this] {
        if (!(m_form.windowState() & Qt::WindowMinimized))
            m_form.showMinimized();
    });
    connect(m_max, &QAbstractButton::clicked, this, [this] {
        if (!m_maximised)
            Maximise();
    });
    // Goes back to the exact rectangle remembered by Maximise, unlike Restore, which centres a
    // given size.
    connect(m_normal, &QAbstractButton::clicked, this, [this] {
        if (m_maximised)
            setNormalGeometry(m_normalGeometry);
    });
    // Closing goes through QWidget::close, so the form receives its usual close event and can
    // refuse.
    connect(m_close, &QAbstractButton::clicked, &m_form, &QWidget::close);
}

void MainFrame::buildMenuStrip()
{
    auto* topBottom = panel(&m_form, "pnl_top_bottom");
    QGridLayout* menuRow = frameRow(topBottom, "img_top_left", "img_top_center", "img_top_right");
    // A strip of its own rather than a QToolBar, whose overflow handling would fold the menu bar away.
    m_toolBar = new QWidget(topBottom);
    m_toolBar->setObjectName(QStringLiteral("ttb_menu"));
    auto* strip = new QHBoxLayout(m_toolBar);
    strip->setContentsMargins(0, 0, 0, 0);
    m_menuBar = new QMenuBar(m_toolBar);
    m_menuBar->setObjectName(QStringLiteral("main_menu"));
    // Keeps the menu bar inside the strip; on a platform with a global menu bar Qt would otherwise
    // move it out of the window.
    m_menuBar->setNativeMenuBar(false);
    strip->addWidget(m_menuBar);
    strip->addStretch();
    // Shares the centre cell with img_top_center and, being created later, covers it.
    menuRow->addWidget(m_toolBar, 0, 1);
    static_cast<QVBoxLayout*>(m_form.layout())->addWidget(topBottom);
}

void MainFrame::buildBody()
{
    QWidget* body = panel(&m_form, "pnl_body");
    QGridLayout* grid = frameRow(body, "img_body_left", "img_body_center", "img_body_right");
    // Unnamed, so that the window's page control is a direct child of pnl_body in the language file.
    m_bodyArea = new QWidget(body);
    auto* content = new QVBoxLayout(m_bodyArea);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    grid->addWidget(m_bodyArea, 0, 1);
    // The only row with a stretch factor, so the body receives the height that the other rows
    // leave.
    static_cast<QVBoxLayout*>(m_form.layout())->addWidget(body, 1);
}

void MainFrame::buildBottom()
{
    m_bottom = panel(&m_form, "pnl_bottom");
    frameRow(m_bottom, "img_bottom_left", "img_bottom_center", "img_bottom_right");
    static_cast<QVBoxLayout*>(m_form.layout())->addWidget(m_bottom);
}

core::ui::BitmapButton* MainFrame::windowButton(QWidget* parent, const char* name)
{
    auto* button = new core::ui::BitmapButton(parent);
    button->setObjectName(QLatin1String(name));
    // A click on a window button must not take the keyboard focus from the control the user was
    // working in.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Works in two halves: up to the menu picture everything goes into local variables, and only then
// are widgets touched. A new picture that is required must be loaded in the first half, or a
// failure could leave a mixed skin.
void MainFrame::ApplySkin(bool welcome)
{
    const QString skin = core::GetSkinFolder();
    const QString folder = skin + (welcome ? QStringLiteral("welcome/") : QStringLiteral("design/"));
    std::vector<QPixmap> frame;
    for (const FramePicture& picture : kFramePictures)
        frame.push_back(LoadSkinPicture(folder + QLatin1String(picture.file) + QStringLiteral(".jpg")));
    std::vector<WindowButtonPictures> buttons;
    for (const WindowButtonSkin& button : kWindowButtons) {
        const QString base = folder + QLatin1String(button.prefix);
        buttons.push_back({ LoadSkinPicture(base + QStringLiteral("normal.bmp")),
            LoadSkinPicture(base + QStringLiteral("selected.bmp")),
            LoadSkinPicture(base + QStringLiteral("pressed.bmp")) });
    }
    // Loaded directly and not through LoadSkinPicture: a missing file just gives a null pixmap and
    // does not stop the skin.
    const QPixmap maxDisabled(folder + QStringLiteral("o_disabled.bmp")); // optional
    // The menu pictures lie in the skin folder itself, not in its welcome or design subfolder.
    const QPixmap menu
        = LoadSkinPicture(skin + (welcome ? QStringLiteral("menu_view.jpg") : QStringLiteral("menu_design.jpg")));

    m_welcome = welcome;
    // The vector was filled in table order, so index i names the same entry in both.
    for (std::size_t i = 0; i < frame.size(); ++i)
        m_form.findChild<QLabel*>(QLatin1String(kFramePictures[i].component))->setPixmap(frame[i]);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = m_form.findChild<core::ui::BitmapButton*>(QLatin1String(kWindowButtons[i].component));
        // Pressed comes before selected in this call, the reverse of the order in
        // WindowButtonPictures.
        button->setPictures(buttons[i].normal, buttons[i].pressed, buttons[i].selected);
    }
    m_max->setDisabledPicture(maxDisabled);
    // The title bar and the bottom are as tall as their pictures.
    m_top->setFixedHeight(m_top->findChild<QLabel*>(QStringLiteral("img_main_head_center"))->pixmap().height());
    // Reads the pixmap back from the label, so it has to follow the loop that sets the frame
    // pictures.
    m_bottom->setFixedHeight(m_bottom->findChild<QLabel*>(QStringLiteral("img_bottom_center"))->pixmap().height());

    const QColor text = welcome ? Qt::white : Qt::black;
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, text);
    m_title->setPalette(palette);
    TilePicture(*m_toolBar, menu);
    // The strip is never lower than the menu bar needs: a picture 20 pixels high under a menu bar
    // asking for 26 gives a strip of 26.
    m_toolBar->setFixedHeight(qMax(menu.height(), m_menuBar->sizeHint().height()));
    // The menu bar lies on the tool bar's picture and writes in the title's colour.
    m_menuBar->setStyleSheet(QStringLiteral("QMenuBar { background: transparent; color: %1; }"
                                            "QMenuBar::item { background: transparent; padding: 3px 10px; }"
                                            "QMenuBar::item:selected, QMenuBar::item:pressed { background: %2; }")
                                 .arg(text.name(), welcome ? QStringLiteral("#3f5f8a") : QStringLiteral("#c2d3e8")));
    m_toolBar->update();
}

void MainFrame::Maximise()
{
    // A second call while maximised must not replace the remembered rectangle with the maximised
    // one, or rbt_normal would have nothing smaller to return to.
    if (!m_maximised)
        m_normalGeometry = m_form.geometry();
    if (QScreen* screen = m_form.screen())
        m_form.setGeometry(screen->availableGeometry());
    m_maximised = true;
    m_max->hide();
    m_normal->show();
}

void MainFrame::Restore(int width, int height)
{
    // Stays at the origin when the form has no screen. With an available area of 1920 by 1040 at
    // the origin, whose centre is (959, 519), a size of 1000 by 700 ends up with its top left
    // corner at (460, 170).
    QRect geometry(0, 0, width, height);
    if (QScreen* screen = m_form.screen())
        geometry.moveCenter(screen->availableGeometry().center());
    setNormalGeometry(geometry);
}

// The one way out of the maximised state, shared by Restore and rbt_normal, so that geometry, flag
// and visible button change together. It leaves m_normalGeometry alone; Maximise sets that afresh.
void MainFrame::setNormalGeometry(const QRect& geometry)
{
    m_form.setGeometry(geometry);
    m_maximised = false;
    m_normal->hide();
    m_max->show();
}

void MainFrame::SetMaximiseEnabled(bool enabled) { m_max->setEnabled(enabled); }

bool MainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the event from the label; anything dragEvent declines goes on as usual.
    if (watched->isWidgetType() && dragEvent(event))
        return true;
    return QObject::eventFilter(watched, event);
}

// Title-bar dragging: the window system's move where it has one, else the frame follows the mouse.
bool MainFrame::dragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A maximised form must stay where it is, since moving it would leave m_maximised true for
        // a window that no longer fills the screen.
        if (mouse->button() != Qt::LeftButton || m_maximised || (m_form.windowState() & Qt::WindowMinimized))
            return false;
        // The window handle is null until the native window exists, and startSystemMove returns
        // false where moving is not supported. Once it succeeds the window system does the rest
        // and m_dragging stays unset.
        if (m_form.windowHandle() && m_form.windowHandle()->startSystemMove())
            return true;
        m_dragging = true;
        // The distance from the form's corner to the cursor, constant during the drag. A press at
        // (500, 300) on a form at (400, 280) gives (100, 20), so moving the mouse to (530, 310)
        // puts the form at (430, 290).
        m_dragOffset = mouse->globalPosition().toPoint() - m_form.pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_dragging && (mouse->buttons() & Qt::LeftButton)) {
            m_form.move(mouse->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        // A move without the left button held ends the drag, which covers a release that never
        // arrived here.
        m_dragging = false;
        return false;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return false;
    default:
        return false;
    }
}

} // namespace app
