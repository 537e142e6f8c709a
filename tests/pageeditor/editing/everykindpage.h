#pragma once

#include "editingfixture.h"

#include <QString>

#include <functional>

class QTemporaryDir;

namespace editingtest {

// One element of every kind the tools insert, the files each needs made in `files` (video and music by
// ffmpeg), in the order they go onto the page.
struct EveryKind {
    const char* what;
    pageeditor::EditorTool tool;
    elementstest::ScriptedDialogs::Answer answer;
    pageeditor::FrameKind kind;
};
// Empty when a file could not be made.
std::vector<EveryKind> EveryKindOfElement(const QTemporaryDir& files);

// Inserts each kind through its tool on the open page, side by side, with the screenshot captured and the
// "Introduction" style picked for the dynamic text; `inserted` gets each one's page index right after its
// insert and returns false to stop.
void InsertEveryKind(EditingFixture& e, const std::vector<EveryKind>& kinds,
    const std::function<bool(const EveryKind&, int index)>& inserted);

// The action editor, when it opens, gives the element a "go to page 3" action.
void GoToPageThreeOnEveryAction(EditingFixture& e);

} // namespace editingtest
