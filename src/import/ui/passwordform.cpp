/*
 * Asks for a password in a small modal form and returns what was typed. AskPdfPassword keeps the
 * form on the stack, runs it and reads the field before the form goes; OK, Cancel, the close
 * button and Return end it through done().
 */
#include "import/ui/passwordform.h"

#include "core/ui/bitmapbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace import::ui {

TPasswordForm::TPasswordForm(QWidget* parent, bool again)
    : TBaseForm(parent)
{
    setObjectName(QStringLiteral("frmPSW"));
    setWindowTitle(QStringLiteral("Password"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("Password"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });

    lb_name = new QLabel(QStringLiteral("Password"), content);
    lb_name->setObjectName(QStringLiteral("lb_name"));
    rdt_password = new QLineEdit(content);
    rdt_password->setObjectName(QStringLiteral("rdt_password"));
    rdt_password->setEchoMode(QLineEdit::Password);
    lb_wrong = new QLabel(tr("This password does not open the file. Please try again."), content);
    lb_wrong->setObjectName(QStringLiteral("lb_wrong"));
    lb_wrong->setWordWrap(true);
    lb_wrong->setStyleSheet(QStringLiteral("color: #b00020;"));
    // The line is created either way but hidden at the first asking, when the layout gives it no
    // room; the form is then 130 pixels high instead of 160.
    lb_wrong->setVisible(again);
    QHBoxLayout* buttons = core::ui::MakeOkCancelRow(content, rbt_ok, rbt_cancel);

    auto* column = new QVBoxLayout(content);
    auto* row = new QHBoxLayout;
    row->addWidget(lb_name);
    row->addWidget(rdt_password, 1);
    column->addLayout(row);
    column->addWidget(lb_wrong);
    column->addLayout(buttons);
    connect(rbt_ok, &QAbstractButton::clicked, this, [this] { done(core::ui::mrOk); });
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
    // Return presses the OK button itself, so both take the same way out.
    connect(rdt_password, &QLineEdit::returnPressed, rbt_ok, &QAbstractButton::click);
    resize(300, again ? 160 : 130);
    finishCreate();
}

bool TPasswordForm::eventFilter(QObject* watched, QEvent* event)
{
    // Title strip events are passed on as those of img_topcenter, so the base class sees that
    // label as their source.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

QString AskPdfPassword(QWidget* parent, bool again)
{
    TPasswordForm form(parent, again);
    // An empty field confirmed with OK gives an empty text too, so isEmpty() does not tell it from
    // a cancel.
    return form.exec() == core::ui::mrOk ? form.rdt_password->text() : QString();
}

} // namespace import::ui
