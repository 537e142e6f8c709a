/*
 * Checks who owns a name when several mutex objects, or two processes, ask for it. Ownership is
 * settled in the constructor and read through isOwned(), so the order in which the objects are
 * built decides each result. The sandbox is set up before any mutex.
 */
#include "platform/namedmutex.h"

#include "platform/runtimefolder.h"
#include "support/testsandbox.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

TEST(NamedMutex, OnlyOneHolderAtATime)
{
    testsupport::TestSandbox sandbox;
    NamedMutex first(QStringLiteral("Orlanta Leafwright4"));
    ASSERT_TRUE(first.isOwned());
    NamedMutex second(QStringLiteral("Orlanta Leafwright4"));
    EXPECT_FALSE(second.isOwned());
    NamedMutex other(QStringLiteral("Another name"));
    EXPECT_TRUE(other.isOwned());
    // The second object keeps its refusal, and the freed name goes to the next object built.
    first.release();
    NamedMutex third(QStringLiteral("Orlanta Leafwright4"));
    EXPECT_TRUE(third.isOwned());
}

TEST(NamedMutex, AHolderThatDiesLeavesTheNameFree)
{
    testsupport::TestSandbox sandbox;
    const pid_t child = fork();
    if (child == 0) {
        NamedMutex held(QStringLiteral("Orlanta Leafwright4"));
        // _exit runs no destructors, so it is the end of the process that must free the name. The
        // exit status tells the parent whether the child had owned it.
        _exit(held.isOwned() ? 0 : 1); // dies without releasing
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    NamedMutex after(QStringLiteral("Orlanta Leafwright4"));
    EXPECT_TRUE(after.isOwned());
}

TEST(NamedMutex, ALockFileThatCannotBeOpenedIsAnErrorNotAnotherCopy)
{
    testsupport::TestSandbox sandbox;
    NamedMutex held(QStringLiteral("Orlanta Leafwright4"));
    NamedMutex second(QStringLiteral("Orlanta Leafwright4"));
    EXPECT_FALSE(second.isOwned());
    // An empty error text marks a name that is taken, while a filled one marks a lock file that
    // failed to open. Both leave the object unowned, so callers need the text to tell them apart.
    EXPECT_TRUE(second.errorString().isEmpty()) << "held by another copy";

    // A folder where the lock file belongs cannot be opened as a file, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(RuntimeFolder() + QStringLiteral("mutex-Blocked")));
    NamedMutex blocked(QStringLiteral("Blocked"));
    EXPECT_FALSE(blocked.isOwned());
    EXPECT_FALSE(blocked.errorString().isEmpty());
    EXPECT_EQ(blocked.path(), RuntimeFolder() + QStringLiteral("mutex-Blocked"));
}
