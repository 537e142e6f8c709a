/*
 * Builds the scrolling settings panel and holds what its groups share: placing controls, searching
 * them, and passing user changes to the project. The constructor creates the groups, spreads
 * search words along the rows and then runs the filter once to set positions and visibility. Later
 * searches go through the same filter, which works on the records in m_placed, while handlers find
 * controls by name in m_controls. Changes go through withSettings(), which wraps the open project
 * in a short-lived BookSettings and connects it to the host.
 */
#include "app/settings/settingspanel.h"

#include "app/settings/colorbutton.h"
#include "app/settings/groupparts.h"
#include "core/bookhelpers/landscapepages.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/svtrackbar.h"
#include "preview/booksettings.h"
#include "preview/settingsfilter.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace app {

namespace settingswheel {

// The wheel scrolls the panel; a value changes by the wheel only in the control the user clicked into.
class ScrollFirst : public QObject {
public:
    ScrollFirst(QScrollArea& area, QObject* parent)
        : QObject(parent)
        , m_area(area)
    {
    }

protected:
    // Returning false lets the event go on to the control; returning true ends it here. A spin box
    // the wheel merely passes over therefore keeps its value while the panel scrolls, and one with
    // the focus steps as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Wheel || !widget || widget->hasFocus())
            return false;
        // sendEvent() delivers at once and does not take ownership, so the event can be passed on
        // from inside the filter.
        QCoreApplication::sendEvent(m_area.verticalScrollBar(), event);
        return true;
    }

private:
    QScrollArea& m_area;
};

} // namespace settingswheel

QString SettingsPanelHost::PreloaderFolder() const { return core::GetExePreloaderFolder(); }

