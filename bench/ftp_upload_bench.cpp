// Publishes a book of `pages` bitmap pages as an HTML folder into <out>/book/ and sends it to the FTP server
// on 127.0.0.1:<port> (user "user", password "secret") with the program's uploader, timing the upload.
// bench/ftp_upload.sh runs it beside curl.
// Usage: ftp_upload_bench <program folder> <port> <out> [pages]
#include "benchbook.h"
#include "core/coreinit.h"
#include "core/jobsink.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/shellcopy.h"
#include "publish/ftp/ftpclient.h"
#include "publish/ftp/ftpupload.h"
#include "publish/htmloutput.h"
#include "publish/publishcontext.h"
#include "publish/publishthread.h"
#include "support/pagemovie.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The program folder's outputs, with a start page and scripts of its own where the program folder has none.
class BenchRoutines : public publish::ProgramRoutines {
public:
    // Keeps the folder that HtmlPublishFiles later puts into the publish context.
    explicit BenchRoutines(const QString& program)
        : m_program(program)
    {
    }
    // The folder goes into the context before the base routine runs, so that routine already works
    // with the bench's copy.
    void HtmlPublishFiles(publish::PublishContext& context) override
    {
        context.programFolder = m_program;
        ProgramRoutines::HtmlPublishFiles(context);
    }

private:
    QString m_program;
};

// Makes the parent folders first, because QFile creates a file but not the folders above it. When
// the file cannot be opened, nothing is written and nothing is reported.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QString benchProgramFolder(const QString& root, const QString& program)
{
    const QString folder = root + QStringLiteral("/program/");
    core::ShellCopyFiles(program, folder, QStringLiteral("*.*"));
    if (!QFileInfo::exists(folder + QStringLiteral("other/index.html")))
        writeFile(folder + QStringLiteral("other/index.html"), "<title>###width###</title>\n");
    if (!QFileInfo::exists(folder + QStringLiteral("other/copy.html")))
        writeFile(folder + QStringLiteral("other/copy.html"), "<iframe src=\"###name###\">\n");
    // The check is for the folder, not for main.js: a js folder that came with the program is left
    // as it is, whatever it holds.
    if (!QFileInfo::exists(folder + QStringLiteral("js")))
        writeFile(folder + QStringLiteral("js/main.js"), "start();");
    if (!QFileInfo::exists(folder + QStringLiteral("other/framework.swf")))
        WritePageMovie(folder + QStringLiteral("other/framework.swf"), QSize(10, 10));
    if (!QFileInfo::exists(folder + QStringLiteral("preloader/bookcase.swf")))
        WritePageMovie(folder + QStringLiteral("preloader/bookcase.swf"), QSize(400, 300));
    return folder;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this has to be
    // set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: ftp_upload_bench <program folder> <port> <out> [pages]\n");
        return 2;
    }
    const int port = QString::fromLocal8Bit(argv[2]).toInt();
    const QString out = QString::fromLocal8Bit(argv[3]);
    const int pages = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 200;
    // Removed with all its contents when main returns, including the copied program folder and the
    // user folder.
    QTemporaryDir root;
    qputenv("PAGEWING_EXE_FOLDER", argv[1]);
    qputenv("PAGEWING_USER_FOLDER", (root.path() + QStringLiteral("/user")).toUtf8());
    // Set after `root` was made, so `root` itself lies in the system's usual place and later
    // temporary files go inside it.
    qputenv("TMPDIR", root.path().toUtf8());
    core::InitCore();

    core::TProject project;
    BuildBenchBook(project, core::GetWorkFolder(true), pages);
    publish::PublishRequest request;
    request.outputFolder = out;
    request.outputName = QStringLiteral("book");
    core::JobSink quiet;
    publish::TPublishThread publishing(project, request, quiet,
        std::make_unique<BenchRoutines>(benchProgramFolder(root.path(), QString::fromLocal8Bit(argv[1]))));
    // The thread does the publishing while main blocks in wait(); the result and the error text
    // are read only after it has ended.
    publishing.start();
    publishing.wait();
    if (publishing.Result() != publish::PublishResult::Done) {
        std::fprintf(stderr, "publishing failed: %s\n", qPrintable(publishing.ErrorText()));
        return 1;
    }
    const QString book = out + QStringLiteral("/book");
    int files = 0;
    qint64 bytes = 0;
    // Counted before the clock starts, so walking the folder adds nothing to the upload time.
    for (QDirIterator it(book, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        ++files;
        bytes += it.fileInfo().size();
    }

    publish::ftp::FtpClient client(
        { QStringLiteral("127.0.0.1"), QStringLiteral("user"), QStringLiteral("secret"), port });
    publish::ftp::FtpUploadJob job(client, book, QStringLiteral("/pagewing/book"), false);
    QElapsedTimer timer;
    // Starts after the client and the job are made, so the figure covers Run() alone.
    timer.start();
    const publish::ftp::FtpUploadResult result = job.Run();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!result.sent) {
        std::fprintf(stderr, "upload failed at %s: %s\n", qPrintable(result.failedFile), qPrintable(result.error));
        return 1;
    }
    // A megabyte here is 1,000,000 bytes: 25,300,000 bytes print as 25.3 MB.
    std::printf("%d pages: %d files, %.1f MB\n", pages, files, bytes / 1e6);
    std::printf("pagewing upload:          %7.2f s\n", seconds);
    core::FinalizeCore();
    return 0;
}
