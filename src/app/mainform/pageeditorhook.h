#pragma once

#include "app/mainform/hooks.h"

#include <memory>

class QWidget;

namespace app {

// The page editor window behind the main window's page-edit command.
std::unique_ptr<PageEditorHook> MakePageEditorHook(QWidget& owner);

} // namespace app
