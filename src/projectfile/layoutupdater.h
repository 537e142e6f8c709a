#pragma once

#include <QString>

namespace core {
class TProject;
}

namespace projectfile {

// Carries the project's title font, logo and background into a staged viewer layout (layout.xml), so that
// a package's book looks as the project was set up.
class LayoutUpdater {
public:
    explicit LayoutUpdater(const core::TProject& project);

    // A layout that is missing or cannot be read or written is logged and left as it is.
    void Update(const QString& layoutFile) const { Update(layoutFile, layoutFile); }
    // Reads one file and writes the updated layout to another; false (logged) when nothing was written.
    bool Update(const QString& from, const QString& to) const;

private:
    const core::TProject& m_project;
};

} // namespace projectfile
