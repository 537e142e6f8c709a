#pragma once

#include "app/mainform/mainform.h"
#include "mainformfakes.h"
#include "mainformtestkit.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace platform::ui {
class TestFlashRuntime;
}

namespace mainformtest {

// A main window whose other windows are recording stand-ins, whose book movie is the scriptable test movie
// and whose guard clock the test sets.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new project of `pages` pages on the design page.
    void openDesign(int pages = 2);
    platform::ui::TestFlashRuntime* movie() const;
    bool tabsEnabled() const;
    // The log entries from `from` on that start with the text.
    int countFrom(qsizetype from, const QString& start) const;
    // Saves the open project into `file` through the real package job and progress dialog.
    void savePackage(const QString& file);
    QString path(const QString& name) const { return sandbox.root() + name; }

    testsupport::TestSandbox sandbox;
    LanguageLoaded language;
    BoxRecorder boxes;
    QStringList log;
    qint64 now = QDateTime::currentMSecsSinceEpoch() + 86400000; // past the start-up time stamp
    std::unique_ptr<app::TMainForm> form;
    FakeImport* import = nullptr;
    FakePublish* publish = nullptr;
    bool saveCompletes = false;
};

} // namespace mainformtest
