#pragma once

#include "core/project/project.h"
#include "projectfile/projectfilehost.h"
#include "support/standinworkerhost.h"

#include <memory>

namespace importtest {

// The main window and its progress dialog as a save or an open sees them (see StandInWorkerHost), with its
// errors recorded and its close freeing the project.
class StandInHost : public testsupport::StandInWorkerHost<projectfile::ProjectFileHost> {
public:
    StandInHost() { m_logsProgressCancel = true; }

    void ShowError(const QString& text) override { log << QStringLiteral("error ") + text; }
    // Frees the project, as the main window does.
    void CloseProject() override;

    std::unique_ptr<core::TProject> project;
};

} // namespace importtest
