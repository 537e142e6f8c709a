#pragma once

#include <QColor>
#include <QToolButton>

#include <functional>
#include <optional>

class QLabel;
class QPainter;

namespace pageeditor::ui {

class TPNGButton;

// The text when it fits the label; otherwise as much as fits with "..." and the whole text as the hint.
void SetLabelTextFitted(QLabel* label, const QString& text);
// The tool-strip picture repeated over the area; a plain band where the picture is missing.
void PaintToolStrip(QPainter& painter, const QRect& area);

// The small pictures of the frames' buttons, drawn here (the skin has none for them).
enum class FrameGlyph {
    FirstLayer,
    LastLayer,
    FrontLayer,
    BackLayer,
    Bold,
    Italic,
    Underline,
    StrikeOut,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    ChangeCase,
    LineSpace,
    LetterSpace,
    Action,
    NoAction,
    Effect,
    NoEffect,
    Style,
};
// A flat 23 x 23 picture button with its hint; locked, it shows its picture on a pale blue.
TPNGButton* MakeFrameButton(QWidget* parent, const char* name, FrameGlyph glyph, const QString& hint);

// A colour box: shows its colour and, on a click, lets the user choose another. The frames keep colours in
// window order (0x00BBGGRR); this is where they become screen colours and back.
class ColorSwatch : public QToolButton {
    Q_OBJECT
public:
    using Chooser = std::function<std::optional<QColor>(const QColor& current, QWidget* parent)>;
    explicit ColorSwatch(QWidget* parent = nullptr);

    quint32 windowColor() const;
    // Shows the colour; sends nothing.
    void setWindowColor(quint32 colour);
    // Replaces the colour dialog (tests).
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

signals:
    // The user chose a different colour.
    void colorChosen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();

    QColor m_color = Qt::black;
    Chooser m_chooser;
};

// The frame's background strip (pbTool), lying under every other control.
class ToolStripBox : public QWidget {
    Q_OBJECT
public:
    explicit ToolStripBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pageeditor::ui
