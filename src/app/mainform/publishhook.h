#pragma once

#include "app/mainform/hooks.h"

namespace app {

class TMainForm;

// The publish dialogs behind the main window's Publish, video and Batch Publish commands, reporting to its
// progress dialog.
class DialogPublishHook : public PublishHook {
public:
    explicit DialogPublishHook(TMainForm& form);
    bool available() const override { return true; }
    PublishOutcome PublishProject(core::TProject& project, int kind) override;
    PublishOutcome PublishBatch(core::TProject& project) override;

private:
    TMainForm& m_form;
};

} // namespace app
