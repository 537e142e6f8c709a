/*
 * Builds the skinned frame, title bar and control column that descendants fill. OK closes the
 * dialog only if the virtual okClick returns true, while Cancel and the title bar's close button
 * go straight to done with mrCancel.
 */
#include "app/dialogs/smalldialog.h"

#include "core/ui/bitmapbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace app {

SmallDialog::SmallDialog(const char* name, const QString& title, QWidget* parent)
    : TBaseForm(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setFont(DesignFont(8));
    m_content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, title);
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
    m_column = new QVBoxLayout(m_content);
}

void SmallDialog::AddButtons()
{
    m_column->addLayout(core::ui::MakeOkCancelRow(m_content, rbt_ok, rbt_cancel));
    connect(rbt_ok, &QAbstractButton::clicked, this, [this] {
        if (okClick())
            done(core::ui::mrOk);
    });
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
}

bool SmallDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the title panel are handed to the base filter as if they came from the
    // img_topcenter label.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

} // namespace app
