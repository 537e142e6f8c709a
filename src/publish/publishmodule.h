#pragma once

namespace publish {
// Module start-up hook, called in the program's fixed initialisation order.
void InitPublishModule();
}
