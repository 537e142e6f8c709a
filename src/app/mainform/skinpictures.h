#pragma once

#include <QPixmap>
#include <QString>

#include <stdexcept>

class QWidget;

namespace core::ui {
class BitmapButton;
}

namespace app {

// A picture of the program's skin could not be loaded. The main window cannot be drawn without it, so its
// creation fails as a whole.
class SkinMissing : public std::runtime_error {
public:
    explicit SkinMissing(const QString& path);
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// Loads a picture of the skin; a missing or unreadable file is logged ("file is missing!") and raised as
// SkinMissing.
QPixmap LoadSkinPicture(const QString& path);

// Tiles a picture across the widget's background from its top-left corner (the widget fills its
// background itself from then on).
void TilePicture(QWidget& widget, const QPixmap& picture);

// The publish group, skin/publish/: hovering either button shows both selected, pressing rbt_publish
// shows both pressed, pressing rbt_down only itself. Once per pair; raises SkinMissing.
void SkinPublishGroup(core::ui::BitmapButton& rbt_publish, core::ui::BitmapButton& rbt_down);
// The update buttons the same way: rbt_download leads, rbt_num follows.
void SkinUpdateButtons(core::ui::BitmapButton& rbt_download, core::ui::BitmapButton& rbt_num);

} // namespace app
