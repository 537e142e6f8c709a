/*
 * Registers the import job's model classes when the module starts.
 */
#include "import/importmodule.h"

#include "import/filemanager.h"

namespace import {
void InitImportModule() { RegisterFileManagerClasses(); }
}
