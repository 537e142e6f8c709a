#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace testsupport {

// Compares written text (a model file or the class dump) with the reviewed file tests/core/data/<name>; the
// program's version in the root reads "VERSION" there, and each run-dependent text given in `placeholders`
// (text, placeholder) reads as its placeholder. PAGEWING_UPDATE_GOLDEN=1 rewrites the file (review the diff
// before committing).
void ExpectMatchesGoldenFile(
    const QString& name, const QByteArray& written, const std::vector<std::pair<QString, QString>>& placeholders = {});

// The file's bytes; empty when it cannot be read.
QByteArray ReadAll(const QString& path);

} // namespace testsupport
