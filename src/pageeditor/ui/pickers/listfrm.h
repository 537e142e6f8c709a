#pragma once

#include <QFrame>
#include <QPointer>

#include <functional>

class QScrollArea;

namespace pageeditor::ui {

class TThumbGrid;

// The kinds of drop-down pickers, numbered as the page editor window is told of a pick.
enum TPickerKind {
    pkBubble = 0,
    pkShape = 1,
    pkDynamicText = 2,
    pkGallery = 3,
    pkVideoSkin = 4,
    pkSoundSkin = 5,
    pkImageMask = 6,
    pkStockImage = 7,
    pkStockSwf = 8,
};

// A drop-down of stock thumbnails under its button: a frameless pop-up that its button toggles and any
// click elsewhere closes. A click on a thumbnail reports the pick (the style movie, the stock PNG itself, or
// "" for the mask "none") with the kind, and closes.
class TListFrm : public QFrame {
    Q_OBJECT
public:
    using ChosenHandler = std::function<void(int kind, const QString& pick)>;

    // elementsFolder: the program folder's elements/ (a missing one gives an empty picker).
    TListFrm(int kind, const QString& elementsFolder, QWidget* parent = nullptr);

    int kind() const { return m_kind; }
    TThumbGrid* grid() const { return m_grid; }
    void setChosenHandler(ChosenHandler handler) { m_chosen = std::move(handler); }
    // The current pick (a style movie, a PNG, or "" for no mask); shown selected when the picker opens.
    void setCurrent(const QString& pick) { m_current = pick; }

    // Opens under the button, or closes when open; false (and a log line) without a button.
    bool Toggle(QWidget* button);
    bool ShowUnderButton(QWidget* button);
    // The first item's candidate with that ending (see GetDefaultItem of the elements folder).
    QString GetDefaultItem(const QString& ending, bool nameMode) const;
    // The first video skin whose file name contains the text, case ignored.
    QString FindVideoSkinByName(const QString& text) const;
    // As a click on the item with that thumbnail.
    void Pick(const QString& thumbnail);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fill(const QString& elementsFolder);
    void selectCurrent();

    int m_kind;
    TThumbGrid* m_grid = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPointer<QWidget> m_button;
    QString m_current;
    ChosenHandler m_chosen;
};

} // namespace pageeditor::ui
