#pragma once

#include "core/book/effects.h"
#include "core/book/textelems.h"
#include "pageeditor/ui/frames/framehost.h"

#include <QComboBox>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

namespace framestest {

// One call a frame made on its window.
struct HostCall {
    std::string what; // "item", "layer", "action", "effects", "picker", "hover", "exit"
    int a = 0;
    int b = 0;
    bool operator==(const HostCall&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const HostCall& call)
{
    return out << call.what << '(' << call.a << ',' << call.b << ')';
}
inline HostCall item(pageeditor::ui::ChosenItem chosen, int detail) { return { "item", int(chosen), detail }; }

// The window as the frames see it, recording every call. The effect chooser names an effect when told to.
class RecordingHost : public pageeditor::ui::FrameHost {
public:
    std::vector<HostCall> calls;
    bool chooserChangesEffects = false;
    QString preselected;

    void ItemChosen(pageeditor::ui::ChosenItem chosen, int detail) override { calls.push_back(item(chosen, detail)); }
    void ElementChanged(pageeditor::ui::LayerCommand command) override { calls.push_back({ "layer", int(command) }); }
    void ShowActionEditor() override { calls.push_back({ "action" }); }
    bool ShowTextEffectChooser(core::Ttxt& workingCopy) override
    {
        calls.push_back({ "effects" });
        if (chooserChangesEffects)
            workingCopy.effenter()->Setvalue(QStringLiteral("fade"));
        return chooserChangesEffects;
    }
    void ToggleStylePicker(pageeditor::ui::StylePicker picker, QWidget*, const QString& jpg) override
    {
        calls.push_back({ "picker", int(picker) });
        preselected = jpg;
    }
    void SetStylePickerHover(pageeditor::ui::StylePicker picker, bool hover) override
    {
        calls.push_back({ "hover", int(picker), hover });
    }
    void SaveAndExit() override { calls.push_back({ "exit" }); }
};

// What a user does to a control.
inline void typeInto(QWidget* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}
inline void pick(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
// Near the left edge, where a check box has its box, whatever width its column gives it.
inline void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); }

} // namespace framestest
