/*
 * Publishes the sample project in several formats and checks the permissions stored in the
 * archives that result. One wrongModes walks the output folder and decides how to open each file,
 * as a ZIP by its extension or as a book embedded at an offset; the other compares each entry with
 * the mode it should have. Mismatches come back as lines of text, so an empty list means success
 * and a failure prints the entries at fault.
 */
#include "core/bookpayload.h"
#include "core/project/project.h"
#include "core/ziparchive.h"
#include "projectfixture.h"
#include "publish/publishthread.h"
#include "publishfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>

namespace publishtest {
namespace {

using publish::PublishFormat;
using publish::PublishResult;

// Four octal digits, padded with zeros: 420 gives "0644" and 493 gives "0755".
QString modeText(int mode) { return QString::number(mode, 8).rightJustified(4, u'0'); }

// Whoever unpacks a publication's archive gets folders 0755 and files 0644, or 0755 for what runs: the
// ZIP output (whose files' own modes on disk say what runs) and the book archive inside a single book file
// and the programs. Each entry that differs is "<archive> > <entry> <mode>".
class ArchiveModesTest : public PublishTest {
protected:
    QStringList wrongModes(const QString& output)
    {
        QStringList wrong;
        QDirIterator it(output, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString name = QDir(output).relativeFilePath(file);
            core::BookPayload payload;
            qint64 offset = 0, size = 0;
            // The extension is tried first, then the two embedded forms; a file that is none of
            // them is passed over. The archive opened in each call lives until its statement ends,
            // so the raw pointer stays valid throughout.
            if (file.endsWith(QLatin1String(".zip")))
                wrong += wrongModes(name, core::ZipArchive::openForReading(file, nullptr).get(), output);
            else if (core::ReadBookPayload(file, payload))
                wrong += wrongModes(name,
                    core::ZipArchive::openForReading(file, payload.zipOffset, payload.zipSize, nullptr).get(), {});
            else if (core::ReadSingleBookFile(file, offset, size))
                wrong += wrongModes(name, core::ZipArchive::openForReading(file, offset, size, nullptr).get(), {});
        }
        return wrong;
    }

    // `packed`: the folder the archive packed, whose files say what runs; empty for a book archive.
    static QStringList wrongModes(const QString& name, const core::ZipArchive* zip, const QString& packed)
    {
        // An archive that cannot be opened or holds nothing counts as wrong; otherwise the loop
        // below would find no mismatch and the check would pass without having looked at anything.
        if (!zip || zip->count() == 0)
            return { name + QStringLiteral(": no archive") };
        QStringList wrong;
        for (int i = 0; i < zip->count(); ++i) {
            const core::ZipArchive::Entry e = zip->entry(i);
            // Entry names are relative to the packed folder, so the file behind an entry can be
            // looked up there: a "trip.exe" its owner may run on disk must be 0755 in the ZIP.
            int expected = 0644;
            if (e.kind == core::ZipArchive::EntryKind::Directory)
                expected = 0755;
            else if (!packed.isEmpty() && QFileInfo(packed + u'/' + e.name).permissions() & QFile::ExeOwner)
                expected = 0755;
            if (e.permissions != expected)
                wrong << QStringLiteral("%1 > %2 %3").arg(name, e.name, modeText(e.permissions));
        }
        return wrong;
    }
};

TEST_F(ArchiveModesTest, EveryArchiveAPublicationHoldsUnpacksWritableByItsOwnerOnly)
{
    importtest::SampleProject sample = importtest::BuildSampleProject(path(QStringLiteral("home/author/")), QString());
    const struct {
        const char* what;
        PublishFormat format;
        bool mobile;
        const char* runs; // what in the output must run, or ""
    } rows[] = {
        { "HTML folder with its mobile version", PublishFormat::Html, true, "" },
        { "single book file", PublishFormat::SingleSwf, false, "" },
        { "stand-alone program", PublishFormat::Exe, false, "trip.exe" },
        { "screen saver", PublishFormat::ScreenSaver, false, "trip.scr" },
        { "Mac bundle", PublishFormat::MacApp, false, "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        publish::PublishRequest ask = request(QStringLiteral("trip"), row.format);
        // All rows publish as "trip"; clearing the folder keeps files of an earlier row out of
        // this row's scan.
        QDir(ask.OutputPath()).removeRecursively();
        ask.mobile = row.mobile;
        ask.zip = true;
        testsupport::RecordingSink sink;
        publish::TPublishThread thread(*sample.project, ask, sink);
        thread.start();
        thread.wait();
        ASSERT_EQ(thread.Result(), PublishResult::Done) << thread.ErrorText().toStdString();
        // wrongModes takes the expected mode from the disk, so a program that had lost its execute
        // bit there too would match at 0644. This check asks for 0755 whatever the disk says, and
        // fails as well when the entry is absent.
        if (*row.runs) {
            const auto zip = core::ZipArchive::openForReading(ask.OutputPath() + QStringLiteral("trip.zip"), nullptr);
            ASSERT_TRUE(zip);
            bool found = false;
            for (int i = 0; i < zip->count(); ++i) {
                if (zip->entry(i).name == QLatin1String(row.runs)) {
                    EXPECT_EQ(modeText(zip->entry(i).permissions), QStringLiteral("0755"));
                    found = true;
                }
            }
            EXPECT_TRUE(found) << row.runs;
        }
        const QStringList wrong = wrongModes(ask.OutputPath());
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace publishtest
