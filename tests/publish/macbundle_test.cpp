/*
 * Publishes a book as a Mac application bundle and really runs the launcher inside it, with home,
 * temporary folder and search path all pointing into the sandbox. A small script named open takes
 * the place of the system's command and writes down its argument, which shows what the launcher
 * wanted to open. One test follows a good bundle through two launches; the other swaps its movie
 * for archives that the launcher has to refuse.
 */
#include "core/bookpayload.h"
#include "platform/processrunner.h"
#include "projectfixture.h"
#include "publish/htmloutput.h"
#include "publish/publishcontext.h"
#include "publishfixture.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>

namespace publishtest {
namespace {

// Runs a program to its end, or for at most a minute, and returns its outcome. Error output is
// kept apart, so the standard output can be read as a plain value and the errors shown when a
// check fails.
platform::ProcessOutcome run(const QString& program, const QStringList& arguments, const QStringList& environment = {})
{
    platform::ProcessRun process;
    process.program = program;
    process.arguments = arguments;
    process.environment = environment;
    process.standardError = platform::ProcessRun::Stderr::Separate;
    process.timeLimitMs = 60000;
    return platform::RunAndCapture(process);
}

// Combines the small test program folder with the program's real mac folder, so the launcher being
// run is the one that gets published.
class MacBundleTest : public PublishTest {
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        program = writeProgramFolder();
        QDir().mkpath(program + QStringLiteral("mac"));
        copyTree(testsupport::ProgramFolder() + QStringLiteral("mac/"), program + QStringLiteral("mac/"));
        // A stand-in for the Mac's "open", first on the PATH: notes what it was asked to open.
        const QString open = m_sandbox.writeFile(QStringLiteral("bin/open"),
            "#!/bin/sh\nprintf '%s' \"$1\" > \"" + QFile::encodeName(path(QStringLiteral("opened"))) + "\"\n");
        ::chmod(QFile::encodeName(open).constData(), 0755);
    }
    // Copies a folder with its subfolders by calling itself for each directory. Both paths must
    // end in a slash, because names are appended to them directly. Hidden entries are left out by
    // the filter, and QFile::copy does not overwrite a file that already exists.
    static void copyTree(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.isDir())
                copyTree(entry.filePath() + u'/', to + entry.fileName() + u'/');
            else
                QFile::copy(entry.filePath(), to + entry.fileName());
        }
    }
    // The sandbox's bin folder comes first on PATH, so the script there is found before a system
    // command of the same name. The temporary folder is created here because the tests look into
    // it after the launch.
    platform::ProcessOutcome launch(const QString& bundle)
    {
        QDir().mkpath(path(QStringLiteral("launchtmp")));
        return run(bundle + QStringLiteral("Contents/MacOS/book"), {},
            { QStringLiteral("HOME=") + path(QStringLiteral("home")),
                QStringLiteral("TMPDIR=") + path(QStringLiteral("launchtmp")),
                QStringLiteral("PATH=") + path(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin") });
    }
    // The project, context and sink end with this call; the bundle stays on disk. The returned
    // path ends in a slash, so that callers can append to it.
    QString publishBundle()
    {
        importtest::SampleProject sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
        publish::PublishContext context;
        testsupport::RecordingSink sink;
        aimAtStaging(context, program, sample, sink);
        publish::ProgramRoutines().APPPublishFiles(context);
        return context.stagingRoot + QStringLiteral("demo.app/");
    }

    QString program;
};

TEST_F(MacBundleTest, TheBundleDescribesItsLauncherWhichOpensTheBookInTheBrowser)
{
    const QString bundle = publishBundle();
    // Python's plistlib parses the file, so a malformed property list already fails here, before
    // the executable's name is used.
    const platform::ProcessOutcome plist = run(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys; print(plistlib.load(open(sys.argv[1],'rb'))['CFBundleExecutable'])"),
            bundle + QStringLiteral("Contents/Info.plist") });
    ASSERT_TRUE(plist.succeeded()) << plist.errorOutput.toStdString();
    // The trimming removes the line end that print adds to the name.
    const QString executable = bundle + QStringLiteral("Contents/MacOS/") + QString::fromUtf8(plist.output.trimmed());
    EXPECT_TRUE(QFileInfo(executable).isExecutable()) << executable.toStdString();
    EXPECT_FALSE(QFileInfo::exists(bundle + QStringLiteral("Contents/Resource/demo.swf")));

    const platform::ProcessOutcome launched = launch(bundle);
    ASSERT_TRUE(launched.succeeded()) << launched.errorOutput.toStdString();
    const QString opened = QString::fromUtf8(testsupport::ReadFile(path(QStringLiteral("opened"))));
    EXPECT_TRUE(opened.endsWith(QStringLiteral("/index.html"))) << opened.toStdString();
    // The book has to be unpacked below the home folder given to the launcher, not in the
    // temporary folder.
    EXPECT_TRUE(opened.startsWith(path(QStringLiteral("home/"))));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(opened).path() + QStringLiteral("/book.xml")));
    EXPECT_TRUE(QDir(path(QStringLiteral("launchtmp"))).isEmpty()) << "the launcher's scratch folder stays behind";

    // A second launch reuses the book's cache folder and leaves nothing either.
    ASSERT_TRUE(launch(bundle).succeeded());
    // The same path as after the first launch shows that the folder was used again; the count
    // below shows that no second one appeared beside it.
    EXPECT_EQ(QString::fromUtf8(testsupport::ReadFile(path(QStringLiteral("opened")))), opened);
    EXPECT_EQ(
        QDir(QFileInfo(opened).path() + QStringLiteral("/..")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_TRUE(QDir(path(QStringLiteral("launchtmp"))).isEmpty());
}

TEST_F(MacBundleTest, AHostileMovieIsRefusedAndNothingIsUnpacked)
{
    const QString bundle = publishBundle();
    const QString movie = bundle + QStringLiteral("Contents/Resource/movie.swf");
    struct Row {
        const char* what;
        const char* python; // writes the archive to sys.argv[1]
    };
    // Each snippet is placed between opening and closing the archive. The link row stores the Unix
    // mode 0o120777 in the upper 16 bits of external_attr, which marks the entry as a symbolic
    // link to /etc.
    const Row rows[] = {
        { "a climbing name", "z.writestr('../x', 'escaped')" },
        { "an absolute name", "z.writestr('/tmp/x', 'escaped')" },
        { "a link", "i=zipfile.ZipInfo('index.html'); i.external_attr=(0o120777<<16); z.writestr(i, '/etc')" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString zip = path(QStringLiteral("hostile.zip"));
        const platform::ProcessOutcome made = run(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral("-c"),
                QStringLiteral("import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); %1; z.close()")
                    .arg(QLatin1String(row.python)),
                zip });
        ASSERT_TRUE(made.succeeded()) << made.errorOutput.toStdString();
        const QByteArray archive = testsupport::ReadFile(zip);
        // Builds the tail that a single-file book ends with, four bytes with the high byte first:
        // an archive of 300 bytes gives 00 00 01 2C.
        QByteArray length(4, '\0');
        qToBigEndian(quint32(archive.size()), length.data());
        QFile::remove(movie);
        // The sandbox writes by paths relative to its root, hence the conversion. The head is just
        // some text of 13 bytes, which is enough to put the archive at an offset.
        m_sandbox.writeFile(QDir(m_sandbox.root()).relativeFilePath(movie), "FWS-preloader" + archive + length);
        // A note left by an earlier launch would make it look as if this one had opened something.
        QFile::remove(path(QStringLiteral("opened")));
        const platform::ProcessOutcome launched = launch(bundle);
        EXPECT_EQ(launched.exitCode, 2) << launched.errorOutput.toStdString();
        EXPECT_FALSE(launched.errorOutput.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("opened"))));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("home/x"))));
        // The shared /tmp may hold an unrelated file called x, so it counts as unpacked only if it
        // has the entry's content.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/x"))
            && testsupport::ReadFile(QStringLiteral("/tmp/x")) == "escaped");
    }
}

} // namespace
} // namespace publishtest
