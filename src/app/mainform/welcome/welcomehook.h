#pragma once

#include "app/mainform/hooks.h"

#include <memory>

namespace app {

class TMainForm;

// The welcome page put into the main window's page, wired to its commands.
std::unique_ptr<WelcomeHook> MakeWelcomePage(TMainForm& form);

} // namespace app
