#pragma once

#include <QString>

namespace testsupport {

// Makes a folder unwritable, also for the superuser (immutable attribute), for the life of the guard.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    // False when the superuser could not be kept out (no chattr here): the test should skip.
    bool holds() const;

private:
    QString m_folder;
    bool m_immutable = false;
};

} // namespace testsupport
