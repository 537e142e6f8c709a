/*
 * Lets code written against PageMovie set a movie and call its functions through a
 * TShockwaveFlashEx.
 */
#pragma once

#include "pageeditor/pagemovie.h"

namespace platform::ui {
class TShockwaveFlashEx;
}

namespace pageeditor::ui {

// The Flash host as the adapter's movie.
class FlashPageMovie : public PageMovie {
public:
    explicit FlashPageMovie(platform::ui::TShockwaveFlashEx& flash)
        : m_flash(flash)
    {
    }
    void SetMovie(const QString& path) override;
    bool CallFunction(const QString& request, QString* error) override;

private:
    // Held by reference and not owned, so the control must outlive this object.
    platform::ui::TShockwaveFlashEx& m_flash;
};

} // namespace pageeditor::ui
