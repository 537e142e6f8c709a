/*
 * Tests the two outputs that pack a whole book for the desktop: a program file with .exe or .scr,
 * and a Mac bundle. The fixture builds a small program folder with known player and icon bytes,
 * and the tests publish into staging and read the result back with ReadBookPayload or
 * ReadSingleBookFile. A program file is read from its end, because the lengths stand behind the
 * parts they measure. Other tests remove parts of the program folder or build broken files by hand
 * and expect a refusal that gives its reason.
 */
#include "core/bookpayload.h"
#include "core/project/project.h"
#include "core/ziparchive.h"
#include "projectfixture.h"
#include "publish/htmloutput.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publishfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>

namespace publishtest {
namespace {

using importtest::SampleProject;
using publish::PublishContext;

// The four bytes of a length as the program file stores it, lowest byte first: 4 becomes 04 00 00
// 00.
QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Cuts size bytes at offset out of the file into scratch and lists the archive found there. The
// copy is closed before it is opened again, so that all its bytes are written out. If it does not
// open as an archive, the list stays empty.
QStringList zipNames(const QString& file, qint64 offset, qint64 size, const QString& scratch)
{
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    in.seek(offset);
    QFile out(scratch);
    out.open(QIODevice::WriteOnly);
    out.write(in.read(size));
    out.close();
    QStringList names;
    const auto archive = core::ZipArchive::openForReading(scratch, nullptr);
    for (int i = 0; archive && i < archive->count(); ++i)
        names << archive->entry(i).name;
    return names;
}

// Holds a program folder, a sample project and a context aimed at an empty staging folder, made
// anew for each test.
class OutputsTest : public PublishTest {
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        program = writeProgramFolder();
        m_sandbox.writeFile(QStringLiteral("program/LwmPlayer.exe"), player);
        m_sandbox.writeFile(QStringLiteral("program/ico.ico"), icon);
        m_sandbox.writeFile(QStringLiteral("program/mac/Contents/Info.plist"), "<plist/>");
        // Made executable so that the bundle test can see whether the permission survives the
        // copying.
        const QString launcher = m_sandbox.writeFile(QStringLiteral("program/mac/Contents/MacOS/book"), "#!/bin/sh\n");
        ::chmod(QFile::encodeName(launcher).constData(), 0755);
        sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
        aimAtStaging(context, program, sample, sink);
    }
    // Lists the top level with hidden entries included, so that a leftover working file would show
    // up beside the output.
    QStringList staged() const
    {
        return QDir(context.stagingRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // The literal is split because a hex escape takes in all hex digits that follow, and the E of
    // ELF would count as one.
    const QByteArray player = QByteArray("\x7f"
                                         "ELF player bytes");
    // The length is given because the bytes contain a zero: 4 + 1 + 5 = 10. Without it the array
    // would end after "icon".
    const QByteArray icon = QByteArray("icon\0bytes", 10);
    QString program;
    SampleProject sample;
    PublishContext context;
    testsupport::RecordingSink sink;
};

TEST_F(OutputsTest, TheProgramFileIsThePlayerTitleIconAndBookEachWithItsLength)
{
    // Both settings are the opposite of what the book is published with, so a project left changed
    // by the publishing is noticed at the end of the loop.
    sample.project->SetIsAutoPlay(false);
    sample.project->SetIsRepeat(true);
    for (const QString& extension : { QStringLiteral(".exe"), QStringLiteral(".scr") }) {
        SCOPED_TRACE(extension.toStdString());
        publish::ProgramRoutines routines;
        routines.EXEPublishFiles(context, extension);
        const QString file = context.stagingRoot + QStringLiteral("demo") + extension;
        EXPECT_EQ(staged(), QStringList({ QStringLiteral("demo") + extension }));
        const QByteArray bytes = testsupport::ReadFile(file);
        // The player stands first without a length behind it. With no title set in the project,
        // the output name "demo" becomes the title, followed by its length of 4.
        EXPECT_TRUE(bytes.startsWith(player + "demo" + le32(4)));
        EXPECT_EQ(QFileInfo(file).permissions() & QFileDevice::ExeOwner, QFileDevice::ExeOwner);

        core::BookPayload payload;
        QString reason;
        ASSERT_TRUE(core::ReadBookPayload(file, payload, &reason)) << reason.toStdString();
        EXPECT_EQ(payload.playerSize, player.size());
        EXPECT_EQ(payload.title, "demo");
        EXPECT_EQ(payload.icon, icon);
        // The book is followed only by its own length of four bytes, which ends the file.
        EXPECT_EQ(payload.movieOffset + payload.movieSize + 4, bytes.size());
        const QStringList names = zipNames(file, payload.zipOffset, payload.zipSize, path(QStringLiteral("book.zip")));
        for (const char* name : { "book.xml", "index.html", "js/main.js", "framework.swf" })
            EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
        EXPECT_FALSE(names.contains(QStringLiteral("book.swf")));
        // The book opens as a slide show that does not repeat; the project keeps its own settings.
        EXPECT_TRUE(sample.project->IsRepeat());
        EXPECT_FALSE(sample.project->IsAutoPlay());
        // The next round expects its own file to be the only one in staging.
        QFile::remove(file);
    }
}

// The length behind the title has to count bytes and not characters: "Böök" has 4 characters but 6
// bytes in UTF-8.
TEST_F(OutputsTest, AProgramTitleComesFromTheProjectAsUtf8)
{
    sample.project->SetExeTitle(QStringLiteral("Böök"));
    publish::ProgramRoutines routines;
    routines.EXEPublishFiles(context, QStringLiteral(".exe"));
    core::BookPayload payload;
    ASSERT_TRUE(core::ReadBookPayload(context.stagingRoot + QStringLiteral("demo.exe"), payload));
    EXPECT_EQ(QString::fromUtf8(payload.title), QStringLiteral("Böök"));
}

TEST_F(OutputsTest, AMissingProgramPartFailsNamingItAndLeavesNothing)
{
    // Each part is moved aside for one round and put back afterwards, so the failure can only be
    // about that part.
    for (const char* part : { "LwmPlayer.exe", "ico.ico", "preloader/bookcase.swf" }) {
        SCOPED_TRACE(part);
        const QString file = program + QLatin1String(part);
        QFile::rename(file, file + QStringLiteral(".aside"));
        publish::ProgramRoutines routines;
        try {
            routines.EXEPublishFiles(context, QStringLiteral(".exe"));
            ADD_FAILURE() << "no failure";
        } catch (const publish::PublishError& failure) {
            EXPECT_EQ(failure.subject(), file);
        }
        EXPECT_EQ(staged(), QStringList());
        QFile::rename(file + QStringLiteral(".aside"), file);
    }
}

TEST_F(OutputsTest, DamagedOrHostileTrailersAreRefused)
{
    // A whole program file to damage: player, title, icon, then a book file whose archive is real.
    publish::ProgramRoutines routines;
    routines.EXEPublishFiles(context, QStringLiteral(".exe"));
    const QByteArray whole = testsupport::ReadFile(context.stagingRoot + QStringLiteral("demo.exe"));
    core::BookPayload good;
    // Gives the place of the book in the undamaged file, from which the damaged ones are put
    // together.
    ASSERT_TRUE(core::ReadBookPayload(context.stagingRoot + QStringLiteral("demo.exe"), good));
    const QByteArray movie = whole.mid(good.movieOffset, good.movieSize);
    // Everything before the book, 17 + 4 + 4 + 10 + 4 = 39 bytes for player, title, its length,
    // icon and its length.
    const QByteArray head = player + "demo" + le32(4) + icon + le32(quint32(icon.size()));
    // The archive's length ends the book and is stored highest byte first, unlike the lengths
    // around it. The size of the whole book is too much for it, since these four bytes are part of
    // the book themselves.
    QByteArray beBig(4, '\0');
    qToBigEndian(quint32(movie.size()), beBig.data());
    const QByteArray noZip = QByteArray(40, 'x') + le32(0).fill('\0');

    struct Row {
        const char* what;
        QByteArray bytes;
    };
    // Most rows break one length and leave the rest whole. The bare player has text where the
    // length should be: "ytes" reads as about 1.9 billion, far more than its 17 bytes. In the 70
    // KiB row all lengths are right, so the title is refused for its size alone. The last row is
    // shorter than a single length.
    const Row rows[] = {
        { "the bare player", player },
        { "a book length past the start", head + movie + le32(quint32(whole.size() * 2)) },
        { "a book length of 0", head + movie + le32(0) },
        { "an icon length past the start", player + le32(9999) + movie + le32(quint32(movie.size())) },
        { "a title of 70 KiB",
            player + QByteArray(70 * 1024, 't') + le32(70 * 1024) + icon + le32(quint32(icon.size())) + movie
                + le32(quint32(movie.size())) },
        { "a title length past the start",
            QByteArray("ab") + le32(4000) + icon + le32(quint32(icon.size())) + movie + le32(quint32(movie.size())) },
        { "an archive length past its block",
            head + movie.left(movie.size() - 4) + beBig + le32(quint32(movie.size())) },
        { "no archive", head + noZip + le32(quint32(noZip.size())) },
        { "a few bytes", QByteArray("\1\0") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString file = m_sandbox.writeFile(QStringLiteral("hostile.exe"), row.bytes);
        core::BookPayload payload;
        QString reason;
        EXPECT_FALSE(core::ReadBookPayload(file, payload, &reason));
        EXPECT_FALSE(reason.isEmpty());
    }
}

TEST_F(OutputsTest, TheMacBundleIsTheTemplateWithTheBookAsMovieSwf)
{
    publish::ProgramRoutines routines;
    routines.APPPublishFiles(context);
    const QString bundle = context.stagingRoot + QStringLiteral("demo.app/");
    EXPECT_EQ(staged(), QStringList({ QStringLiteral("demo.app") }));
    EXPECT_EQ(testsupport::ReadFile(bundle + QStringLiteral("Contents/Info.plist")), "<plist/>");
    EXPECT_TRUE(QFileInfo(bundle + QStringLiteral("Contents/MacOS/book")).isExecutable());
    // The template has no Resource folder, so the publishing has to create it.
    EXPECT_EQ(QDir(bundle + QStringLiteral("Contents/Resource")).entryList(QDir::Files), QStringList({ "movie.swf" }));
    qint64 offset = 0, size = 0;
    QString reason;
    EXPECT_TRUE(core::ReadSingleBookFile(bundle + QStringLiteral("Contents/Resource/movie.swf"), offset, size, &reason))
        << reason.toStdString();

    // A template that brings a movie of its own is refused, not published over.
    m_sandbox.writeFile(QStringLiteral("program/mac/Contents/Resource/movie.swf"), "stale");
    // A fresh staging folder, as the first one still holds the finished demo.app and the check for
    // leftovers expects nothing at all.
    context.stagingRoot = path(QStringLiteral("staging2/"));
    QDir().mkpath(context.stagingRoot);
    EXPECT_THROW(routines.APPPublishFiles(context), publish::PublishError);
    EXPECT_EQ(staged(), QStringList());
}

} // namespace
} // namespace publishtest
