/*
 * Wires the editor window to an element editing whose dialogs answer from the test, and plays the
 * movie's part by sending its notifications. The window fixture creates the editing through a
 * factory while it is itself being built, and the editing is attached once the window exists.
 * Tests then select or draw, and read the outcome as undo steps counted since the last look.
 */
#include "editingfixture.h"

#include "core/book/page.h"
#include "core/flashparams.h"
#include "pageeditor/pageeditorglobals.h"

#include <gtest/gtest.h>

using namespace pageeditor;

namespace editingtest {

void TestEditing::RunActionEditor(const core::Teffmenter& effect, const core::Taction& action)
{
    ++actionEditorOpened;
    core::Teffmenter newEffect;
    core::Taction newAction;
    // The callback gets copies, so a cancel leaves the element's own effect and action as they
    // were.
    newEffect.Assign(effect);
    newAction.Assign(action);
    // With no callback set the editor behaves as cancelled, though the opening is still counted.
    if (actionEditor && actionEditor(newEffect, newAction))
        ActionEdited(newEffect, newAction);
}

bool TestEditing::RunTextEffectChooser(core::Ttxt& workingCopy) { return effectChooser && effectChooser(workingCopy); }

EditingFixture::EditingFixture(bool realCanvas)
    : f(realCanvas, [this](PageEditorAdapter& adapter) {
        auto editing = std::make_unique<TestEditing>(
            adapter, dialogs, testsupport::ProgramFolder() + QStringLiteral("elements"));
        m_editing = editing.get();
        return editing;
    })
{
    // Not possible inside the factory, where the window is still being built.
    m_editing->Attach(*f.window);
}

void EditingFixture::select(int element)
{
    f.notify(QStringLiteral("de_select"), { QString::number(element) });
    EXPECT_EQ(f.window->session().selected(), element);
}

int EditingFixture::draw(EditorTool tool, const elementstest::ScriptedDialogs::Answer& answer, const QRect& box)
{
    dialogs.answers = { answer };
    // A style picked on the Insert sheet has already locked the tool, so it is not pressed a
    // second time.
    if (f.window->session().lockedTool() != tool)
        f.window->session().PressTool(tool);
    core::TFlashParamMerger mouseUp(QStringLiteral("de_mouseup"));
    for (const int number : { box.left(), box.top(), box.width(), box.height() })
        mouseUp.AddNumber(QString::number(number));
    f.window->session().HandleFlashCall(mouseUp.GetXml());
    // If nothing was inserted this is the index of the old last element, so callers compare it
    // with the one they expect.
    return page().Count() - 1;
}

bool EditingFixture::selectByMovie(int element)
{
    f.adapter.SendSelect(element);
    return windowtest::WaitUntil([&] { return f.window->session().selected() == element; });
}

int EditingFixture::stepsTaken()
{
    // Counted from the previous call, and from an empty stack the first time; call it once just
    // before the change to be measured.
    const int now = f.undo.count();
    const int taken = now - m_steps;
    m_steps = now;
    return taken;
}

// Needs at least one recorded step, as the index would otherwise be -1.
UndoKind EditingFixture::lastKind() const { return f.undo.step(f.undo.count() - 1).kind(); }

} // namespace editingtest
