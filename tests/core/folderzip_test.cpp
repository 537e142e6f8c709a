/*
 * Packs folders and unpacks archives in a temporary sandbox, then compares what lies on disk with
 * what was expected. ZipFolder makes ordinary archives, while writeFixture has libzip store chosen
 * names and modes and archiveDeclaring lays out raw bytes, so UnzipToFolder also meets archives
 * with climbing names, links or untrue sizes. UnzipToFolder is called both on a whole file and on
 * a window given by offset and length. entryNames and modeOf read the results back. The refusal
 * tests check the files on disk as well as the returned false, since a call could fail after it
 * had already written something.
 */
#include "core/folderzip.h"

#include "core/pathgetter.h"
#include "core/ziparchive.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>

#include <sys/stat.h>
#include <zip.h>

using namespace core;

namespace {

// Names come back sorted, so expectations do not depend on the order of packing. An archive that
// cannot be opened gives an empty list, just like an archive without entries, so a test expecting
// an empty list needs another check that the file is readable.
QStringList entryNames(const QString& archive)
{
    QStringList names;
    const auto zip = ZipArchive::openForReading(archive, nullptr);
    for (int i = 0; zip && i < zip->count(); ++i)
        names << zip->entry(i).name;
    names.sort();
    return names;
}

// For a symlink entry the content is the text of the link's target. symlink takes precedence: mode
// is looked at only when symlink is false.
struct FixtureEntry {
    // Only the pointer is kept, so the text must stay alive until writeFixture has returned.
    const char* name;
    QByteArray content;
    bool symlink = false;
    int mode = 0; // Unix mode bits stored with a file entry, when not 0
};

// Builds an archive entry by entry with libzip, names taken as they stand.
void writeFixture(const QString& path, const std::vector<FixtureEntry>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE discards what the path held before, which lets a loop reuse one path for case
    // after case.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The ASSERT macros return from the function they stand in, which must therefore be void. A
    // failure here ends only this helper, and the calling test goes on.
    ASSERT_NE(za, nullptr);
    for (const auto& e : entries) {
        // The final 0 leaves the buffer with its owner. libzip reads the bytes no earlier than
        // zip_close, so the entries have to outlive that call.
        zip_source_t* src = zip_source_buffer(za, e.content.constData(), zip_uint64_t(e.content.size()), 0);
        const zip_int64_t index = zip_file_add(za, e.name, src, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << e.name;
        // For a Unix host the upper 16 bits of the external attributes hold the file type and
        // permissions: mode 0755 is stored as 0100755 << 16. With mode 0 no call is made and
        // libzip's default attributes stay.
        if (e.symlink)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
        else if (e.mode)
            zip_file_set_external_attributes(
                za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFREG | e.mode) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

} // namespace

// Folder entries matter as much as file entries here: files/empty/ has nothing beneath it, so only
// an entry of its own can bring it back.
TEST(FolderZip, RoundTripKeepsEmptyFoldersAndReplacesExistingFiles)
{
    testsupport::TestSandbox sandbox;
    sandbox.writeFile(QStringLiteral("book/files/data/toc.xml"), "<toc/>");
    sandbox.writeFile(QStringLiteral("book/.hidden"), "h");
    sandbox.writeFile(QStringLiteral("book/Ünï côdé.txt"), "u");
    QDir().mkpath(sandbox.root() + QStringLiteral("book/files/empty"));
    const QString archive = sandbox.root() + QStringLiteral("book.pw");

    ASSERT_TRUE(ZipFolder(1, sandbox.root() + QStringLiteral("book/"), archive, 9));
    // Names are relative to the packed folder, without "book/" in front. Sorting goes by character
    // code, which puts the dot first and "Ü" after the ASCII letters.
    EXPECT_EQ(entryNames(archive),
        QStringList({ ".hidden", "files/", "files/data/", "files/data/toc.xml", "files/empty/", "Ünï côdé.txt" }));

    // The old text is one byte longer than the packed one, 7 against 6, so overwriting without
    // truncating would leave "<toc/>c" and fail the comparison below.
    sandbox.writeFile(QStringLiteral("out/files/data/toc.xml"), "old toc");
    ASSERT_TRUE(UnzipToFolder(archive, sandbox.root() + QStringLiteral("out")));
    EXPECT_EQ(testsupport::ReadFile(sandbox.root() + QStringLiteral("out/files/data/toc.xml")), "<toc/>");
    EXPECT_EQ(testsupport::ReadFile(sandbox.root() + QStringLiteral("out/.hidden")), "h");
    EXPECT_EQ(testsupport::ReadFile(sandbox.root() + QStringLiteral("out/Ünï côdé.txt")), "u");
    EXPECT_TRUE(QFileInfo(sandbox.root() + QStringLiteral("out/files/empty")).isDir());
}

// Keeps the nine permission bits plus setuid, setgid and sticky, and masks off the file type. A
// path that cannot be examined gives 0, which matches none of the expected modes, so a missing
// file fails the test too.
mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Launchers in a bundle must stay runnable after a zip and an unzip; an archive stores 0755 or 0644 whatever
// the packed file's mode, never makes a file setuid, setgid or sticky, and the umask still applies.
TEST(FolderZip, PermissionBitsSurviveZipAndUnzipWithoutSpecialBits)
{
    testsupport::TestSandbox sandbox;
    // Set to a known value so the expected modes do not depend on the account running the test.
    // The umask belongs to the whole process, hence the old one is put back at the end.
    const mode_t umask = ::umask(022);
    // mode is set on the source file, unpacked is what a round trip must leave. The files with
    // execute bits come back as 0755 and the others as 0644: 0600 widens to 0644, and 0775 loses
    // the group's write bit.
    const struct {
        const char* name;
        mode_t mode, unpacked;
    } files[] = {
        { "Contents/MacOS/book", 0755, 0755 },
        { "data.txt", 0644, 0644 },
        { "private.txt", 0600, 0644 },
        { "group-writable.sh", 0775, 0755 },
        { "setuid", 04755, 0755 },
    };
    for (const auto& f : files) {
        const QString path = sandbox.writeFile(QStringLiteral("tree/") + QLatin1String(f.name), "x");
        // chmod ignores the umask, whereas creating the file does not: under 022 a file created
        // with 0775 would end up as 0755, and the group-writable case would test nothing.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), f.mode), 0);
    }
    const QString archive = sandbox.root() + QStringLiteral("tree.zip");
    ASSERT_TRUE(ZipFolder(1, sandbox.root() + QStringLiteral("tree"), archive, 6));
    ASSERT_TRUE(UnzipToFolder(archive, sandbox.root() + QStringLiteral("out")));
    for (const auto& f : files)
        EXPECT_EQ(modeOf(sandbox.root() + QStringLiteral("out/") + QLatin1String(f.name)), f.unpacked) << f.name;

    // Written by another tool: special bits and a mode without the owner's rights; no mode at all.
    const QString made = sandbox.root() + QStringLiteral("made.zip");
    // 07777 drops its special bits and then the umask's: 0777 & ~022 = 0755. 0111 gains read and
    // write for the owner, 0111 | 0600 = 0711, which 022 leaves alone. The entry without a mode
    // lands as 0644.
    writeFixture(made, { { "all", "a", false, 07777 }, { "none", "n", false, 0 }, { "unreadable", "u", false, 0111 } });
    ASSERT_TRUE(UnzipToFolder(made, sandbox.root() + QStringLiteral("made")));
    EXPECT_EQ(modeOf(sandbox.root() + QStringLiteral("made/all")), mode_t(0755));
    EXPECT_EQ(modeOf(sandbox.root() + QStringLiteral("made/none")), mode_t(0644));
    EXPECT_EQ(modeOf(sandbox.root() + QStringLiteral("made/unreadable")), mode_t(0711));
    ::umask(umask);
}

TEST(FolderZip, PackLevelZeroStoresAndNineDeflates)
{
    testsupport::TestSandbox sandbox;
    // A long run of one byte shrinks well, so deflating at level 9 is worthwhile for both files.
    sandbox.writeFile(QStringLiteral("f/a.txt"), QByteArray(4096, 'a'));
    sandbox.writeFile(QStringLiteral("f/sub/b.txt"), QByteArray(4096, 'b'));
    for (int level : { 0, 9 }) {
        SCOPED_TRACE(level);
        const QString archive = sandbox.root() + QStringLiteral("l%1.zip").arg(level);
        ASSERT_TRUE(ZipFolder(1, sandbox.root() + QStringLiteral("f"), archive, level));
        const auto zip = ZipArchive::openForReading(archive, nullptr);
        ASSERT_TRUE(zip);
        // Counting keeps the loop from passing without having looked at a file. Entries of another
        // kind, such as the folder sub/, are skipped, which leaves a.txt and sub/b.txt.
        int files = 0;
        for (int i = 0; i < zip->count(); ++i) {
            const ZipArchive::Entry e = zip->entry(i);
            if (e.kind != ZipArchive::EntryKind::File)
                continue;
            ++files;
            EXPECT_EQ(e.stored, level == 0) << e.name.toStdString();
        }
        EXPECT_EQ(files, 2);
    }
}

TEST(FolderZip, ZippingAgainWritesAFreshArchive)
{
    testsupport::TestSandbox sandbox;
    const QString folder = sandbox.root() + QStringLiteral("f/");
    sandbox.writeFile(QStringLiteral("f/a.txt"), "a");
    sandbox.writeFile(QStringLiteral("f/gone.txt"), "g");
    const QString archive = sandbox.root() + QStringLiteral("p.pw");
    ASSERT_TRUE(ZipFolder(1, folder, archive, 9));
    // Removed between two runs into the same archive: if the second run merely added to the old
    // file, gone.txt would still be listed.
    QFile::remove(folder + QStringLiteral("gone.txt"));
    ASSERT_TRUE(ZipFolder(1, folder, archive, 9));
    EXPECT_EQ(entryNames(archive), QStringList({ "a.txt" }));

    // Whatever the target held before is replaced, an archive or not.
    const QString junk = sandbox.writeFile(QStringLiteral("junk.zip"), "not an archive");
    ASSERT_TRUE(ZipFolder(1, folder, junk, 0));
    EXPECT_EQ(entryNames(junk), QStringList({ "a.txt" }));

    // A failed zip leaves the previous file whole.
    const QByteArray before = testsupport::ReadFile(archive);
    EXPECT_FALSE(ZipFolder(1, sandbox.root() + QStringLiteral("missing/"), archive, 9));
    EXPECT_EQ(testsupport::ReadFile(archive), before);

    // An empty folder still gives a readable, empty archive.
    QDir().mkpath(sandbox.root() + QStringLiteral("empty"));
    ASSERT_TRUE(ZipFolder(1, sandbox.root() + QStringLiteral("empty"), archive, 9));
    // An unreadable archive would give an empty list as well, so it is the unzip after this check
    // that shows the file is a valid archive.
    EXPECT_EQ(entryNames(archive), QStringList());
    EXPECT_TRUE(UnzipToFolder(archive, sandbox.root() + QStringLiteral("e2")));
}

TEST(FolderZip, AnArchiveInsideTheFolderIsNotPackedIntoItself)
{
    testsupport::TestSandbox sandbox;
    const QString folder = sandbox.root() + QStringLiteral("out/");
    sandbox.writeFile(QStringLiteral("out/index.html"), "x");
    QFile::link(sandbox.root() + QStringLiteral("out/index.html"), folder + QStringLiteral("link.html"));
    const QString archive = folder + QStringLiteral("out.zip");
    // The first run finds no archive in the folder, the second finds the out.zip of the first.
    // Neither that file nor link.html, a symbolic link to index.html, may be packed, so one entry
    // remains.
    ASSERT_TRUE(ZipFolder(1, folder, archive, 0));
    ASSERT_TRUE(ZipFolder(1, folder, archive, 0));
    EXPECT_EQ(entryNames(archive), QStringList({ "index.html" }));
}

// Several cases put a harmless good.txt ahead of the bad entry. It must not be written either, so
// the archive has to be judged as a whole before the first write.
TEST(FolderZip, HostileArchivesWriteNothingAndFail)
{
    testsupport::TestSandbox sandbox;
    const QString absolute = sandbox.root() + QStringLiteral("abs-target");
    // Holds the bytes the "absolute" case points to. A temporary would be gone before writeFixture
    // reads the name.
    const QByteArray absoluteName = absolute.toUtf8();
    const struct {
        const char* what;
        std::vector<FixtureEntry> entries;
    } cases[] = {
        { "parent", { { "good.txt", "g" }, { "../evil", "e" } } },
        { "absolute", { { "good.txt", "g" }, { absoluteName.constData(), "e" } } },
        { "windows parent", { { "good.txt", "g" }, { "a\\..\\..\\evil", "e" } } },
        { "drive", { { "C:\\evil", "e" } } },
        { "deep parent", { { "a/b/../../../evil", "e" } } },
        { "symlink", { { "link", QByteArray("../"), true }, { "link/evil", "e" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = sandbox.root() + QStringLiteral("hostile.zip");
        writeFixture(archive, c.entries);
        // The target lies one level down so that a climb shows up in t/: "../evil", "a\..\..\evil"
        // and "a/b/../../../evil" all resolve to t/evil. In the symlink case "link" leads to t/ as
        // well, so "link/evil" would land in the same place.
        const QString target = sandbox.root() + QStringLiteral("t/target");
        EXPECT_FALSE(UnzipToFolder(archive, target));
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // Seeing "target" alone in t/ also shows that the folder itself is created, though it
        // stays empty, when an archive is refused.
        EXPECT_EQ(QDir(sandbox.root() + QStringLiteral("t")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({ "target" }));
        EXPECT_FALSE(QFileInfo::exists(sandbox.root() + QStringLiteral("evil")));
        EXPECT_FALSE(QFileInfo::exists(absolute));
        // The next case must start without leftovers, or a stray file would be blamed on the wrong
        // archive.
        QDir(sandbox.root() + QStringLiteral("t")).removeRecursively();
    }

    // A harmless climb that stays inside is fine.
    const QString archive = sandbox.root() + QStringLiteral("inside.zip");
    // Backslashes count as separators: "a\..\b.txt" goes into a, comes back out and ends as b.txt
    // in the target.
    writeFixture(archive, { { "a\\..\\b.txt", "b" } });
    EXPECT_TRUE(UnzipToFolder(archive, sandbox.root() + QStringLiteral("in")));
    EXPECT_EQ(testsupport::ReadFile(sandbox.root() + QStringLiteral("in/b.txt")), "b");
}

// An archive appended to a program is read where it lies, between the program's bytes and what follows it;
// a window that is not the archive, or runs past the file, and a hostile archive inside write nothing.
TEST(FolderZip, AnArchiveInsideAFileUnpacksFromWhereItLies)
{
    testsupport::TestSandbox sandbox;
    const QString archive = sandbox.root() + QStringLiteral("book.zip");
    writeFixture(archive, { { "index.html", "<p>book</p>" }, { "files/pages/p1.jpg", QByteArray(70000, 'j') } });
    const QByteArray zip = testsupport::ReadFile(archive);
    // The literal is split because a hex escape takes in as many hex digits as follow, and the E
    // of "ELF" is one. The program is 4 + 5000 = 5004 bytes long, which is the archive's offset in
    // the file.
    const QByteArray program = QByteArray("\x7F"
                                          "ELF")
        + QByteArray(5000, '\0');
    const QString file = sandbox.writeFile(QStringLiteral("book.exe"), program + zip + QByteArray("trailer", 7));

    ASSERT_TRUE(UnzipToFolder(file, program.size(), zip.size(), sandbox.root() + QStringLiteral("out")));
    EXPECT_EQ(testsupport::ReadFile(sandbox.root() + QStringLiteral("out/index.html")), "<p>book</p>");
    EXPECT_EQ(testsupport::ReadFile(sandbox.root() + QStringLiteral("out/files/pages/p1.jpg")), QByteArray(70000, 'j'));

    writeFixture(archive, { { "good.txt", "g" }, { "../evil", "e" } });
    const QByteArray hostile = testsupport::ReadFile(archive);
    const QString hostileFile = sandbox.writeFile(QStringLiteral("hostile.exe"), program + hostile);
    // The window at offset 0 ends 5004 bytes before the archive does. Cutting 10 bytes leaves only
    // 12 of the 22-byte end record. Adding 100 runs 93 bytes past the file, since just the 7 bytes
    // of the trailer follow the archive.
    const struct {
        const char* what;
        QString file;
        qint64 offset, length;
    } refused[] = {
        { "window before the archive", file, 0, zip.size() },
        { "window cutting its end", file, program.size(), zip.size() - 10 },
        { "window past the file", file, program.size(), zip.size() + 100 },
        { "no window", file, program.size(), 0 },
        { "hostile entry", hostileFile, program.size(), hostile.size() },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const QString target = sandbox.root() + QStringLiteral("t/target");
        EXPECT_FALSE(UnzipToFolder(c.file, c.offset, c.length, target));
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // "../evil" from t/target would land here, one level above the target.
        EXPECT_FALSE(QFileInfo::exists(sandbox.root() + QStringLiteral("t/evil")));
        QDir(sandbox.root() + QStringLiteral("t")).removeRecursively();
    }
}

// Both links lead to outside/x.txt, one through a linked folder and one as a linked file. Entry
// names alone look harmless here, so the unpacker has to examine what already exists in the
// target.
TEST(FolderZip, UnzipNeverWritesThroughALinkInTheTarget)
{
    testsupport::TestSandbox sandbox;
    const QString outside = sandbox.writeFile(QStringLiteral("outside/x.txt"), "keep");
    QDir().mkpath(sandbox.root() + QStringLiteral("target"));
    ASSERT_TRUE(QFile::link(sandbox.root() + QStringLiteral("outside"), sandbox.root() + QStringLiteral("target/sub")));
    ASSERT_TRUE(QFile::link(outside, sandbox.root() + QStringLiteral("target/file.txt")));
    const QString archive = sandbox.root() + QStringLiteral("a.zip");
    for (const char* name : { "sub/x.txt", "file.txt" }) {
        SCOPED_TRACE(name);
        writeFixture(archive, { { name, "evil" } });
        EXPECT_FALSE(UnzipToFolder(archive, sandbox.root() + QStringLiteral("target")));
        EXPECT_EQ(testsupport::ReadFile(outside), "keep");
    }
}

TEST(FolderZip, UnpackedSizeIsBounded)
{
    testsupport::TestSandbox sandbox;
    // 1 << 20 is 1048576 zero bytes, which deflate packs into well under the 16384 checked below.
    // The bounds apply to the unpacked size: 1000 is too small for it, 2 << 20 (2097152) is
    // enough.
    sandbox.writeFile(QStringLiteral("f/zeros.bin"), QByteArray(1 << 20, '\0'));
    const QString archive = sandbox.root() + QStringLiteral("bomb.zip");
    ASSERT_TRUE(ZipFolder(1, sandbox.root() + QStringLiteral("f"), archive, 9));
    EXPECT_LT(QFileInfo(archive).size(), 1 << 14);
    EXPECT_FALSE(UnzipToFolder(archive, sandbox.root() + QStringLiteral("small"), 1000));
    EXPECT_TRUE(UnzipToFolder(archive, sandbox.root() + QStringLiteral("big"), 2 << 20));
    EXPECT_FALSE(
        UnzipToFolder(sandbox.writeFile(QStringLiteral("bad.zip"), "PK no"), sandbox.root() + QStringLiteral("x")));
}

namespace {

// One deflated "x" whose headers declare `size` bytes (zip64 sizes), written field by field as a crafted
// file would be.
QByteArray archiveDeclaring(quint64 size)
{
    QByteArray out;
    // (value, bytes) pairs, little-endian
    const auto put = [&out](std::initializer_list<std::pair<quint64, int>> fields) {
        for (const auto& [value, bytes] : fields) {
            // Lowest byte first: 0x5021 in 2 bytes is written as 21 50.
            for (int i = 0; i < bytes; ++i)
                out += char((value >> (8 * i)) & 0xFF);
        }
    };
    const QByteArray name = "big.bin";
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end.
    const QByteArray data("\xab\x00\x00", 3); // "x", deflated
    // version 4.5, no flags, deflated, a date, the CRC of "x", both sizes in the zip64 field
    const std::initializer_list<std::pair<quint64, int>> fields = { { 45, 2 }, { 0, 2 }, { 8, 2 }, { 0, 2 },
        { 0x5021, 2 }, { 0x8cdc1683, 4 }, { 0xFFFFFFFF, 4 }, { 0xFFFFFFFF, 4 }, { name.size(), 2 }, { 20, 2 } };
    // Tag 1, a payload length of 16, then the unpacked and packed sizes: 2 + 2 + 8 + 8 = 20 bytes,
    // the extra length stated in `fields`. The 0xFFFFFFFF values there send a reader to this field
    // for the real sizes.
    const std::initializer_list<std::pair<quint64, int>> zip64
        = { { 1, 2 }, { 16, 2 }, { size, 8 }, { quint64(data.size()), 8 } };
    out += "PK\x03\x04";
    put(fields);
    out += name;
    put(zip64);
    out += data;
    const qsizetype central = out.size();
    out += "PK\x01\x02";
    // The high byte 3 names Unix as the host, so the upper half of the external attributes further
    // down is read as a mode.
    put({ { (3 << 8) | 45, 2 } });
    put(fields);
    // Comment length, disk number and internal attributes are 0. Then come the mode of a regular
    // 0644 file and the local header's offset, 0 because that header opens the file.
    put({ { 0, 2 }, { 0, 2 }, { 0, 2 }, { quint64(0100644) << 16, 4 }, { 0, 4 } });
    out += name;
    put(zip64);
    const qsizetype end = out.size();
    out += "PK\x05\x06";
    // The first 4 zero bytes cover two 2-byte disk numbers. One entry on this disk and one in
    // total follow, then the directory's size and offset and an empty comment.
    put({ { 0, 4 }, { 1, 2 }, { 1, 2 }, { quint64(end - central), 4 }, { quint64(central), 4 }, { 0, 2 } });
    return out;
}

} // namespace

// Free space is checked against the declared sizes before anything is written, whatever bound the caller gives.
TEST(FolderZip, AnArchiveDeclaringMoreThanTheFreeSpaceWritesNothing)
{
    testsupport::TestSandbox sandbox;
    const QString target = sandbox.root() + QStringLiteral("target");
    ASSERT_TRUE(QDir().mkpath(target));
    const qint64 free = FreeSpaceAt(target);
    ASSERT_GT(free, 0);
    // The margin of 1 GiB over the free space keeps the result steady when other programs free
    // some disk space meanwhile.
    const QString archive = sandbox.writeFile(QStringLiteral("huge.zip"), archiveDeclaring(quint64(free) + (1u << 30)));
    // Shows that the crafted headers are read as intended, so the refusal below is due to the size
    // and not to a broken archive.
    ASSERT_EQ(ZipArchive::openForReading(archive, nullptr)->entry(0).size, free + (1 << 30));
    UnzipFailure failure = UnzipFailure::None;
    // With the largest possible bound from the caller, only the check against free space is left
    // to refuse.
    EXPECT_FALSE(UnzipToFolder(archive, target, std::numeric_limits<qint64>::max(), &failure));
    EXPECT_EQ(failure, UnzipFailure::NoSpace);
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // Under the caller's bound it is too large; a declared size past what qint64 holds does not wrap round.
    for (const quint64 size : { quint64(free) + (1u << 30), ~quint64(0) }) {
        SCOPED_TRACE(size);
        // Rewrites the file that `archive` names. ~quint64(0) would turn into -1 as a qint64 and
        // slip under the bound of 1 << 20 if it were converted unchecked.
        sandbox.writeFile(QStringLiteral("huge.zip"), archiveDeclaring(size));
        EXPECT_FALSE(UnzipToFolder(archive, target, 1 << 20, &failure));
        EXPECT_EQ(failure, UnzipFailure::TooLarge);
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// Publishing unpacks the program folder's mobile viewer over an existing mobile/ folder.
TEST(FolderZip, TheMobileViewerArchiveUnpacksOverAMobileFolder)
{
    testsupport::TestSandbox sandbox;
    // This old content must be gone afterwards: the last check looks for "<pages ", which "old"
    // does not contain.
    sandbox.writeFile(QStringLiteral("book/mobile/data/pages.xml"), "old");
    const QString mobile = sandbox.root() + QStringLiteral("book/mobile/");
    ASSERT_TRUE(UnzipToFolder(GetMobileArchivePath(), mobile));
    for (const char* name : { "index.html", "mobile.js", "mobile.css", "data/pages.xml", "data/sounds.xml",
             "content/images/menuBackground.png" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(QFileInfo(mobile + QLatin1String(name)).isFile());
    }
    EXPECT_TRUE(testsupport::ReadFile(mobile + QStringLiteral("data/pages.xml")).contains("<pages "));
}
