/*
 * Builds a title row with icon, caption and close button, and returns the pointers so that the
 * form can connect the button and recognise the bar. The widgets belong to the form through their
 * parents.
 */
#include "core/ui/skintitlebar.h"

#include "core/ui/bitmapbutton.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace core::ui {

SkinTitleBar BuildSkinTitleBar(QDialog& form, const QString& title)
{
    SkinTitleBar bar;
    bar.pnl_top = new QWidget(&form);
    bar.pnl_top->setObjectName(QStringLiteral("pnl_top"));
    auto* row = new QHBoxLayout(bar.pnl_top);
    row->setContentsMargins(8, 0, 6, 0);
    bar.img_title = new QLabel(bar.pnl_top);
    bar.img_title->setObjectName(QStringLiteral("img_title"));
    bar.img_title->setFixedSize(16, 16);
    bar.img_title->setScaledContents(true);
    bar.lb_title = new QLabel(title, bar.pnl_top);
    bar.lb_title->setObjectName(QStringLiteral("lb_title"));
    QPalette palette = bar.lb_title->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    bar.lb_title->setPalette(palette);
    bar.rbt_close = new core::ui::BitmapButton(bar.pnl_top);
    bar.rbt_close->setObjectName(QStringLiteral("rbt_close"));
    row->addWidget(bar.img_title);
    row->addWidget(bar.lb_title);
    row->addStretch();
    row->addWidget(bar.rbt_close);
    // The form's grid has to exist before this call; with another layout or none, the bar is not
    // placed.
    if (auto* grid = qobject_cast<QGridLayout*>(form.layout()))
        grid->addWidget(bar.pnl_top, 0, 0, 1, 3);
    // The form's eventFilter sees the bar's events before the bar does.
    bar.pnl_top->installEventFilter(&form);
    return bar;
}

} // namespace core::ui
