#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Compares a written model file with the reviewed file tests/core/data/<name>; the program's version in the
// root reads "VERSION" there. PAGEWING_UPDATE_GOLDEN=1 rewrites the file (review the diff before committing).
void ExpectMatchesGoldenFile(const QString& name, const QByteArray& written);

} // namespace testsupport
