/*
 * Both functions have empty bodies, so calling either changes nothing.
 */
#include "pageeditor/pageeditormodule.h"

namespace pageeditor {
void InitPageEditorModule() { }
void FinalizePageEditorModule() { }
}
