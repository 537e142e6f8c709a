/*
 * Lays out the save dialog and connects its buttons to the handlers that check the input and close
 * it. The constructor makes the skin frame first, then the title bar, then fills the frame's
 * content widget with the name and path groups. The widgets themselves hold the user's choices:
 * the checking and saving methods read them when called, so there is no second copy to keep in
 * step.
 */
#include "projectfile/ui/saveform.h"

#include "core/ui/bitmapbutton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace projectfile::ui {

TSaveForm::TSaveForm(core::TCatalogXml* Catalogue, core::TProject* Project, ProjectFileHost& host, QWidget* parent)
    : TBaseForm(parent)
    , m_catalogue(Catalogue)
    , m_project(Project)
    , m_host(host)
{
    setObjectName(QStringLiteral("SaveForm"));
    setWindowTitle(QStringLiteral("Save Project"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    BuildTitleBar();
    BuildBody(content);
    resize(457, 264);
    finishCreate();
}

void TSaveForm::BuildTitleBar()
{
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("Save Project"));
    // Closing from the title bar runs the same handler as the Cancel button, so exec() returns
    // mrCancel and SaveProjectAs saves nothing.
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, &TSaveForm::rbt_cancelClick);
}

void TSaveForm::BuildBody(QWidget* content)
{
    auto* column = new QVBoxLayout(content);
    auto* nameGroup = new QGroupBox(QStringLiteral("FileName"), content);
    nameGroup->setObjectName(QStringLiteral("gb_name"));
    auto* nameRow = new QHBoxLayout(nameGroup);
    auto* nameLabel = new QLabel(QStringLiteral("File Name"), nameGroup);
    nameLabel->setObjectName(QStringLiteral("lb_name"));
    rdt_name = new QLineEdit(nameGroup);
    rdt_name->setObjectName(QStringLiteral("rdt_name"));
    // The limit also cuts text set from code: a default name of 34 characters would show only its
    // first 30.
    rdt_name->setMaxLength(30);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(rdt_name, 1);

    auto* pathGroup = new QGroupBox(QStringLiteral("Path"), content);
    pathGroup->setObjectName(QStringLiteral("gb_path"));
    auto* grid = new QGridLayout(pathGroup);
    rrb_bookcase = new QRadioButton(QStringLiteral("To Project Manager"), pathGroup);
    rrb_bookcase->setObjectName(QStringLiteral("rrb_bookcase"));
    // Both radio buttons have pathGroup as parent, which makes them exclusive, so checking one
    // clears the other. Starting with one checked means a place is chosen from the outset.
    rrb_bookcase->setChecked(true);
    rcb_bookcase = new QComboBox(pathGroup);
    rcb_bookcase->setObjectName(QStringLiteral("rcb_bookcase"));
    rbt_advance = new core::ui::BitmapButton(pathGroup);
    rbt_advance->setObjectName(QStringLiteral("rbt_advance"));
    rbt_advance->setText(QStringLiteral("NEW"));
    rrb_path = new QRadioButton(QStringLiteral("To Directory"), pathGroup);
    rrb_path->setObjectName(QStringLiteral("rrb_path"));
    rbdt_path = new QLineEdit(pathGroup);
    rbdt_path->setObjectName(QStringLiteral("rbdt_path"));
    rbdt_pathButton = new QToolButton(pathGroup);
    rbdt_pathButton->setText(QStringLiteral("..."));
    grid->addWidget(rrb_bookcase, 0, 0);
    grid->addWidget(rcb_bookcase, 0, 1);
    grid->addWidget(rbt_advance, 0, 2);
    grid->addWidget(rrb_path, 1, 0);
    grid->addWidget(rbdt_path, 1, 1);
    grid->addWidget(rbdt_pathButton, 1, 2);

    // The two button members are null until this call, so it has to come before the connects
    // below.
    QHBoxLayout* buttons = core::ui::MakeOkCancelRow(content, rbt_ok, rbt_cancel);
    column->addWidget(nameGroup);
    column->addWidget(pathGroup);
    column->addLayout(buttons);

    connect(rbt_ok, &QAbstractButton::clicked, this, &TSaveForm::rbt_okClick);
    connect(rbt_cancel, &QAbstractButton::clicked, this, &TSaveForm::rbt_cancelClick);
    connect(rbt_advance, &QAbstractButton::clicked, this, &TSaveForm::rbt_advanceClick);
    connect(rbdt_pathButton, &QAbstractButton::clicked, this, &TSaveForm::rbdt_pathButtonClick);
}

bool TSaveForm::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the title panel are handed to the base class as if the img_topcenter label had
    // received them. The label is looked up by object name, so renaming it would break this.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

} // namespace projectfile::ui
