#pragma once

#include <QString>

#include <functional>

namespace core {

// Warnings of the model reader meant for the user (an unregistered element class). The reader runs on
// worker threads and never shows anything itself: each warning is logged and handed to the sink, which the
// program installs once at start-up and which queues the text for display on the main thread.
using ModelWarningSink = std::function<void(const QString&)>;

void SetModelWarningSink(ModelWarningSink sink);
void ReportModelWarning(const QString& text);

} // namespace core
