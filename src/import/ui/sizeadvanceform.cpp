/*
 * Lets the user set the cover and page sizes of a project. The constructor builds the controls,
 * then fill() loads the project's sizes while m_ready is still false, so the signals set off by
 * this overwrite no size. From then on a choice in a list goes through itemChosen to the two
 * fields below it, and the check box through sameToggled. The project is written by
 * ApplyToProject, on OK alone; Cancel and the close button leave it as it was.
 */
#include "import/ui/sizeadvanceform.h"

#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "import/sizetexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace import::ui {

namespace {

QSpinBox* spinEdit(const char* name, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, 99999);
    spin->setReadOnly(true);
    return spin;
}

QGroupBox* sizeGroup(const QString& caption, const char* name, QComboBox* box, QSpinBox* w, QSpinBox* h)
{
    auto* group = new QGroupBox(caption);
    group->setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(group);
    grid->addWidget(box, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Width")), 1, 0);
    grid->addWidget(w, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height")), 2, 0);
    grid->addWidget(h, 2, 1);
    box->setParent(group);
    w->setParent(group);
    h->setParent(group);
    return group;
}

} // namespace

TSizeAdvanceForm::TSizeAdvanceForm(const QStringList& items, bool pdfMode, core::TProject* project, QWidget* parent)
    : TBaseForm(parent)
    , m_project(project)
    , m_pdfMode(pdfMode)
{
    setObjectName(QStringLiteral("frmSizeAdvance"));
    setWindowTitle(QStringLiteral("Size Advance"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("Size Advance"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
    buildBody(content);
    fill(items);
    resize(360, 300);
    finishCreate();
}

void TSizeAdvanceForm::buildBody(QWidget* content)
{
    rcb_cover = new QComboBox(content);
    rcb_cover->setObjectName(QStringLiteral("rcb_cover"));
    rst_book_width = spinEdit("rst_book_width", content);
    rst_book_height = spinEdit("rst_book_height", content);
    rcb_pages = new QComboBox(content);
    rcb_pages->setObjectName(QStringLiteral("rcb_pages"));
    rst_page_width = spinEdit("rst_page_width", content);
    rst_page_height = spinEdit("rst_page_height", content);
    rck_same = new QCheckBox(QStringLiteral("Cover and the pages have same size"), content);
    rck_same->setObjectName(QStringLiteral("rck_same"));
    // Set before toggled is connected, so sameToggled does not run yet, with the sizes still
    // unloaded.
    rck_same->setChecked(true);
    QHBoxLayout* buttons = core::ui::MakeOkCancelRow(content, rbt_ok, rbt_cancel);

    auto* column = new QVBoxLayout(content);
    auto* groups = new QHBoxLayout;
    groups->addWidget(sizeGroup(QStringLiteral("Cover Size"), "gb_cover", rcb_cover, rst_book_width, rst_book_height));
    groups->addWidget(sizeGroup(QStringLiteral("Pages Size"), "gb_pages", rcb_pages, rst_page_width, rst_page_height));
    // The row belongs to no widget yet and cannot give the groups a parent, so they get it here.
    for (int i = 0; i < groups->count(); ++i)
        groups->itemAt(i)->widget()->setParent(content);
    column->addLayout(groups);
    column->addWidget(rck_same);
    column->addLayout(buttons);

    connect(rcb_cover, &QComboBox::currentIndexChanged, this,
        [this] { itemChosen(rcb_cover, rst_book_width, rst_book_height); });
    connect(rcb_pages, &QComboBox::currentIndexChanged, this,
        [this] { itemChosen(rcb_pages, rst_page_width, rst_page_height); });
    connect(rck_same, &QCheckBox::toggled, this, &TSizeAdvanceForm::sameToggled);
    connect(rbt_ok, &QAbstractButton::clicked, this, [this] {
        ApplyToProject();
        done(core::ui::mrOk);
    });
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
}

void TSizeAdvanceForm::fill(const QStringList& items)
{
    rcb_cover->addItems(items);
    rcb_pages->addItems(items);
    rst_book_width->setValue(m_project->CoverWidth());
    rst_book_height->setValue(m_project->CoverHeight());
    rst_page_width->setValue(m_project->PageWidth());
    rst_page_height->setValue(m_project->PageHeight());
    // The text looked for in the items: 210 by 297 gives "210x297".
    const auto key = [](int w, int h) { return QStringLiteral("%1x%2").arg(w).arg(h); };
    rcb_cover->setCurrentIndex(FindItemContaining(items, key(m_project->CoverWidth(), m_project->CoverHeight())));
    rcb_pages->setCurrentIndex(FindItemContaining(items, key(m_project->PageWidth(), m_project->PageHeight())));
    const bool same
        = m_project->PageWidth() == m_project->CoverWidth() && m_project->PageHeight() == m_project->CoverHeight();
    rck_same->setChecked(same);
    // Called directly because setChecked sends nothing when the state stays the same: the box
    // starts checked, so equal sizes would leave the page controls enabled. m_ready is still
    // false, so no cover size is copied to the pages.
    sameToggled(same);
    m_ready = true;
}

void TSizeAdvanceForm::itemChosen(QComboBox* box, QSpinBox* width, QSpinBox* height)
{
    if (!m_ready)
        return;
    // The first item and no item at all (-1) count as custom: the fields open for typing and keep
    // their values. Other items lock the fields and fill them from their text.
    const bool custom = box->currentIndex() <= 0;
    width->setReadOnly(!custom);
    height->setReadOnly(!custom);
    if (custom)
        return;
    const QString item = box->currentText();
    const QSize size = ParseSize(item, m_pdfMode);
    // A side that comes back as 0 leaves its field as it is.
    if (size.width() != 0)
        width->setValue(size.width());
    if (size.height() != 0)
        height->setValue(size.height());
}

void TSizeAdvanceForm::sameToggled(bool same)
{
    rcb_pages->setEnabled(!same);
    rst_page_width->setEnabled(!same);
    rst_page_height->setEnabled(!same);
    if (!same || !m_ready)
        return;
    // The item goes first, since changing it runs itemChosen, which may write the item's own size;
    // the cover's values then have the last word. With a custom cover of 500 by 700, itemChosen
    // writes nothing and the two lines below carry 500 and 700 over.
    rcb_pages->setCurrentIndex(rcb_cover->currentIndex());
    rst_page_width->setValue(rst_book_width->value());
    rst_page_height->setValue(rst_book_height->value());
}

void TSizeAdvanceForm::ApplyToProject()
{
    m_project->SetCoverWidth(rst_book_width->value());
    m_project->SetCoverHeight(rst_book_height->value());
    // With the box checked the page fields are not read, since they do not follow a cover size
    // changed afterwards. Box checked at 210 by 297, cover then set to 148 by 210: cover and pages
    // are both stored as 148 by 210.
    const bool same = rck_same->isChecked();
    m_project->SetPageWidth(same ? rst_book_width->value() : rst_page_width->value());
    m_project->SetPageHeight(same ? rst_book_height->value() : rst_page_height->value());
}

bool TSizeAdvanceForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

int ShowSizeAdvance(const QStringList& items, bool pdfMode, core::TProject* project, QWidget* parent)
{
    TSizeAdvanceForm form(items, pdfMode, project, parent);
    // mrOk means that the project has been written; other results are folded into mrCancel.
    return form.exec() == core::ui::mrOk ? core::ui::mrOk : core::ui::mrCancel;
}

} // namespace import::ui
