#include "import/importmodule.h"

namespace import {
void InitImportModule() { }
}