QStringList SettingsPanelHost::PreloaderNames() const
{
    QStringList names;
    // The pattern admits only names ending in the four characters ".swf", so chopping four leaves
    // the bare name: "Blue.swf" becomes "Blue". The list comes sorted by name.
    for (const QString& file : QDir(PreloaderFolder()).entryList({ QStringLiteral("*.swf") }, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

QString SettingsPanelHost::ChooseImageFile(const QString& folder)
{
    // Links are returned as they are, as the user picked them.
    return QFileDialog::getOpenFileName(nullptr, QString(), folder,
        QStringLiteral("Image Files(*.png *.jpg *.jpeg *.gif *.bmp *.tif *.emf *.wmf *.ico)"), nullptr,
        QFileDialog::DontResolveSymlinks);
}

// The dialog defaults answer as if the user had cancelled and leave their arguments untouched. A
// host without a given dialog thus changes nothing for callers that wait for HookDone.
int SettingsPanelHost::ShowFontForm(core::TFontObj&) { return HookCancelled; }
int SettingsPanelHost::ShowMusicForm(core::TProject&) { return HookCancelled; }
int SettingsPanelHost::ShowAboutNavForm() { return HookCancelled; }
int SettingsPanelHost::ShowBookCaseForm(core::TProject&) { return HookCancelled; }
int SettingsPanelHost::ShowDownNavForm(QString&) { return HookCancelled; }
int SettingsPanelHost::ShowBackgroundForm(QString&, QString&) { return HookCancelled; }
int SettingsPanelHost::ShowPreloaderForm(const QStringList&, int&) { return HookCancelled; }

SettingsPanel::SettingsPanel(SettingsPanelHost& host, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("tsSetting_panel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    rdt_search = new QLineEdit(this);
    rdt_search->setObjectName(QStringLiteral("rdt_search"));
    rdt_search->setPlaceholderText(tr("Search"));
    rdt_search->setClearButtonEnabled(true);
    layout->addWidget(rdt_search);
    rgp_setting = new QScrollArea(this);
    rgp_setting->setObjectName(QStringLiteral("rgp_setting"));
    rgp_setting->setWidgetResizable(true);
    rgp_setting->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(rgp_setting);
    m_groupsLayout = new QVBoxLayout(inner);
    m_groupsLayout->setContentsMargins(0, 0, 0, 0);
    m_groupsLayout->setSpacing(2);
    rgp_setting->setWidget(inner);
    layout->addWidget(rgp_setting, 1);

    // The order matters: buildNavigation() connects controls of the earlier groups by name, and
    // shareRowKeywords() needs the rows complete before it can spread their words.
    buildMain();
    buildBook();
    buildBrand();
    buildNavigation();
    shareRowKeywords();
    // The stretch takes the spare height and keeps the groups at the top. Groups are appended to
    // this layout, so one added after this point would land below the stretch.
    m_groupsLayout->addStretch(1);
    auto* scrollFirst = new settingswheel::ScrollFirst(*rgp_setting, this);
    for (QWidget* control : std::as_const(m_controls)) {
        // Without wheel focus a wheel passing over a control does not pick it.
        if (qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QComboBox*>(control)
            || qobject_cast<QAbstractSlider*>(control))
            control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(scrollFirst);
    }
    connect(rdt_search, &QLineEdit::textChanged, this, [this](const QString& text) { FilterSettings(text); });
    // An empty search lays out the panel for the first time; the rows get their tops and the
    // bodies their heights from it.
    FilterSettings(QString());
}

SettingsPanel::~SettingsPanel() = default;

SettingsPanel::GroupParts& SettingsPanel::addGroup(const char* name, const QString& caption)
{
    auto parts = std::make_unique<GroupParts>();
    // Taken before the push, so it equals the group's position in m_groups: the first group gets
    // 0. FilterSettings() uses such numbers to index its per-group lists.
    parts->index = int(m_groups.size());
    parts->frame = new QWidget(m_groupsLayout->parentWidget());
    parts->frame->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(parts->frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    parts->header = new QToolButton(parts->frame);
    parts->header->setObjectName(QString::fromLatin1(name) + QStringLiteral("_header"));
    parts->header->setText(caption);
    parts->header->setCheckable(true);
    parts->header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    parts->header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    parts->header->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; text-align: left; }"));
    parts->body = new QWidget(parts->frame);
    parts->body->setObjectName(QString::fromLatin1(name) + QStringLiteral("_body"));
    layout->addWidget(parts->header);
    layout->addWidget(parts->body);
    // The handler keeps a plain pointer, which stays valid when m_groups grows: the vector then
    // moves the unique_ptrs, not the objects they own.
    GroupParts* raw = parts.get();
    connect(parts->header, &QToolButton::toggled, this, [raw](bool open) { raw->setOpen(open); });
    m_groupsLayout->addWidget(parts->frame);
    m_groups.push_back(std::move(parts));
    return *raw;
}

// Serves both a click on the header and the filter. Signals are blocked because setChecked() would
// otherwise emit toggled, which addGroup() connects back to this method.
void SettingsPanel::GroupParts::setOpen(bool open)
{
    header->blockSignals(true);
    header->setChecked(open);
    header->blockSignals(false);
    header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    body->setVisible(open);
}

QLabel* SettingsPanel::label(const char* name, const QString& caption, int row, const QString& keywords)
{
    auto* widget = new QLabel(caption);
    return place(widget, name, row, 8, 110, keywords.isEmpty() ? caption : keywords);
}

QCheckBox* SettingsPanel::checkBox(const char* name, const QString& caption, int row, const QString& keywords)
{
    auto* widget = new QCheckBox(caption);
    return place(widget, name, row, 8, 262, keywords.isEmpty() ? caption : keywords);
}

QDoubleSpinBox* SettingsPanel::number(const char* name, double min, double max, double step, int decimals, int row)
{
    auto* widget = new QDoubleSpinBox;
    widget->setRange(min, max);
    widget->setSingleStep(step);
    widget->setDecimals(decimals);
    // Reports each valid value while typing instead of waiting for Enter: in a box ranging from 0
    // to 100, typing 12 gives 1 and then 12.
    widget->setKeyboardTracking(true);
    // Placed without search words, so shareRowKeywords() later lends it those of its row. The x of
    // 122 clears a caption from label(), which ends at 8 + 110 = 118.
    return place(widget, name, row, 122, 100);
}

core::ui::TSVTrackbar* SettingsPanel::slider(const char* name, int max, int row, int x, int width)
{
    auto* widget = new core::ui::TSVTrackbar;
    widget->setShowSegment(false);
    widget->setMin(0);
    widget->setMax(max);
    place(widget, name, row, x, width);
    widget->resize(width, 22);
    return widget;
}

ColorButton* SettingsPanel::colorBox(const char* name, int row, int x)
{
    auto* widget = new ColorButton;
    place(widget, name, row, x, 40);
    widget->resize(40, 22);
    return widget;
}

// A spin box, slider or colour box placed without search words of its own answers to its row's: typing
// "speed" shows the spin box beside its caption.
void SettingsPanel::shareRowKeywords()
{
    // Words are collected for all rows before any are handed out, so the order of controls within
    // a row does not matter and borrowed words are not collected again. The key holds the group
    // too, because row numbers repeat between groups. A row with no words at all stays empty.
    QHash<QPair<int, int>, QStringList> rows;
    for (const Placed& placed : m_placed) {
        if (!placed.keywords.isEmpty())
            rows[{ placed.group, placed.row }] << placed.keywords;
    }
    for (Placed& placed : m_placed) {
        if (placed.keywords.isEmpty())
            placed.keywords = rows.value({ placed.group, placed.row }).join(QLatin1Char(' '));
    }
}

void SettingsPanel::setEnabledAll(const QStringList& names, bool on)
{
    for (const QString& name : names) {
        // An unknown name gives null and is passed over.
        if (QWidget* widget = m_controls.value(name))
            widget->setEnabled(on);
    }
}

QWidget* SettingsPanel::Group(int index) const
{
    return index >= 0 && index < GroupCount() ? m_groups[std::size_t(index)]->frame : nullptr;
}

bool SettingsPanel::GroupOpen(int index) const
{
    return index >= 0 && index < GroupCount() && m_groups[std::size_t(index)]->header->isChecked();
}

// Copies the panel's state into plain data, lets preview::FilterSettings() decide, and applies the
// answer. It needs no project and stores no setting.
void SettingsPanel::FilterSettings(const QString& text)
{
    std::vector<preview::FilterGroup> groups(m_groups.size());
    std::vector<std::vector<QWidget*>> widgets(m_groups.size());
    for (const Placed& placed : m_placed) {
        preview::FilterControl control;
        control.row = placed.row;
        control.rowHeight = placed.rowHeight;
        control.height = placed.widget->height();
        control.keywords = placed.keywords;
        if (auto* label = qobject_cast<QLabel*>(placed.widget))
            control.caption = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(placed.widget))
            control.caption = button->text();
        // Both lists grow together, so index i means the same control in the filter's answer and
        // in widgets.
        groups[std::size_t(placed.group)].controls.push_back(control);
        widgets[std::size_t(placed.group)].push_back(placed.widget);
    }
    for (std::size_t g = 0; g < groups.size(); ++g)
        groups[g].open = m_groups[g]->header->isChecked();
    const auto placements = preview::FilterSettings(groups, text);
    for (std::size_t g = 0; g < placements.size(); ++g) {
        const preview::FilterPlacement& placement = placements[g];
        for (std::size_t i = 0; i < widgets[g].size(); ++i) {
            QWidget* widget = widgets[g][i];
            widget->setVisible(placement.visible[i]);
            // Only the vertical place changes; x stays as it was set when the control was placed.
            widget->move(widget->x(), placement.top[i]);
        }
        // The controls are moved by hand, so the body is told its height explicitly for the
        // surrounding layout to follow.
        m_groups[g]->body->setFixedHeight(placement.height);
        m_groups[g]->frame->setVisible(placement.shown);
        m_groups[g]->setOpen(placement.open);
    }
    rgp_setting->verticalScrollBar()->setValue(0);
}

// Runs one change against the open project, or drops it silently when none is open. The
// BookSettings lives only for this call, so the action must not keep the reference it is given.
void SettingsPanel::withSettings(const std::function<void(preview::BookSettings&)>& act)
{
    core::TProject* project = m_host.Project();
    if (!project)
        return;
    preview::SettingsEffects effects;
    effects.RebuildLayoutXml = [this] { m_host.RebuildLayoutXml(); };
    effects.ReloadDesignMovie = [this] { m_host.ReloadDesignMovie(); };
    effects.ApplyLandscapeToPages = [this, project] { ApplyLandscapeToPages(*project); };
    preview::BookSettings settings(*project, m_host.Adapter(), effects);
    // The kind of background the radio buttons and the second-colour box show now.
    auto* image = Control<QAbstractButton>(QStringLiteral("rrb_backimage"));
    auto* second = Control<QAbstractButton>(QStringLiteral("rcb_use_color2"));
    // Skipped unless both controls exist. It comes before the action so that a setter already
    // knows the background kind on screen.
    if (image && second)
        settings.ShowBackgroundKind(image->isChecked(), second->isChecked());
    act(settings);
}

void SettingsPanel::ApplyLandscapeToPages(core::TProject& project)
{
    // The pages are reshaped first, so that the layout XML and the reloaded movie are made from
    // the new shapes.
    core::ReshapePagesForLandscape(project);
    m_host.RebuildLayoutXml();
    m_host.ReloadDesignMovie();
}

// Takes the setter as a member pointer, so several boxes can share this handling; it receives 1
// for checked and 0 for unchecked.
void SettingsPanel::triStateClick(QCheckBox* box, void (preview::BookSettings::*store)(int))
{
    // A greyed box (mixed pages) becomes checked on its first click, then has two states again.
    if (box->isTristate()) {
        // Blocked so that the correction is not announced as a further change; the value is sent
        // once, below.
        box->blockSignals(true);
        box->setTristate(false);
        box->setCheckState(Qt::Checked);
        box->blockSignals(false);
    }
    const int state = box->isChecked() ? 1 : 0;
    withSettings([store, state](preview::BookSettings& settings) { (settings.*store)(state); });
}

} // namespace app
