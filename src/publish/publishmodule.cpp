/*
 * Empty start-up hook: calling it does nothing and sets no state.
 */
#include "publish/publishmodule.h"

namespace publish {
void InitPublishModule() { }
}
