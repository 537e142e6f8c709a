#include "core/foldertree.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

// The program cannot draw its main window without the skin: it says which file is missing and ends with an
// error instead of showing a window. Offscreen the message is not shown, so the run ends by itself.
TEST(SkinMissing, ProgramEndsWithAnErrorNamingTheFile)
{
    testsupport::TestSandbox sandbox;
    // The build's program folder, linked entry by entry, with a copy of the skin lacking one picture.
    const QString exe = sandbox.root() + QStringLiteral("program/");
    QDir().mkpath(exe);
    for (const QFileInfo& entry :
        QDir(testsupport::ProgramFolder()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != QLatin1String("skin")) {
            ASSERT_TRUE(QFile::link(entry.absoluteFilePath(), exe + entry.fileName()));
        }
    }
    ASSERT_TRUE(
        core::CopyFolderTree(testsupport::ProgramFolder() + QStringLiteral("skin"), exe + QStringLiteral("skin")));
    const QString missing = exe + QStringLiteral("skin/welcome/img_main_head_center.jpg");
    ASSERT_TRUE(QFile::remove(missing));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PAGEWING_EXE_FOLDER"), exe);
    program.setProcessEnvironment(environment);
    program.start(testsupport::ProgramFolder() + QStringLiteral("pagewing4"), {});
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program must not wait for anyone";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);

    const QString log = QString::fromUtf8(testsupport::ReadFile(sandbox.userFolder() + QStringLiteral("Log/log1.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("file is missing! ") + missing)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Program Version: "))) << "the start-up report is written on the way out";
}
