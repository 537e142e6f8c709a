#include "fuzz/fuzzentries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The inputs that once broke a reader lie in tests/<module>/data/fuzz/<target>/; each goes through the
// same entry as the fuzz target that found it, so a fault that comes back fails here without clang.
QStringList KeptInputs(const char* target)
{
    QStringList files;
    const QStringList modules
        = QDir(QStringLiteral(PAGEWING_TESTS_SOURCE)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& module : modules) {
        const QString folder
            = QStringLiteral(PAGEWING_TESTS_SOURCE "/%1/data/fuzz/%2").arg(module, QLatin1String(target));
        for (QDirIterator it(folder, QDir::Files); it.hasNext();)
            files << it.next();
    }
    files.sort();
    return files;
}

TEST(FuzzInputs, EveryKeptInputPassesItsReader)
{
    fuzz::Prepare();
    QStringList replayed;
    for (const fuzz::Target& target : fuzz::Targets()) {
        for (const QString& path : KeptInputs(target.name)) {
            SCOPED_TRACE(path.toStdString());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray input = file.readAll();
            EXPECT_EQ(target.entry(input).toStdString(), "");
            replayed << path;
        }
    }
    // Every kept input belongs to a target: a folder named after none would never run.
    for (QDirIterator it(QStringLiteral(PAGEWING_TESTS_SOURCE), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/data/fuzz/")))
            EXPECT_TRUE(replayed.contains(path)) << path.toStdString();
    }
}

// The readers hold on the plainest hostile inputs too: nothing, one byte, and a long run of one byte.
TEST(FuzzInputs, EveryReaderTakesEmptyAndDegenerateInput)
{
    fuzz::Prepare();
    const QByteArray inputs[] = { {}, QByteArray(1, '\xff'), QByteArray(4096, '\0'), QByteArray(4096, '<') };
    for (const fuzz::Target& target : fuzz::Targets()) {
        for (const QByteArray& input : inputs) {
            SCOPED_TRACE(std::string(target.name) + " on " + std::to_string(input.size()) + " bytes");
            EXPECT_EQ(target.entry(input).toStdString(), "");
        }
    }
}

// The check behind the targets that write files: what lies outside the allowed folder and every link are
// reported; emptying the folder removes a link there and never what it points to.
TEST(FuzzInputs, StrayWalkReportsOutsideAndLinksAndEmptiesWithoutFollowing)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = root.path() + u'/';
    const QString inside = base + QStringLiteral("work/");
    ASSERT_TRUE(QDir().mkpath(inside + QStringLiteral("deep/er")));
    const QString outside = base + QStringLiteral("outside.txt");
    for (const QString& path :
        { outside, inside + QStringLiteral("a.txt"), inside + QStringLiteral("deep/er/b.txt") }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString link = inside + QStringLiteral("deep/link");
    ASSERT_TRUE(QFile::link(base, link));

    QStringList expected { outside, link };
    expected.sort();
    QStringList seen = fuzz::StrayPaths(base, inside);
    seen.sort();
    EXPECT_EQ(seen, expected);

    bool emptied = false;
    seen = fuzz::StrayPathsEmptying(base, inside, emptied);
    seen.sort();
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(emptied);
    EXPECT_TRUE(QDir(inside).exists());
    EXPECT_TRUE(QDir(inside).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden));
    EXPECT_TRUE(QFile::exists(outside));
}

} // namespace
