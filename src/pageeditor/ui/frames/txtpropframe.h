#pragma once

#include "pageeditor/elements/textcase.h"
#include "pageeditor/ui/frames/propframe.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QMenu;

namespace core {
class Ttxt;
}

namespace pageeditor::ui {

class ColorSwatch;

// The text frame of the plain, dynamic and bubble text sheets. Plain text has enter and leave effects (edited
// on the frame's working copy of the element); dynamic and bubble text have a style instead. The frame also
// keeps the text's content and spacing, which its case and spacing menus change.
class TTxtPropFrame : public PropFrame {
    Q_OBJECT
public:
    explicit TTxtPropFrame(FrameHost& host, QWidget* parent = nullptr);
    ~TTxtPropFrame() override;

    void SetMode(TextMode mode);
    TextMode mode() const { return m_mode; }
    // Shows the values; the loader has already copied the element's effects into the working copy.
    void Load(const TextFrameValues& values);
    TextFrameValues values() const;
    core::Ttxt& workingCopy() { return *m_workingCopy; }

    // Asks for a spacing the presets do not offer; nothing when cancelled. Replaced by tests.
    using SpaceAsker = std::function<std::optional<int>(int current, const QString& title)>;
    void setSpaceAsker(SpaceAsker asker) { m_askSpace = std::move(asker); }

    QComboBox* cbbFont = nullptr;
    QComboBox* edtSize = nullptr;
    ColorSwatch* edtColor = nullptr;
    QCheckBox* chkSelectable = nullptr;
    TPNGButton* btnBold = nullptr;
    TPNGButton* btnItalic = nullptr;
    TPNGButton* btnUnderLine = nullptr;
    TPNGButton* btnStrikeOut = nullptr;
    TPNGButton* btnLeft = nullptr;
    TPNGButton* btnCenter = nullptr;
    TPNGButton* btnRight = nullptr;
    TPNGButton* btnBoth = nullptr;
    TPNGButton* btnChangeULC = nullptr;
    QMenu* pmChangeULC = nullptr;
    TPNGButton* btnsetLineSpace = nullptr;
    TPNGButton* btnLetterSpace = nullptr;
    QMenu* pmsetLineSpace = nullptr;
    TPNGButton* btnHaveeffect = nullptr;
    TPNGButton* btnNotEffect = nullptr;
    QLabel* lblHaveEffect = nullptr;
    QLabel* lblEffect = nullptr;
    QLabel* lblDynamicTxt = nullptr;
    QLabel* lblBubble = nullptr;

protected:
    ChosenItem chosenItem() const override { return ChosenItem(int(m_mode)); }
    int chosenDetail() const override { return ChosenTextApply; }
    StylePicker stylePicker() const override
    {
        return m_mode == TextMode::Dynamic ? StylePicker::DynamicText : StylePicker::Bubble;
    }

private:
    void buildFontGroup();
    void buildFormatGroup();
    void buildEffectGroup();
    void buildMenus();
    void loadFont(const QString& family);
    void sizeEdited(const QString& text);
    void sizeDone();
    void alignClicked(TPNGButton* button);
    void styleToggled(TPNGButton* button);
    void changeCase(CaseChange change);
    void popupSpacing(bool leading);
    void chooseSpacing(double value);
    void askSpacing();
    void chooseEffects();
    void showEffects();

    std::unique_ptr<core::Ttxt> m_workingCopy;
    TextMode m_mode = TextMode::Plain;
    QString m_content;
    qint32 m_leading = 0;
    qint32 m_letterspacing = 0;
    bool m_spacingLeading = true;
    int m_sizeShown = 12;
    QString m_loadedFont;
    int m_loadedFontIndex = -1;
    int m_addedFontIndex = -1;
    SpaceAsker m_askSpace;
    QString m_noEffect; // the indicator's caption in the interface language
};

} // namespace pageeditor::ui
