/*
 * Compares generated text with a stored reference file after replacing the parts that vary between
 * runs.
 */
#include "goldenfile.h"

#include "core/pathgetter.h"

#include <QFile>

#include <gtest/gtest.h>

namespace testsupport {

void ExpectMatchesGoldenFile(
    const QString& name, const QByteArray& written, const std::vector<std::pair<QString, QString>>& placeholders)
{
    const QString path = QStringLiteral(PAGEWING_CORE_TEST_DATA) + name;
    QByteArray text = written;
    // Matches the whole attribute, so the same digits elsewhere in the text stay as they are.
    text.replace("version=\"" + core::ProgramVersion().toUtf8() + '"', "version=\"VERSION\"");
    for (const auto& [value, placeholder] : placeholders)
        text.replace(value.toUtf8(), placeholder.toUtf8());
    // The block's end closes `out` and flushes it before the file is opened again for reading.
    if (qEnvironmentVariableIsSet("PAGEWING_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        out.write(text);
    }
    QFile golden(path);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(text.toStdString(), golden.readAll().toStdString()) << name.toStdString();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
