#pragma once

#include "app/mainform/hooks.h"

#include <memory>

namespace app {

class TMainForm;

// Puts the settings panel into the window's Settings tab and makes it the window's settings hook.
std::unique_ptr<SettingsHook> MakeSettingsPanelHook(TMainForm& form);

} // namespace app
