#pragma once

namespace import {
// Module start-up hook, called in the program's fixed initialisation order.
void InitImportModule();
}
