// Times a 20-page .docx through SaveAsToPDF and a 10-sheet .xlsx through the virtual printer's job, each
// printed beside `soffice --headless --convert-to pdf` of the same file (a fresh profile for every run).
// Usage: office_bench <program folder>
#include "core/coreinit.h"
#include "core/workermessages.h"
#include "papyrex/papyrex.h"
#include "platform/messages.h"
#include "platform/processrunner.h"
#include "spoolmint/printerstore.h"
#include "spoolmint/printjob.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <cstdio>

namespace {

// Returns the path whether or not the file could be opened, which lets the caller build and name a
// document in one expression.
QString write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// Makes a flat OpenDocument text, a single XML file. Each chapter is a heading whose style breaks
// the page before it, followed by six short paragraphs, so the number of chapters sets the number
// of pages as long as a chapter fits on one page.
QByteArray textDocument(int pages)
{
    QByteArray body;
    for (int i = 1; i <= pages; ++i) {
        body += "<text:h text:style-name=\"Break\" text:outline-level=\"1\">Chapter " + QByteArray::number(i)
            + "</text:h>";
        for (int p = 0; p < 6; ++p)
            body += "<text:p>Lanterns, baskets and kettles travelled along the harbour road in the morning fog, "
                    "counted twice by the clerks of the old customs house.</text:p>";
    }
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles><style:style style:name="Break" style:family="paragraph">
<style:paragraph-properties fo:break-before="page"/></style:style></office:automatic-styles>
<office:body><office:text>)"
        + body + "</office:text></office:body></office:document>";
}

// Makes a flat OpenDocument spreadsheet with 30 rows on each sheet, numbered from 0. The first
// cell holds row times sheet, so row 4 of sheet 3 holds 12 and row 0 holds 0 everywhere; the
// second cell holds a text label.
QByteArray sheetDocument(int sheets)
{
    QByteArray body;
    for (int s = 1; s <= sheets; ++s) {
        body += "<table:table table:name=\"Sheet" + QByteArray::number(s) + "\">";
        for (int r = 0; r < 30; ++r)
            body += "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\""
                + QByteArray::number(r * s) + "\"/><table:table-cell><text:p>Row " + QByteArray::number(r)
                + "</text:p></table:table-cell></table:table-row>";
        body += "</table:table>";
    }
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>)"
        + body + "</office:spreadsheet></office:body></office:document>";
}

// soffice as one would run it by hand, with a profile of its own; the output lands in `folder`.
bool soffice(const QString& source, const QString& format, const QString& folder)
{
    // Lives until the function returns, so the profile is there for the whole run and is deleted
    // afterwards.
    QTemporaryDir profile;
    platform::ProcessRun run;
    run.program = QStringLiteral("soffice");
    // The profile is passed as a URL, not a plain path, hence the full encoding: a space in the
    // folder name becomes %20.
    run.arguments = QStringList {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder, source
    };
    return platform::RunAndCapture(run).succeeded();
}

// Returns the time in milliseconds even when the run failed. Each call overwrites `ok`, so the
// caller has to print its verdict before timing the next run.
double timed(const std::function<bool()>& run, bool* ok)
{
    QElapsedTimer timer;
    timer.start();
    *ok = run();
    return timer.nsecsElapsed() / 1e6;
}

// Starts the conversion and waits here until its done message arrives, which makes the job's whole
// course measurable as one call. A start that returns anything but 0 fails at once, without
// waiting.
bool printJob(const QString& source, const QString& output)
{
    // Declared before the receiver, which holds a reference to it and so must be destroyed first.
    bool done = false;
    platform::MessageReceiver receiver([&done](unsigned msg, platform::WParam, platform::LParam) {
        // Once set, the flag stays set; a different message arriving later cannot clear it.
        done = done || msg == core::CM_PRINT_DONE;
        return platform::LResult(0);
    });
    if (spoolmint::ConvertDoctoPDF(source, output, receiver.handle()) != 0)
        return false;
    // Events are processed on this thread so that the wait does not stall them. The pause keeps
    // the loop from spinning and can add about 10 ms to the measured time.
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    // The done message only ends the wait; whether the PDF exists decides success.
    return QFileInfo::exists(output);
}

} // namespace

// Generates two documents, has soffice turn them into the office formats, then times each one
// through the program and through plain soffice.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: office_bench <program folder>\n");
        return 2;
    }
    QTemporaryDir root;
    // Our own store and user folder: the bench never touches the user's.
    qputenv("PAGEWING_EXE_FOLDER", (QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/').toUtf8());
    qputenv("PAGEWING_USER_FOLDER", root.filePath(QStringLiteral("user/")).toUtf8());
    qputenv("PAGEWING_REGISTRY_FILE", root.filePath(QStringLiteral("registry.ini")).toUtf8());
    // Made before InitCore, so the folder named in the environment already exists when the core
    // starts.
    QDir().mkpath(root.filePath(QStringLiteral("user")));
    core::InitCore();
    if (spoolmint::InstallPrinter2(QString()) != 0) {
        std::fprintf(stderr, "office_bench: the virtual printer's tools are missing\n");
        return 1;
    }
    const QString docs = root.filePath(QStringLiteral("docs"));
    QDir().mkpath(docs);
    // The sources are written as flat XML and converted below, so the bench needs no office files
    // of its own. soffice keeps the base name: book.fodt becomes book.docx in the same folder.
    const QString text = write(docs + QStringLiteral("/book.fodt"), textDocument(20));
    const QString sheets = write(docs + QStringLiteral("/ledger.fods"), sheetDocument(10));
    // These conversions are preparation and are not timed; if the first fails, the second is not
    // tried.
    if (!soffice(text, QStringLiteral("docx"), docs) || !soffice(sheets, QStringLiteral("xlsx"), docs)) {
        std::fprintf(stderr, "office_bench: cannot make the documents\n");
        return 1;
    }
    const QString docx = docs + QStringLiteral("/book.docx");
    const QString xlsx = docs + QStringLiteral("/ledger.xlsx");
    const QString out = root.filePath(QStringLiteral("out"));
    QDir().mkpath(out);

    bool ok = false;
    const double word = timed([&] { return papyrex::SaveAsToPDF(docx, out + QStringLiteral("/book.pdf")) == 0; }, &ok);
    // A failed run is only marked on its line; the remaining runs still take place and the exit
    // code stays 0.
    std::printf("SaveAsToPDF, 20-page .docx             %9.0f ms%s\n", word, ok ? "" : "  (failed)");
    // Plain soffice writes into a folder of its own, because its book.pdf would otherwise have the
    // same path as the one made above.
    const double wordPlain
        = timed([&] { return soffice(docx, QStringLiteral("pdf"), out + QStringLiteral("/plain")); }, &ok);
    std::printf("soffice --convert-to pdf, same file    %9.0f ms%s\n", wordPlain, ok ? "" : "  (failed)");
    // Includes the wait for the done message, so the polling pause in printJob is part of this
    // figure.
    const double print = timed([&] { return printJob(xlsx, out + QStringLiteral("/ledger.pdf")); }, &ok);
    std::printf("ConvertDoctoPDF, 10-sheet .xlsx        %9.0f ms%s\n", print, ok ? "" : "  (failed)");
    const double printPlain
        = timed([&] { return soffice(xlsx, QStringLiteral("pdf"), out + QStringLiteral("/plain")); }, &ok);
    std::printf("soffice --convert-to pdf, same file    %9.0f ms%s\n", printPlain, ok ? "" : "  (failed)");
    core::FinalizeCore();
    return 0;
}
