/*
 * Turns a list file into a column of flat, link-like buttons on a panel. The panel is coloured and
 * emptied before the file is read, so a missing or unreadable list leaves it blank and gives 0.
 * File errors are logged here and do not reach the caller.
 */
#include "app/mainform/welcome/linkbuttons.h"

#include "core/config/textxml.h"
#include "core/orllog.h"
#include "core/shelf/projectshelf.h"

#include <QFile>
#include <QColor>
#include <QFontMetricsF>
#include <QPalette>
#include <QPushButton>

namespace app {

namespace {

constexpr int ButtonHeight = 26;
// Dark blue links on the welcome skin's light ground (contrast above 8:1).
const QColor LinkText(0x1F, 0x4E, 0x8C);
const QColor LinkGround(0xF5, 0xF6, 0xFA);

void paintLinkPanel(QWidget& panel)
{
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, LinkGround);
    palette.setColor(QPalette::Button, LinkGround);
    palette.setColor(QPalette::ButtonText, LinkText);
    palette.setColor(QPalette::WindowText, LinkText);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
}

} // namespace

int BuildButtonList(const QString& file, QWidget& panel, int max, const std::function<void(const QString&)>& handler)
{
    // This comes before the buttons are made, because each one copies the panel's palette.
    paintLinkPanel(panel);
    const auto old = panel.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    for (QPushButton* button : old)
        delete button;
    if (!QFile::exists(file)) {
        try {
            core::TTextXml().SaveToFile(file);
        } catch (const std::exception& error) {
            core::WriteLog(QString::fromUtf8(error.what()));
        }
        return 0;
    }
    core::TTextXml list;
    try {
        list.LoadFromFile(file);
    } catch (const std::exception& error) {
        core::WriteLog(QString::fromUtf8(error.what()));
        return 0;
    }
    QFont font = panel.font();
    font.setPointSize(9);
    const QFontMetricsF metrics(font);
    // With max 8 and 12 entries, 8 buttons are made, the last one at y = 7 * 26 = 182.
    const int count = qMin(max, list.Count());
    for (int n = 0; n < count; ++n) {
        const QString path = list.Item(n)->Path;
        auto* button = new QPushButton(&panel);
        button->setObjectName(QStringLiteral("rbt_link_%1").arg(n));
        button->setFont(font);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setPalette(panel.palette());
        button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 16px; border: none; }"
                                             "QPushButton:hover { text-decoration: underline; }"));
        button->setText(core::FitTextToWidth(list.Item(n)->Text, metrics, LinkCaptionWidth));
        button->setToolTip(path);
        button->setGeometry(0, n * ButtonHeight, panel.width(), ButtonHeight);
        // The handler and path are captured by value, since the list is gone when the click comes.
        QObject::connect(button, &QPushButton::clicked, &panel, [handler, path] { handler(path); });
        button->show();
    }
    // Room is kept for max rows even when fewer exist: max 8 gives 208 pixels.
    panel.setMinimumHeight(max * ButtonHeight);
    return count;
}

} // namespace app
