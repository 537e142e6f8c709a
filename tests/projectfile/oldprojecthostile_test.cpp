/*
 * Feeds hand-built old-format project files to TProjectOpener and checks what the open takes,
 * refuses and leaves on disk. An OldFileBuilder collects data blocks and then closes the file with
 * the book and settings XML; the bytes go to old.pw in a sandbox, Open reads them and ApplyTo
 * fills a TProject. A broken trailer, unusable book XML or a block reused past the cap has to end
 * in a PackageError, while a single bad block or reference is dropped and the open goes on. Each
 * test makes its sandbox before it asks for the work folder, and that order should be kept.
 */
#include "projectfile/oldprojectopener.h"
#include "projectfile/packageerror.h"

#include "core/book/imageelems.h"
#include "core/book/playlist.h"
#include "core/folderzip.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "projectfile/packagewriter.h"
#include "oldfilebuilder.h"
#include "projectfixture.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace projectfile {
namespace {

using namespace importtest;

// Ten ASCII characters, so the QString size equals the byte count. The trailer offsets in the
// cases below depend on that.
const QString Settings = QStringLiteral("<project/>");

// An empty argument yields exactly "<img />", space included. The video skin case further down
// searches for that text to replace it, so the two have to change together.
QString oneElementBook(const QString& elementAttributes)
{
    return QStringLiteral("<book><Chapters><chapter><Pages><page><elem><img %1/></elem></page></Pages></chapter>"
                          "</Chapters></book>")
        .arg(elementAttributes);
}

// Every file and folder under the root but outside the work folder.
QStringList treeOutside(const QString& root, const QString& work)
{
    QStringList found;
    // Hidden and System bring dot files and special files into the list. Without the
    // FollowSymlinks flag a link to a folder is listed as an entry but not walked.
    for (QDirIterator it(
             root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        // The work path ends in a slash and a listed folder does not, so one is added before
        // comparing. With a work folder /t/w/ the entry /t/w is left out, while /t/w2 stays in.
        if (!(path + u'/').startsWith(work))
            found << path;
    }
    // The iterator promises no order, and two listings are compared as whole lists later.
    found.sort();
    return found;
}

// One row of the table: how to build the file and what the open should make of it. A row without
// `written` expects the pages folder to stay empty.
struct HostileCase {
    const char* name;
    // The file's bytes; `root` is the sandbox, for names that point into it.
    std::function<QByteArray(const QString& root)> file;
    // True when the open must throw a PackageError; false when it must finish without the bad
    // part.
    bool fails;
    const char* written = nullptr; // a file the open writes in the work folder despite the hostile part
};

// Builds a file whose book XML refers to data blocks. The callback adds its blocks and writes the
// matching attributes in one go.
QByteArray blockCase(const QString& root, const std::function<QString(OldFileBuilder&, const QString&)>& book)
{
    OldFileBuilder builder;
    // The callback has to run before finish(), because the blocks lie ahead of the XML and their
    // positions must be known when the text is written.
    const QString text = book(builder, root);
    return builder.finish(text, Settings);
}

// Overwrites one four-byte little-endian length near the end of the file. `fromEnd` counts from
// the end of the file to the first byte of the field; four bytes replace four, so the size stays
// the same. The bytes come in by value, which leaves Plain as it was for the other rows.
QByteArray withTrailer(QByteArray bytes, qint64 fromEnd, quint32 value)
{
    bytes.replace(bytes.size() - fromEnd, 4, OldFileBuilder::le32(value));
    return bytes;
}

// Builds a book whose flags block is a zip with the given entries. The scratch archive lies in the
// sandbox root, so it must be made before the listing that the test compares with.
QByteArray flagCase(const QString& root, const std::vector<ZipEntry>& entries)
{
    OldFileBuilder builder;
    const auto flags = builder.add(ZipBytes(root + QStringLiteral("scratch.zip"), entries));
    return builder.finish(
        QStringLiteral("<book %1><Chapters/></book>").arg(flags.attributes(QStringLiteral("flag_"))), Settings);
}

// Built during static initialisation, which follows the order of definition within a file, so it
// has to stay below Settings.
const QByteArray Plain = OldFileBuilder().finish(oneElementBook(QString()), Settings);

TEST(OldProjectHostile, DamagedOrHostileFilesFailCleanlyOrLoseTheirBadBlock)
{
    // The file ends with the book length, the settings text and the settings length. The settings
    // length thus starts 4 bytes from the end and the book length 4 + 10 + 4 = 18. Cutting 10
    // bytes removes the last length and six settings characters, so "<pro" stands where the length
    // was. The value 0xFFFFFFFF is -1 when read as a signed 32-bit number, and adding 4 to it in
    // 32 bits wraps to 3.
    const std::vector<HostileCase> cases {
        { "truncated", [](const QString&) { return Plain.left(Plain.size() - 10); }, true },
        { "settings length beyond the file",
            [](const QString&) { return withTrailer(Plain, 4, quint32(Plain.size())); }, true },
        { "book length beyond the file",
            [](const QString&) { return withTrailer(Plain, 4 + Settings.size() + 4, quint32(Plain.size())); }, true },
        { "a length of 4 GiB", [](const QString&) { return withTrailer(Plain, 4, 0xFFFFFFFFu); }, true },
        { "book not XML", [](const QString&) { return OldFileBuilder().finish(QStringLiteral("<book"), Settings); },
            true },
        { "attribute that does not fit",
            [](const QString&) {
                // This is well-formed XML, unlike the row before, so the refusal has to come from
                // reading the number.
                return OldFileBuilder().finish(QStringLiteral("<book pagewidth=\"abc\"/>"), Settings);
            },
            true },
        { "block position 0",
            [](const QString& root) {
                // A block keeps its four-byte length just before the position given, so position 0
                // leaves no room for one.
                return blockCase(root, [](OldFileBuilder& b, const QString&) {
                    b.add("data");
                    return oneElementBook(QStringLiteral("src=\"a.jpg\" pos_=\"0\" size_=\"8\""));
                });
            },
            false },
        { "block beyond the file",
            [](const QString& root) {
                return blockCase(root, [](OldFileBuilder&, const QString&) {
                    return oneElementBook(QStringLiteral("src=\"a.jpg\" pos_=\"99999\" size_=\"8\""));
                });
            },
            false },
        { "block inside the XML blocks",
            [](const QString& root) {
                // The added block takes up just the first few bytes, so position 40 falls in the
                // book text, where four characters would be read as a length.
                return blockCase(root, [](OldFileBuilder& b, const QString&) {
                    b.add("data");
                    return oneElementBook(QStringLiteral("src=\"a.jpg\" pos_=\"40\" size_=\"8\""));
                });
            },
            false },
        { "size below 4",
            [](const QString& root) {
                return blockCase(root, [](OldFileBuilder& b, const QString&) {
                    // The size counts the four length bytes, so 3 is less than even an empty block
                    // needs and 3 - 4 would be negative. The position is a real one, which leaves
                    // the size as the sole fault.
                    const auto block = b.add("data");
                    return oneElementBook(QStringLiteral("src=\"a.jpg\" pos_=\"%1\" size_=\"3\"").arg(block.pos));
                });
            },
            false },
        { "length field lying about the size",
            [](const QString& root) {
                return blockCase(root, [](OldFileBuilder& b, const QString&) {
                    // Three filler bytes and the four-byte length end at offset 7, hence pos_ 7.
                    // The length says 1000 and size_ says 1000 + 4 = 1004, so the two agree with
                    // each other and the end of the file is what contradicts them.
                    b.raw("abc" + OldFileBuilder::le32(1000));
                    return oneElementBook(QStringLiteral("src=\"a.jpg\" pos_=\"7\" size_=\"1004\""));
                });
            },
            false },
        { "length field of 4 GiB",
            [](const QString& root) {
                return blockCase(root, [](OldFileBuilder& b, const QString&) {
                    // The chapter gives no size_, so there is nothing but the length field to say
                    // how long the block is.
                    b.raw("abc" + OldFileBuilder::le32(0xFFFFFFFFu));
                    return QStringLiteral("<book><Chapters><chapter bgsound=\"m.mp3\" pos_=\"7\"/></Chapters></book>");
                });
            },
            false },
        { "flags climbing out",
            [](const QString& root) {
                return flagCase(root, { { "../../x", "evil" } });
            },
            false },
        { "flags absolute",
            [](const QString& root) {
                static QByteArray name;
                // The entry gets a pointer into this array, so the array must outlive the flagCase
                // call.
                name = (root + QStringLiteral("x")).toUtf8();
                return flagCase(root, { { name.constData(), "evil" } });
            },
            false },
        { "flags through a link",
            [](const QString& root) {
                // The link comes first in the archive, so that by the time lnk/x is unpacked its
                // folder could already lead two levels up.
                return flagCase(root, { { "lnk", "../../", true }, { "lnk/x", "evil" } });
            },
            false },
        { "name climbing out",
            [](const QString& root) {
                return blockCase(root, [](OldFileBuilder& b, const QString&) {
                    // The name is cut to its last part, so ..\..\x is stored as x in the usual
                    // folder. The block itself is good, which is why this row expects the content
                    // "kept".
                    return oneElementBook(QStringLiteral("src=\"..\\..\\x\" %1").arg(b.add("kept").attributes()));
                });
            },
            false, "files/pages/en/low/x" },
        { "empty name",
            [](const QString& root) {
                return blockCase(root, [](OldFileBuilder& b, const QString&) {
                    return oneElementBook(QStringLiteral("src=\"\" %1").arg(b.add("lost").attributes()));
                });
            },
            false },
        { "dot name",
            [](const QString& root) {
                return blockCase(root, [](OldFileBuilder& b, const QString&) {
                    // The last part of this path is a single dot, which names the folder itself
                    // and not a file in it.
                    return oneElementBook(QStringLiteral("src=\"C:\\old\\.\" %1").arg(b.add("lost").attributes()));
                });
            },
            false },
        { "bad mobile picture",
            [](const QString& root) {
                return blockCase(root, [](OldFileBuilder& b, const QString&) {
                    // The block is well placed and correctly sized; its bytes just do not form an
                    // image.
                    const auto bad = b.add("no picture");
                    return QStringLiteral("<book><Chapters><chapter><Pages><page %1/></Pages></chapter></Chapters>"
                                          "</book>")
                        .arg(bad.attributes(QStringLiteral("mobilefile2")));
                });
            },
            false },
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestSandbox sandbox;
        const QString work = core::GetWorkFolder(true);
        // The file is built here, and that may put scratch.zip in the sandbox root. The listing on
        // the next statement must come after it, or the test's own files would count as escaped
        // ones.
        const QString path = sandbox.writeFile(QStringLiteral("old.pw"), c.file(sandbox.root()));
        const QStringList before = treeOutside(sandbox.root(), work);
        RecordingSink sink;
        core::TProject project;
        TProjectOpener opener(project, work, sink);
        bool failed = false;
        // Both steps sit in the try because a bad file may be refused in either.
        try {
            opener.Open(path);
            opener.ApplyTo();
        } catch (const PackageError& error) {
            failed = true;
            EXPECT_EQ(error.key(), "LANG_OPEN_DAMAGED");
        }
        EXPECT_EQ(failed, c.fails);
        // Checked for refused files too, since a failed open must not leave anything outside
        // either.
        EXPECT_EQ(treeOutside(sandbox.root(), work), before);
        // Only a block named so that it stays inside its folder reaches the pages folder.
        const QStringList pageFiles = QDir(work + QStringLiteral("files/pages/en/low/")).entryList(QDir::Files);
        if (c.written) {
            EXPECT_EQ(testsupport::ReadFile(work + QLatin1String(c.written)), "kept");
        } else {
            EXPECT_EQ(pageFiles, QStringList());
        }
        // This pages/ lies directly in the work folder, apart from files/pages/ above, and has to
        // stay empty in all rows.
        EXPECT_EQ(
            QDir(work + QStringLiteral("pages/")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}

// The crafted file kept as tests/projectfile/data/fuzz/oldproject/repeated-block.pw: 200 pages whose page
// texts are all one 16 KB block, which would write 3.2 MB from a file of 30 KB.
QByteArray repeatedBlockFile()
{
    OldFileBuilder builder;
    const auto block = builder.add(QByteArray(16 * 1024, 'x'));
    QString pages;
    // The names run from p0.txt to p199.txt, so no page would overwrite another's text and the
    // total would grow by 16 KB per page.
    for (int i = 0; i < 200; ++i)
        pages += QStringLiteral("<page searchtxt=\"p%1.txt\" %2/>")
                     .arg(i)
                     .arg(block.attributes(QStringLiteral("search_")));
    return builder.finish(
        QStringLiteral("<book><Chapters><chapter><Pages>%1</Pages></chapter></Chapters></book>").arg(pages), Settings);
}

TEST(OldProjectHostile, ABlockUsedOverAndOverIsRefusedWithinTheCapAndLeavesNothing)
{
    testsupport::TestSandbox sandbox;
    const QString work = core::GetWorkFolder(true);
    const QByteArray bytes = repeatedBlockFile();
    // A change to the builder's layout or to the recipe breaks this comparison until the kept file
    // is made anew. It does not stop the test, which goes on with the freshly built bytes.
    EXPECT_EQ(testsupport::ReadFile(QStringLiteral(PAGEWING_PROJECTFILE_TEST_DATA "fuzz/oldproject/repeated-block.pw")),
        bytes)
        << "the kept input and its recipe differ";
    const QString path = sandbox.writeFile(QStringLiteral("old.pw"), bytes);
    RecordingSink sink;
    core::TProject project;
    TProjectOpener opener(project, work, sink);
    // Outside the try on purpose: reading this file must succeed, and the refusal is expected from
    // ApplyTo, where the repeated use adds up.
    opener.Open(path);
    try {
        opener.ApplyTo();
        ADD_FAILURE() << "the file was taken";
    } catch (const PackageError& error) {
        EXPECT_EQ(error.key(), "LANG_OPEN_DAMAGED");
    }
    // What stays is the two XML files the open wrote first (the project is closed after a failure).
    QStringList left;
    // Just files are listed, relative to the work folder, so empty folders may remain but not even
    // p0.txt may.
    for (QDirIterator it(work, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        left << it.next().mid(work.size());
    left.sort();
    EXPECT_EQ(left, QStringList({ "files/other/bookcase.xml", "files/other/project.xml" }));
}

TEST(OldProjectHostile, ReferencesKeptAsTextStayInsideTheWorkFolder)
{
    testsupport::TestSandbox sandbox;
    const QString work = core::GetWorkFolder(true);
    const QString path = sandbox.writeFile(QStringLiteral("old.pw"),
        OldFileBuilder().finish(
            QStringLiteral("<book><Chapters><chapter bgsound=\"/etc/passwd\"><Pages>"
                           "<page print=\"..\\..\\secret\"><elem><img src=\"/home/someone/picture.jpg\"/></elem></page>"
                           "<page print=\"print\\p2.pdf\"><elem><img src=\"files\\pages\\en\\low\\p2.jpg\"/></elem>"
                           "</page></Pages></chapter></Chapters></book>"),
            QStringLiteral("<project><background><usefile>True</usefile><filename>C:\\secret.jpg</filename>"
                           "</background></project>")));
    RecordingSink sink;
    core::TProject project;
    TProjectOpener opener(project, work, sink);
    opener.Open(path);
    opener.ApplyTo();
    // The print paths are read from the old book tree, while the pictures are read from the
    // converted project below.
    const auto& pages = *opener.Book().List(QStringLiteral("Chapters"))->front()->List(QStringLiteral("Pages"));
    EXPECT_EQ(pages[0]->Str(QStringLiteral("print")), QString());
    EXPECT_EQ(pages[1]->Str(QStringLiteral("print")), work + "files/print/p2.pdf");
    EXPECT_EQ(project.Backgd()->ImagePath(), QString());
    EXPECT_EQ(project.Playlist()->Count(), 0);
    // Two pages fit into the first chapter, which is why both are found under index 0.
    const core::Tchapter* chapter = project.book()->GetChapter(0);
    EXPECT_EQ(dynamic_cast<core::Timg*>(chapter->GetPage(0)->GetElement(0))->GetSrc(0)->nodevalue(), QString());
    EXPECT_EQ(dynamic_cast<core::Timg*>(chapter->GetPage(1)->GetElement(0))->GetSrc(0)->nodevalue(),
        work + "files/pages/en/low/p2.jpg");
    // The order is part of the expectation: chapter music, then the page with its print file
    // before its picture, then the background from the settings. Pages count from 1 here, though
    // the lists count from 0.
    EXPECT_EQ(opener.RefusedReferences().join(QStringLiteral(" | ")).toStdString(),
        "background music | page 1: print file | page 1: picture | background picture");
}

TEST(OldProjectHostile, AReferenceThroughALinkInTheWorkFolderIsDropped)
{
    testsupport::TestSandbox sandbox;
    const QString work = core::GetWorkFolder(true);
    const QString secret = sandbox.writeFile(QStringLiteral("home/secret.jpg"), "SECRET");
    QDir().mkpath(work + QStringLiteral("files"));
    // The link's own path lies inside the work folder, so its text alone looks fine and the target
    // has to be resolved. Without the link the test would show nothing, hence the ASSERT.
    ASSERT_TRUE(QFile::link(secret, work + QStringLiteral("files/linked.jpg")));
    const QString path = sandbox.writeFile(QStringLiteral("old.pw"),
        OldFileBuilder().finish(oneElementBook(QStringLiteral("src=\"files\\linked.jpg\"")), Settings));
    RecordingSink sink;
    core::TProject project;
    TProjectOpener opener(project, work, sink);
    opener.Open(path);
    opener.ApplyTo();
    const core::Tchapter* chapter = project.book()->GetChapter(0);
    EXPECT_EQ(dynamic_cast<core::Timg*>(chapter->GetPage(0)->GetElement(0))->GetSrc(0)->nodevalue(), QString());
    // The file name itself would have been accepted even if nothing were there, as p2.jpg is in
    // the test above, so this refusal comes from where the link leads.
    EXPECT_EQ(opener.RefusedReferences(), QStringList({ "page 1: picture" }));
}

// Old-project fields that name a file outside, each in a project of its own: the open drops the reference and
// says so, and neither the work folder nor the next save holds a byte of the file.
struct OldReferenceCase {
    const char* name;
    // The book XML; `climb` leads from the work folder to the secret, `secret` is its absolute path.
    std::function<QString(OldFileBuilder&, const QString& root, const QString& climb, const QString& secret)> book;
    // The single entry expected in RefusedReferences(); it names the element, not the attribute at
    // fault.
    const char* refused;
};

TEST(OldProjectHostile, FilesOutsideNamedByAnyOldFieldStayOutOfTheWorkFolderAndTheSave)
{
    const OldReferenceCase cases[] = {
        { "video skin",
            [](OldFileBuilder&, const QString&, const QString&, const QString& secret) {
                // The video's own source is a web address and the outside path sits in gui, so the
                // secondary attribute must be examined as well.
                return oneElementBook(QString()).replace(QStringLiteral("<img />"),
                    QStringLiteral("<vid src=\"http://example.com/a.flv\" gui=\"%1\"/>").arg(secret));
            },
            "page 1: video" },
        { "tracks of an embedded playlist",
            [](OldFileBuilder& builder, const QString& root, const QString&, const QString& secret) {
                core::Tplaylist list;
                // The outside path goes in twice, as track and as skin, and both lie inside the
                // embedded block. The book XML does not show them, so the playlist has to be
                // examined after unpacking; one entry covers both.
                list.AddMusic()->Setsrc(secret);
                list.Setskin(secret);
                list.SaveToFile(root + QStringLiteral("list.xml"));
                const auto block = builder.add(testsupport::ReadFile(root + QStringLiteral("list.xml")));
                return QStringLiteral("<book><Chapters><chapter><Pages><page><elem><snd src=\"C:\\old\\list.xml\" %1/>"
                                      "</elem></page></Pages></chapter></Chapters></book>")
                    .arg(block.attributes());
            },
            "page 1: sound" },
        { "an address-like folder the flags archive makes",
            [](OldFileBuilder& builder, const QString& root, const QString& climb, const QString&) {
                // The archive entry brings in a folder called "web:", so text that looks like an
                // address can also work as a path on disk. Read from the work folder, the two
                // steps up in the book's src undo web: and pages, and `climb` then leads on to the
                // file.
                const auto flags
                    = builder.add(ZipBytes(root + QStringLiteral("scratch.zip"), { { "web:/en.png", "flag" } }));
                return QStringLiteral(
                    "<book %1><Chapters><chapter><Pages><page><elem><img src=\"pages/web://../../%2\"/>"
                    "</elem></page></Pages></chapter></Chapters></book>")
                    .arg(flags.attributes(QStringLiteral("flag_")), climb);
            },
            "page 1: picture" },
    };
    for (const OldReferenceCase& row : cases) {
        SCOPED_TRACE(row.name);
        testsupport::TestSandbox sandbox;
        // Gives each row a work folder of its own, so that files from the row before cannot affect
        // the scan.
        core::ResetWorkFolder();
        const QString work = core::GetWorkFolder(true);
        const QString secret = sandbox.writeFile(QStringLiteral("home/secret.swf"), "OLD-OUTSIDE-SECRET");
        OldFileBuilder builder;
        // The relative path is, for example, ../home/secret.swf when the work folder lies directly
        // in the sandbox root.
        const QString book = row.book(builder, sandbox.root(), QDir(work).relativeFilePath(secret), secret);
        const QString path = sandbox.writeFile(QStringLiteral("old.pw"), builder.finish(book, Settings));
        RecordingSink sink;
        core::TProject project;
        TProjectOpener opener(project, work, sink);
        opener.Open(path);
        opener.ApplyTo();
        EXPECT_EQ(opener.RefusedReferences(), QStringList({ QLatin1String(row.refused) }));
        // The file's name contains "secret" and its content is in capitals, so this looks for the
        // path and the scan below looks for copied bytes.
        EXPECT_FALSE(project.GetXml().contains(QStringLiteral("secret")));

        const QString saved = sandbox.root() + QStringLiteral("saved/again.pw");
        // The project name is the path WritePackage writes to, so it is set first. It lies outside
        // the work folder, which keeps the save out of that half of the scan.
        project.SetProjectName(saved);
        PackageWriter(project, work, sink).WritePackage();
        // If unpacking failed, the scan would find nothing and pass, so the test stops here
        // instead.
        ASSERT_TRUE(core::UnzipToFolder(saved, sandbox.root() + QStringLiteral("saved/unpacked/")));
        for (const QString& folder : { work, sandbox.root() + QStringLiteral("saved/unpacked/") }) {
            for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
                const QString file = it.next();
                EXPECT_FALSE(testsupport::ReadFile(file).contains("OLD-OUTSIDE-SECRET")) << file.toStdString();
            }
        }
    }
}

} // namespace
} // namespace projectfile
