/*
 * Decides which media addresses and files are accepted and how edited lists are judged, named and
 * stored. A check returns the name of a warning, and an empty string means accepted, so the tables
 * compare strings rather than flags. The file tests use a sandbox with real and fake media, and
 * the list tests write gallery and playlist files and read them back. Result codes come from
 * comparing the list given with the list returned.
 */
#include "pageeditor/dialogs/listresults.h"
#include "pageeditor/dialogs/mediachecks.h"

#include "support/testsandbox.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace pageeditor;

namespace {

TEST(MediaChecks, AddressEndingsMatchWholeTokens)
{
    struct Row {
        int kind;
        const char* address;
        bool accepted;
    };
    // The ending is what follows the last dot of the path, compared whole and in any case. The
    // query is cut off first, so "a.jpg?x=1" passes while "a.php?f=a.jpg" is judged as php. A name
    // without a dot, such as "jpg", has no ending at all.
    const Row rows[] = {
        { mkPicture, "https://h/a.jpeg", true },
        { mkPicture, "https://h/A.JPG", true },
        { mkPicture, "https://h/a.jpg?x=1", true },
        { mkPicture, "https://h/a.bmp", false },
        { mkPicture, "https://h/a.p", false }, // would pass as a part of "*.PNG"
        { mkPicture, "https://h/a.jp", false },
        { mkPicture, "https://h/a.php?f=a.jpg", false }, // the query is not the ending
        { mkPicture, "https://h/jpg", false },
        { mkVideo, "https://h/x.DV", true }, // the list's "*.DV*.M4V" is two endings
        { mkVideo, "https://h/x.M4V", true },
        { mkVideo, "https://h/x.webm", true },
        { mkVideo, "https://h/x.D", false },
        { mkMusic, "https://h/song.mp3", true },
        { mkMusic, "https://h/song.Flac", true },
        { mkGallery, "https://h/g.swf", false }, // galleries and movies take no address
        { mkSwf, "https://h/m.swf", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(CheckMediaValue(row.kind, true, QLatin1String(row.address)).isEmpty(), row.accepted);
    }
}

TEST(MediaChecks, OnlyWebAddressesAreOnline)
{
    struct Row {
        const char* text;
        bool online; // opens on "Online" in edit mode
        const char* warning; // as an address of a picture
    };
    const Row rows[] = {
        { "/home/u/a.jpg", false, "CONST_PE_ERROROL_IMG" },
        { "https://h/a.jpg", true, "" },
        { "http://h/a.jpg", true, "" },
        { "www.h/a.jpg", false, "CONST_PE_ERROROL_IMG" },
        { "javascript:alert(1)//a.jpg", false, "CONST_PE_ERROROL_IMG" },
        { "file:///etc/passwd.jpg", true, "CONST_PE_ERROROL_IMG" },
        { "https:///a.jpg", true, "CONST_PE_ERROROL_IMG" }, // no host
        { "   ", false, "CONST_PE_EMPTY_IMG" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(IsWebAddress(QLatin1String(row.text)), row.online);
        EXPECT_EQ(CheckMediaValue(mkPicture, true, QLatin1String(row.text)), QLatin1String(row.warning));
    }
}

TEST(MediaChecks, LocalFilesMustReadAsTheirKind)
{
    testsupport::TestSandbox sandbox;
    const QString picture = sandbox.root() + QStringLiteral("a.png");
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    const QString fakePicture = sandbox.writeFile(QStringLiteral("fake.png"), "not a picture");
    const QString fakeMovie = sandbox.writeFile(QStringLiteral("fake.swf"), "not a movie");
    // Three bytes are no playable track, yet the sound row accepts them, so music is not decoded
    // the way pictures are.
    const QString sound = sandbox.writeFile(QStringLiteral("s.mp3"), "ID3");
    struct Row {
        const char* what;
        int kind;
        QString path;
        const char* warning;
    };
    // The fakes have the right ending and the wrong content, so the ending alone does not admit a
    // picture or a movie. The folder exists on disk and is still refused, as it is no file.
    const Row rows[] = {
        { "picture", mkPicture, picture, "" },
        { "missing", mkPicture, sandbox.root() + QStringLiteral("none.png"), "CONST_PE_ERROR_IMG" },
        { "folder", mkPicture, sandbox.root(), "CONST_PE_ERROR_IMG" },
        { "png that is no picture", mkPicture, fakePicture, "CONST_PE_ERROR_IMG" },
        { "swf that is no movie", mkSwf, fakeMovie, "CONST_PE_ERROR_IMG" },
        { "sound", mkMusic, sound, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(CheckMediaValue(row.kind, false, row.path), QLatin1String(row.warning));
    }
}

TEST(MediaChecks, FiltersForTheFileDialogAndAnyCase)
{
    EXPECT_EQ(QtFileFilter(SwfFilter()), QLatin1String("SWF file (*.swf)"));
    // Only the start is compared, as further endings follow in the list. The patterns must be
    // separated by spaces inside the brackets, the form Qt's file dialog expects.
    EXPECT_TRUE(QtFileFilter(PictureFilter()).startsWith(QLatin1String("All (*.png *.gif *.jpg")));
    EXPECT_TRUE(MatchesFileFilter(PictureFilter(), QStringLiteral("/x/A.PNG")));
    EXPECT_TRUE(MatchesFileFilter(VideoFilter(), QStringLiteral("clip.F4V")));
    EXPECT_FALSE(MatchesFileFilter(PictureFilter(), QStringLiteral("/x/a.bmp")));
}

TEST(ListResults, ResultCodesCompareExactly)
{
    struct Row {
        const char* what;
        bool editMode;
        QStringList given;
        QStringList rows;
        int result;
    };
    // The comparison keeps case and order, because A.jpg and a.jpg can be two files. Outside edit
    // mode the same row still counts as changed, since adding is itself the change. An empty
    // result is unchanged even though the list given had a row.
    const Row rows[] = {
        { "unchanged edit", true, { "a.jpg", "b.jpg" }, { "a.jpg", "b.jpg" }, kResultUnchanged },
        { "case-only change", true, { "a.jpg" }, { "A.jpg" }, kResultChanged },
        { "reordered back", true, { "a.jpg", "b.jpg" }, { "a.jpg", "b.jpg" }, kResultUnchanged },
        { "reordered", true, { "a.jpg", "b.jpg" }, { "b.jpg", "a.jpg" }, kResultChanged },
        { "adding the same", false, { "a.jpg" }, { "a.jpg" }, kResultChanged },
        { "empty", true, { "a.jpg" }, {}, kResultUnchanged },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(EditResult(row.editMode, row.given, row.rows), row.result);
        // The form for single values is tried just on rows it can express: one value given, or
        // nothing returned. value(0) turns an empty list into an empty string, so the "empty" row
        // works there too.
        if (row.given.size() == 1 || row.rows.isEmpty())
            EXPECT_EQ(EditResult(row.editMode, row.given.value(0), row.rows.value(0)), row.result);
    }
}

TEST(ListResults, TrackNames)
{
    struct Row {
        const char* row;
        const char* name;
    };
    // An address loses everything from the first dot of its last part, so my.song.mp3 becomes
    // "my". A local path loses only the last ending and becomes "my.song". Dots in folder names,
    // as in a.b/track, do not count.
    const Row rows[] = {
        { "https://h/music/song.mp3", "song" },
        { "https://h/music/my.song.mp3", "my" },
        { "https://h/a.b/track", "track" },
        { "/home/u/Music/my.song.mp3", "my.song" },
        { "/home/u/Music/Tüne.ogg", "Tüne" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(MusicTrackName(QString::fromUtf8(row.row)), QString::fromUtf8(row.name));
    }
}

TEST(ListResults, ListFilesAreWrittenOnlyInsideTheWorkFolder)
{
    testsupport::TestSandbox sandbox;
    const QString work = sandbox.root() + QStringLiteral("work/");
    const QStringList rows { QStringLiteral("/p/a.jpg"), QStringLiteral("https://h/s.mp3") };
    EXPECT_FALSE(WriteGalleryFile(work, sandbox.root() + QStringLiteral("gal.xml"), rows));
    // This path begins with the work folder's text but leads out of it, so comparing the start of
    // the string is not enough to refuse it. It names the same file as the line above, and one
    // check for that file covers both attempts.
    EXPECT_FALSE(WriteGalleryFile(work, work + QStringLiteral("../gal.xml"), rows));
    EXPECT_FALSE(QFileInfo::exists(sandbox.root() + QStringLiteral("gal.xml")));

    // The test creates neither work/ nor files/, so the write has to make the folders itself.
    ASSERT_TRUE(WriteGalleryFile(work, work + QStringLiteral("files/gal.xml"), rows));
    QStringList read;
    ASSERT_TRUE(ReadGalleryFile(work + QStringLiteral("files/gal.xml"), read));
    EXPECT_EQ(read, rows);

    TPlaylistSettings settings { QStringLiteral("/e/snds/a/one.swf"), MiniSkinOf(QStringLiteral("/e/snds/a/one.swf")),
        true, 2, 0 };
    ASSERT_TRUE(WritePlaylistFile(work, work + QStringLiteral("files/music.xml"), rows, settings));
    const QByteArray xml = testsupport::ReadFile(work + QStringLiteral("files/music.xml"));
    EXPECT_TRUE(xml.contains("one_mini.swf")) << xml.constData();
    EXPECT_TRUE(xml.contains("name=\"s\"") || xml.contains("<name>s</name>")) << xml.constData();
    TPlaylistSettings back;
    // read still holds the rows of the gallery. That it equals them again, and not twice over,
    // shows that reading replaces the list instead of adding to it.
    ASSERT_TRUE(ReadPlaylistFile(work + QStringLiteral("files/music.xml"), read, back));
    EXPECT_EQ(read, rows);
    EXPECT_EQ(back.miniskin, QLatin1String("/e/snds/a/one_mini.swf"));
    EXPECT_TRUE(back.onlywhenactive);
    EXPECT_EQ(back.playmode, 2);

    // Lies inside the work folder, so the failure is due to the broken text and not to the place.
    const QString malformed = sandbox.writeFile(QStringLiteral("work/bad.xml"), "<TGallery><photo");
    EXPECT_FALSE(ReadGalleryFile(malformed, read));
    EXPECT_FALSE(ReadGalleryFile(work + QStringLiteral("missing.xml"), read));
}

} // namespace
