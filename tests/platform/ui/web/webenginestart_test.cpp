/*
 * Tests what preparing the web engine's start does to the environment variable that switches its
 * sandbox off. Each row sets or clears the variable, makes the call as root or as a user, and
 * checks the variable and the returned note.
 */
#include "platform/ui/web/webenginestart.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// The sandbox switch as the test found it, put back afterwards.
class SandboxSwitch {
public:
    SandboxSwitch()
        : m_set(qEnvironmentVariableIsSet(kName))
        , m_value(qgetenv(kName))
    {
    }
    ~SandboxSwitch()
    {
        if (m_set)
            qputenv(kName, m_value);
        else
            qunsetenv(kName);
    }
    static constexpr const char* kName = "QTWEBENGINE_DISABLE_SANDBOX";

private:
    bool m_set;
    QByteArray m_value;
};

TEST(WebEngineStart, OnlyRootLosesTheSandboxAndAUsersSwitchStays)
{
    SandboxSwitch restore;
    const struct {
        const char* what;
        bool root;
        const char* preset; // null: not set
        const char* after; // null: not set
        bool noted;
    } rows[] = {
        { "a user keeps the sandbox", false, nullptr, nullptr, false },
        { "root starts without it, and the log says so", true, nullptr, "1", true },
        { "root's own switch stays", true, "0", "0", false },
        { "a user's own switch stays", false, "1", "1", false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The variable is set or cleared for each row, since the call before may have changed it.
        if (row.preset)
            qputenv(SandboxSwitch::kName, row.preset);
        else
            qunsetenv(SandboxSwitch::kName);
        const QString note = platform::ui::web::PrepareWebEngineStart(row.root);
        EXPECT_EQ(!note.isEmpty(), row.noted);
        // Being set is what counts, not the value: root's own "0" stays "0" and gives no note.
        EXPECT_EQ(qEnvironmentVariableIsSet(SandboxSwitch::kName), row.after != nullptr);
        if (row.after) {
            EXPECT_EQ(qgetenv(SandboxSwitch::kName), QByteArray(row.after));
        }
    }
}

} // namespace
