/*
 * Checks the size calculation for movie snapshots and that unreadable movies leave no picture
 * behind.
 */
#include "import/swfsnapshot.h"

#include "support/testsandbox.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace import;

namespace {

// The larger of the two ratios wins: 1000 x 500 in a 400 x 300 box has 0.4 and 0.6, so it becomes
// 600 x 300. For 3 x 7 the height is 7 * 10 / 3, cut to 23. An empty input gives the default
// QSize, which is -1 x -1. In the last case 30000 * 100000 exceeds 32 bits.
TEST(SwfSnapshotTest, BoxSizeKeepsTheAspectAndCoversTheBox)
{
    const struct {
        const char* what;
        QSize stage, box, expected;
    } cases[] = {
        { "height ratio larger", { 1000, 500 }, { 400, 300 }, { 600, 300 } },
        { "width ratio larger", { 1000, 500 }, { 800, 100 }, { 800, 400 } },
        { "same aspect", { 800, 600 }, { 400, 300 }, { 400, 300 } },
        { "equal ratios take the height", { 100, 100 }, { 50, 50 }, { 50, 50 } },
        { "truncating division", { 3, 7 }, { 10, 10 }, { 10, 23 } },
        { "empty stage", { 0, 0 }, { 400, 300 }, {} },
        { "empty box", { 1000, 500 }, { 0, 300 }, {} },
        { "large sizes do not overflow", { 40000, 30000 }, { 100000, 75000 }, { 100000, 75000 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SnapshotSizeInBox(c.stage, c.box), c.expected);
    }
}

// All the calls share one target, so a single check at the end covers them.
TEST(SwfSnapshotTest, UnreadableMoviesWriteNoPicture)
{
    testsupport::TestSandbox sandbox;
    const QString junk = sandbox.writeFile(QStringLiteral("page.swf"), "not a movie");
    const QString target = sandbox.root() + QStringLiteral("page.jpg");

    EXPECT_FALSE(SnapshotSwfAtStage(junk, target));
    EXPECT_FALSE(SnapshotSwfInBox(junk, target, QSize(400, 300)));
    EXPECT_FALSE(SnapshotSwfAtStage(sandbox.root() + QStringLiteral("missing.swf"), target));
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
