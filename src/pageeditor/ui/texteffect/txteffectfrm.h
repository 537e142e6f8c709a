#pragma once

#include "pageeditor/ui/dialogs/editordialog.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimer;
class QToolButton;

namespace core {
class TKeffects;
class TKtexteffect;
class Teffenter;
class Ttxt;
} // namespace core

namespace platform::ui {
class TShockwaveFlashEx;
}

namespace pageeditor::ui {

// "Fast", "Normal", "Slow" in the order of the catalogue's speed items (the shortest duration is fast).
QStringList SpeedCaptions(const core::TKeffects& list);

// "TXT Effect": the entrance and leave animations of a text, played in a preview while chosen. An effect is
// rewritten only when one of its controls was touched, so opening and OK keep the element's values (its
// speed, stagger and an animation the catalogue does not list).
class TtxtEffectfrm : public TEditorDialog {
    Q_OBJECT
public:
    // catalogueFile: TextEffect.xml; movie: TextEffect.swf (both from the program folder).
    TtxtEffectfrm(const core::Ttxt& txt, const QString& catalogueFile, const QString& movie, QWidget* parent = nullptr);
    ~TtxtEffectfrm() override;

    // Both effects as the controls give them; false when neither changed.
    bool ResultEffects(core::Teffenter& enter, core::Teffenter& leave) const;
    // Sends preview (0 entrance, 1 leave) or previewall.
    void PreviewEffects(int which, bool all);

    platform::ui::TShockwaveFlashEx* SWF = nullptr;
    QComboBox* cbbEneter = nullptr;
    QLineEdit* EdtEnterDelay = nullptr;
    QLineEdit* EdtEnterRepeat = nullptr;
    QLineEdit* EdtEnterRepeatDelay = nullptr;
    QCheckBox* chkEnterRollback = nullptr;
    QComboBox* cbbEnterSpeed = nullptr;
    QComboBox* cbbLeave = nullptr;
    QLineEdit* EdtLeaveDelay = nullptr;
    QLineEdit* EdtLeaveRepeat = nullptr;
    QLineEdit* EdtLeaveRepeatDelay = nullptr;
    QCheckBox* chkLeaveRollback = nullptr;
    QComboBox* cbbLeaveSpeed = nullptr;
    QToolButton* btnPreview = nullptr;

private:
    struct Part;
    void buildPart(Part& part, const QString& caption, int which);
    void loadPart(Part& part, const core::Teffenter& effect);
    void writePart(const Part& part, core::Teffenter& effect) const;
    QString effectsXml() const;

    std::unique_ptr<core::TKtexteffect> m_catalogue;
    std::unique_ptr<Part> m_enter;
    std::unique_ptr<Part> m_leave;
    QTimer* m_frames = nullptr;
};

// Opens the chooser on the text; true when OK changed its effects (then written into the text).
bool ShowTextEffectChooser(core::Ttxt& txt, QWidget* parent = nullptr);

} // namespace pageeditor::ui
