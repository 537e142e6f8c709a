#include "goldenfile.h"

#include "core/pathgetter.h"

#include <QFile>

#include <gtest/gtest.h>

namespace testsupport {

void ExpectMatchesGolden(
    const QString& name, QByteArray text, const std::vector<std::pair<QString, QString>>& placeholders)
{
    QString normalised = QString::fromUtf8(text);
    for (const auto& [value, placeholder] : placeholders)
        normalised.replace(value, placeholder);
    normalised.replace(QStringLiteral("version=\"%1\"").arg(core::ProgramVersion()),
        QStringLiteral("version=\"@VERSION@\""));
    const QString path = QStringLiteral(PAGEWING_CORE_TEST_DATA "golden/") + name;
    if (qEnvironmentVariableIsSet("PAGEWING_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        out.write(normalised.toUtf8());
    }
    QFile golden(path);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(normalised.toStdString(), golden.readAll().toStdString()) << name.toStdString();
}

} // namespace testsupport
