/*
 * Builds a small skinned form around one number box and closes it with a result code. The caller
 * passes the heading and the starting number, then reads value() once the result says OK.
 */
#include "pageeditor/ui/frames/otherspacefrm.h"

#include "core/ui/bitmapbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pageeditor::ui {

TotherSpaceFrm::TotherSpaceFrm(const QString& title, int value, QWidget* parent)
    : TBaseForm(parent)
{
    const QString caption = QStringLiteral("Set Space");
    setWindowTitle(caption);
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, caption);
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
    lbltitle = new QLabel(title, content);
    lbltitle->setObjectName(QStringLiteral("lbltitle"));
    edtSpace = new QSpinBox(content);
    edtSpace->setObjectName(QStringLiteral("edtSpace"));
    // The range must be set before the value: a spin box starts with 0 to 99, so -5 would become
    // 0. Beyond the new range the number is cut to the limit, 1500 to 1000.
    edtSpace->setRange(-1000, 1000);
    edtSpace->setValue(value);
    edtSpace->setMinimumWidth(80);
    QHBoxLayout* buttons = core::ui::MakeOkCancelRow(content, rbt_ok, rbt_cancel);
    auto* field = new QHBoxLayout;
    field->addWidget(lbltitle);
    field->addWidget(edtSpace);
    field->addStretch(1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 10, 12, 8);
    column->setSpacing(12);
    column->addLayout(field);
    column->addLayout(buttons);
    connect(rbt_ok, &QAbstractButton::clicked, this, [this] { done(core::ui::mrOk); });
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
    finishCreate();
    // The title names what the value spaces; the language file only has the form's own captions.
    lbltitle->setText(title);
}

// Reads the box as it stands, whichever button closed the form, so the result has to be checked
// first.
int TotherSpaceFrm::value() const { return edtSpace->value(); }

bool TotherSpaceFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the top panel are handed on as if they came from the img_topcenter label, so the
    // base form handles both alike.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

} // namespace pageeditor::ui
