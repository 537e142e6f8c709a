#pragma once

namespace pageeditor {
// Creates the page editor's process-wide objects (its undo keepers and movie adapter) at start-up and
// frees them at exit.
void InitPageEditorModule();
void FinalizePageEditorModule();
}
