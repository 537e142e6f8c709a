#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace testsupport {

// Compares a written file's text with tests/core/data/golden/<name>, after replacing the program version
// and the given run-dependent texts by their @NAME@ placeholders. PAGEWING_UPDATE_GOLDEN=1 rewrites the
// golden file instead; review its diff before committing it.
void ExpectMatchesGolden(
    const QString& name, QByteArray text, const std::vector<std::pair<QString, QString>>& placeholders = {});

} // namespace testsupport
