#pragma once

#include "../elements/elementsfixture.h"
#include "../ui/windowfixture.h"

#include "core/book/action.h"
#include "core/book/effects.h"
#include "pageeditor/ui/elementediting.h"
#include "pageeditor/ui/elementframes.h"

#include <functional>
#include <memory>

namespace editingtest {

// The window's element editing with the scripted dialogs; the click-action editor and the effect chooser
// answer as the test says instead of opening.
class TestEditing : public pageeditor::ui::ElementEditing {
public:
    using ElementEditing::ElementEditing;

    // Edits the copies the editor would show; OK when it returns true.
    std::function<bool(core::Teffmenter&, core::Taction&)> actionEditor;
    std::function<bool(core::Ttxt&)> effectChooser;
    int actionEditorOpened = 0;

protected:
    void RunActionEditor(const core::Teffmenter& effect, const core::Taction& action) override;
    bool RunTextEffectChooser(core::Ttxt& workingCopy) override;
};

// The editor window with its frames, pickers and the scripted dialogs on the fixture book (texts "a", "b",
// "c" on the inner page 2), the pickers reading the program's stock elements.
class EditingFixture {
public:
    explicit EditingFixture(bool realCanvas = false);

    TestEditing& editing() const { return *m_editing; }
    pageeditor::ui::TPageEditorfrm& window() const { return *f.window; }
    core::Tpage& page() const { return f.openPage(); }
    // Selects the element as the movie does (de_select) and checks that its frame shows.
    void select(int element);
    // Draws the tool's rectangle on the page (de_mouseup) with the dialog's answer; the page's last index.
    int draw(pageeditor::EditorTool tool, const elementstest::ScriptedDialogs::Answer& answer,
        const QRect& box = QRect(20, 30, 200, 80));
    // Asks the movie to select the element (as_select) and waits for its answer.
    bool selectByMovie(int element);
    // Requests to the movie since the last call, steps recorded since the last call.
    QStringList takeCalls() { return f.takeCalls(); }
    int stepsTaken();
    pageeditor::UndoKind lastKind() const;
    // The window's child of that name, or the frame's of that kind.
    template <class T> T* control(const char* name) const { return f.window->findChild<T*>(QString::fromLatin1(name)); }
    template <class T> T* control(pageeditor::FrameKind kind, const char* name) const
    {
        return m_editing->frames()->frame(kind)->findChild<T*>(QString::fromLatin1(name));
    }

private:
    // Set while `f` is built, so declared before it.
    TestEditing* m_editing = nullptr;
    int m_steps = 0;

public:
    elementstest::ScriptedDialogs dialogs;
    windowtest::WindowFixture f;
};

} // namespace editingtest
