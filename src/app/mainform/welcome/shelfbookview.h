#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace platform::ui {
class TShockwaveFlashEx;
}

namespace app {

// A shelf book played inside the welcome page, in the bookcase's place: the viewer with a Back button and the
// book's path above it.
class TShelfBookView : public QWidget {
    Q_OBJECT
public:
    explicit TShelfBookView(QWidget* parent);

    // Plays the movie and names the book; `shown` is the path or address the user picked.
    void ShowBook(const QString& movie, const QString& shown);
    // Empties the viewer.
    void Clear();
    platform::ui::TShockwaveFlashEx* viewer() const { return swf_view; }
    QPushButton* backButton() const { return rbt_back; }
    QString shownPath() const;

signals:
    void backClicked();

private:
    QWidget* pnl_url_back;
    QPushButton* rbt_back;
    QLineEdit* rdt_view;
    platform::ui::TShockwaveFlashEx* swf_view;
};

} // namespace app
