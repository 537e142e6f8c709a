#pragma once

#include "app/dialogs/smalldialog.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;

namespace core {
class TFontObj;
}

namespace app {

class ColorButton;

// What the font dialog shows of a font object: the logo all, the title without the background colour, any
// other font only the font itself.
enum class FontKind { Logo, Title, Plain };
FontKind FontKindOf(const core::TFontObj& font);

// The font of the book's title, of its logo text or of another text.
class TFontForm : public SmallDialog {
    Q_OBJECT
public:
    explicit TFontForm(core::TFontObj& font, QWidget* parent = nullptr);

    QWidget* pnl_name = nullptr;
    QLabel* lb_text = nullptr;
    QLineEdit* rdt_text = nullptr;
    QLineEdit* rdt_url = nullptr;
    QFontComboBox* rcb_font = nullptr;
    QComboBox* rcb_size = nullptr;
    QCheckBox* rck_bold = nullptr;
    QCheckBox* rck_italic = nullptr;
    QCheckBox* rck_underline = nullptr;
    ColorButton* rcc_font = nullptr;
    ColorButton* rcc_back = nullptr;

    // Writes the shown fields back into the font object.
    void Apply();

protected:
    bool okClick() override;

private:
    core::TFontObj& m_font;
    FontKind m_kind;
    QString m_shownFamily; // what the font box showed for the project's family, maybe a substitute
};

// 1 with the object updated, else 2.
int ShowFontForm(core::TFontObj& font, QWidget* parent = nullptr);

} // namespace app
