/*
 * Edits four HTML texts of a project in a modal dialog. The constructor copies them from the
 * project into the fields, and rbt_okClick writes them back. Until then the project is untouched,
 * so cancelling needs no undo.
 */
#include "publish/ui/htmladvanceform.h"

#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace publish::ui {

namespace {

QLabel* caption(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// Only a reference to the project is kept, so the project must outlive the form.
THtmlAdvanceForm::THtmlAdvanceForm(core::TProject& project, QWidget* parent)
    : TBaseForm(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("frmHtmlAdvance"));
    setWindowTitle(QStringLiteral("HTML Advanced Settings"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("HTML Advanced Settings"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });

    auto* group = new QGroupBox(QStringLiteral("HTML Setting"), content);
    group->setObjectName(QStringLiteral("rgb_html"));
    rdt_title = new QLineEdit(m_project.HtmlTitle(), group);
    rdt_title->setObjectName(QStringLiteral("rdt_title"));
    rdt_keywords = new QLineEdit(m_project.HtmlKeywords(), group);
    rdt_keywords->setObjectName(QStringLiteral("rdt_keywords"));
    rdt_description = new QLineEdit(m_project.HtmlDescription(), group);
    rdt_description->setObjectName(QStringLiteral("rdt_description"));
    tdt_script = new QPlainTextEdit(group);
    tdt_script->setObjectName(QStringLiteral("tdt_script"));
    // Set and read back as plain text, so markup in the script stays as typed and is not rendered.
    tdt_script->setPlainText(m_project.HtmlScript());
    auto* form = new QFormLayout(group);
    form->addRow(caption("lb_title_text", QStringLiteral("Title"), group), rdt_title);
    form->addRow(caption("lb_keywords", QStringLiteral("Keywords"), group), rdt_keywords);
    form->addRow(caption("lb_description", QStringLiteral("Description"), group), rdt_description);
    form->addRow(caption("lb_script", QStringLiteral("Script"), group), tdt_script);

    auto* column = new QVBoxLayout(content);
    column->addWidget(group);
    // Creates both buttons and sets the two members, which are null before this call and are used
    // by the connects below.
    column->addLayout(core::ui::MakeOkCancelRow(content, rbt_ok, rbt_cancel));
    connect(rbt_ok, &QAbstractButton::clicked, this, &THtmlAdvanceForm::rbt_okClick);
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
    resize(420, 330);
    finishCreate();
}

// Writes all four texts, changed or not, and without checking them; an emptied field stores an
// empty text. The dialog closes only after the last setter, so the caller finds the project
// complete when exec returns.
void THtmlAdvanceForm::rbt_okClick()
{
    m_project.SetHtmlTitle(rdt_title->text());
    m_project.SetHtmlKeywords(rdt_keywords->text());
    m_project.SetHtmlDescription(rdt_description->text());
    m_project.SetHtmlScript(tdt_script->toPlainText());
    done(core::ui::mrOk);
}

bool THtmlAdvanceForm::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter is given the img_topcenter label in place of the title panel; other objects
    // go through unchanged.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

int ShowHtmlAdvance(core::TProject& project, QWidget* parent)
{
    THtmlAdvanceForm form(project, parent);
    // The form lives on the stack and is gone on return; the texts last because OK has already put
    // them into the project. Any result but mrOk is reported as mrCancel.
    return form.exec() == core::ui::mrOk ? core::ui::mrOk : core::ui::mrCancel;
}

} // namespace publish::ui
