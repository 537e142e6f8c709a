#pragma once

#include <QColor>
#include <QPushButton>

namespace app {

// A colour box: shows its colour and lets the user pick another. Setting the colour from code fires nothing.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& colour);
    // Picks as the user would (the tests call it with a colour).
    void pick(const QColor& colour);

signals:
    void colorChanged(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::black;
};

} // namespace app
