/*
 * Checks the joining of two blocks of bytes into one target file, followed by a four-byte length
 * of the second block. The joined file is expected to replace the target only on success, with no
 * temporary file left beside it either way. The tests cover both byte orders, a source that is
 * also the target, and failures that must leave the target's old content.
 */
#include "publish/fileappend.h"

#include "publish/publisherror.h"
#include "publishfixture.h"

#include <QFile>
#include <QFileInfo>

namespace publishtest {
namespace {

using testsupport::ReadFile;

class FileAppendTest : public PublishTest {
protected:
    QString write(const char* name, const QByteArray& bytes) { return m_sandbox.writeFile(QLatin1String(name), bytes); }
};

TEST_F(FileAppendTest, TrailersGiveTheLengthOfTheBlockBeforeThem)
{
    struct Row {
        const char* what;
        QByteArray head, tail;
        bool bigEndian;
        QByteArray end;
    };
    // The byte arrays are given explicit sizes because they contain zero bytes, at which a plain
    // string literal would be cut off. The trailer counts the tail alone: 5 for "bbbbb", whatever
    // the head's length.
    const Row rows[] = {
        { "big-endian", QByteArray(10, 'a'), QByteArray(5, 'b'), true, QByteArray("bbbbb\0\0\0\x05", 9) },
        { "little-endian", QByteArray(10, 'a'), QByteArray(5, 'b'), false, QByteArray("bbbbb\x05\0\0\0", 9) },
        { "empty tail", QByteArray(10, 'a'), QByteArray(), true, QByteArray("a\0\0\0\0", 5) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The old content has 38 bytes and the results have 19 or 14, so remains of it would show
        // in the size check.
        const QString target = write("out/book.swf", "an earlier, longer file to be replaced");
        publish::AppendFilesWithTrailer(write("head", row.head), write("tail", row.tail), target, row.bigEndian);
        const QByteArray written = ReadFile(target);
        EXPECT_EQ(written.size(), row.head.size() + row.tail.size() + 4);
        EXPECT_TRUE(written.startsWith(row.head));
        EXPECT_TRUE(written.endsWith(row.end));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/book_tmp.swf"))));
    }
    EXPECT_EQ(publish::TempFileOf(QStringLiteral("/a/book.exe")), QStringLiteral("/a/book_tmp.exe"));
    EXPECT_EQ(publish::SwapBytes32(0x01020304u), 0x04030201u);
}

TEST_F(FileAppendTest, TheHeadMayBeTheTargetAndAStaleTempFileIsIgnored)
{
    const QString target = write("book.exe", "PLAYER");
    // Longer than the 13 bytes of the result, so stale bytes would be noticed if the temporary
    // file were not emptied first.
    write("book_tmp.exe", "stale bytes of an earlier run");
    publish::AppendFilesWithTrailer(target, write("icon", "ICO"), target, false);
    EXPECT_EQ(ReadFile(target), QByteArray("PLAYERICO\x03\0\0\0", 13));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("book_tmp.exe"))));

    const QString text = write("text.bin", QByteArray(100, 'x'));
    // The string's trailer is little-endian: 100 bytes, 4 of text and 4 of length make 108.
    publish::AppendStringToFile(text, "Book", text);
    const QByteArray written = ReadFile(text);
    EXPECT_EQ(written.size(), 108);
    EXPECT_TRUE(written.endsWith(QByteArray("Book\x04\0\0\0", 8)));
}

TEST_F(FileAppendTest, AFailureLeavesTheTargetAndNoTempFile)
{
    const QString target = write("book.swf", "the earlier book");
    const QString head = write("head", "HEAD");
    const QString huge = path(QStringLiteral("huge"));
    {
        QFile sparse(huge);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        // One more than a 32-bit length can hold: 2^32 would wrap to 0 in the trailer, so such a
        // tail must be refused.
        ASSERT_TRUE(sparse.resize(qint64(1) << 32)); // 4 GiB, sparse
    }
    struct Row {
        const char* what;
        QString head, tail;
    };
    const Row rows[] = {
        { "missing head", path(QStringLiteral("none")), head },
        { "missing tail", head, path(QStringLiteral("none")) },
        { "tail of 4 GiB", head, huge },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_THROW(publish::AppendFilesWithTrailer(row.head, row.tail, target, true), publish::PublishError);
        EXPECT_EQ(ReadFile(target), "the earlier book");
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("book_tmp.swf"))));
    }
    EXPECT_THROW(publish::AppendStringToFile(path(QStringLiteral("none")), "x", target), publish::PublishError);
    EXPECT_EQ(ReadFile(target), "the earlier book");
}

} // namespace
} // namespace publishtest
