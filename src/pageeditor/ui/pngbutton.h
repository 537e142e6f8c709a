#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace pageeditor::ui {

enum class TPNGButtonStyle { pbsDefault, pbsFlat, pbsNoFrame };
// Stored only: picture and caption are centred whatever the layout.
enum class TPNGButtonLayout { pbsImageAbove, pbsImageBellow, pbsImageLeft, pbsImageRight };

// Which picture and caption colour a button shows in a state.
struct PngButtonLook {
    enum class Picture { Normal, Down, Over, Disabled } picture = Picture::Normal;
    enum class Caption { Font, Down, Grey } caption = Caption::Font;
    bool pressed = false;
};
PngButtonLook ChoosePngButtonLook(bool locked, bool down, bool over, bool enabled, bool hasDown, bool hasOver);
// The normal picture at a third of its opacity; a palette picture is only copied, fully opaque.
QImage DisabledPicture(const QImage& normal);

// The page editor's light picture button: one picture per state, an optional caption over it, and a lock that
// keeps the pressed look (the armed tool, the shown tab). A press released outside the button is no click.
class TPNGButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
public:
    explicit TPNGButton(QWidget* parent = nullptr);

    TPNGButtonStyle ButtonStyle() const { return m_style; }
    void SetButtonStyle(TPNGButtonStyle style);
    TPNGButtonLayout ButtonLayout() const { return m_layout; }
    void SetButtonLayout(TPNGButtonLayout layout);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    int CaptionLeft() const { return m_captionLeft; }
    void SetCaptionLeft(int left);
    QImage ImageNormal() const { return m_normal; }
    void SetImageNormal(const QImage& image);
    QImage ImageDown() const { return m_down; }
    void SetImageDown(const QImage& image);
    QImage ImageOver() const { return m_over; }
    void SetImageOver(const QImage& image);
    bool LockState() const { return m_locked; }
    void SetLockState(bool locked);
    QColor DownFontColor() const { return m_downFontColor; }
    void SetDownFontColor(const QColor& color);

    PngButtonLook currentLook() const;
    // The picture on show and where its top-left corner goes (centred; may be negative).
    QImage currentPicture() const;
    QPoint pictureOffset() const;
    QColor captionColor() const;
    QImage disabledPicture() const { return m_disabled; }

    QSize sizeHint() const override { return QSize(23, 23); }

signals:
    void clicked();
    void mouseEntered();
    void mouseExited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TPNGButtonStyle m_style = TPNGButtonStyle::pbsDefault;
    TPNGButtonLayout m_layout = TPNGButtonLayout::pbsImageAbove;
    QString m_caption;
    int m_captionLeft = 0;
    QImage m_normal;
    QImage m_down;
    QImage m_over;
    QImage m_disabled;
    bool m_locked = false;
    QColor m_downFontColor = Qt::white;
    bool m_pressed = false;
    bool m_over_ = false;
};

} // namespace pageeditor::ui
