/*
 * Builds one package of the old format in memory. Each resource first goes to the builder as a
 * block, and the handle that comes back supplies the text that ties an XML element to its bytes.
 * All blocks therefore have to exist before the settings and the book are put together, and the
 * builder joins everything last. Resources with a known place are also listed in the sample, so
 * that a test can look up the bytes expected there.
 */
#include "oldfilebuilder.h"

namespace importtest {

SampleOldProject BuildSampleOldProject(const QString& scratch)
{
    SampleOldProject sample;
    OldFileBuilder b;
    // An empty place puts the bytes into the package but leaves them out of sample.resources, as
    // for the toc, the flags and the mobile picture.
    auto block = [&](const QString& place, const QByteArray& data) {
        if (!place.isEmpty())
            sample.resources.emplace_back(place, data);
        return b.add(data);
    };
    const auto bg = block(QStringLiteral("files/elements/bg.jpg"), JpegBytes(8, 8));
    const auto buttons = block(QStringLiteral("pages/btn_info.ini"), "[buttons]\r\nhome=1\r\n");
    const auto logo = block(QStringLiteral("files/elements/logo.jpg"), JpegBytes(6, 6));
    const auto search = block(QStringLiteral("files/search_index/search.idx"), "index bytes");
    const auto toc
        = block(QString(), "<toc><item value=\"One\" page=\"1\"><item value=\"Two\" page=\"3\"/></item></toc>");
    const auto music = block(QStringLiteral("files/elements/bg.mp3"), "ID3 music");
    // One flag lies at the root of the archive and the other in a subfolder, so both layouts
    // occur.
    const auto flags = block(QString(), ZipBytes(scratch, { { "de.png", "flag de" }, { "flags/en.png", "flag en" } }));
    const auto picture = block(QStringLiteral("files/pages/en/low/p1.jpg"), JpegBytes(40, 30));
    // Belongs to the same page as the 40 by 30 picture above; the different size tells the two
    // apart.
    const auto mobile = block(QString(), JpegBytes(400, 300));
    const auto gif = block(QStringLiteral("files/pages/en/low/anim.GIF"), "GIF89a bytes");
    const auto video = block(QStringLiteral("files/pages/en/low/clip.mp4"), "video bytes");
    const auto preview = block(QStringLiteral("files/pages/en/low/clip.jpg"), JpegBytes(32, 24));
    const auto sound = block(QStringLiteral("files/pages/en/low/ding.mp3"), "sound bytes");
    // Pages are counted across chapters: the first chapter has four, so this text hangs on the
    // first page of the second, page five, and the PDF below on page six.
    const auto text = block(QStringLiteral("files/pages/en/low/text5.txt"), "the text of page five");
    const auto download = block(QStringLiteral("files/pages/en/low/page_0005.pdf"), "%PDF-1.4 page six");

    // The markers take the block texts in the order of the arguments. The alpha is written with a
    // decimal comma here, while the book below uses points.
    const QString settings = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>"
        "<minimode>False</minimode><miniwidth>500</miniwidth><miniheight>350</miniheight>"
        "<usepassword>True</usepassword><password>secret</password><pwstart>3</pwstart><bgsound>True</bgsound>"
        "<background><usefile>True</usefile><usegradient>True</usegradient><gradienttype>linear</gradienttype>"
        "<color>1122867</color><color2>4473924</color2><filename>C:\\old\\bg.jpg</filename><filltype>Tile</filltype>"
        "<alpha>0,25</alpha>%1</background>"
        "<navbtn><download>True</download>%2</navbtn>"
        "<logo><usefile>True</usefile><filename>C:\\old\\logo.jpg</filename>%3</logo>"
        "<toc><filename>C:\\old\\toc.xml</filename>%4</toc></project>")
                                 .arg(bg.children(), buttons.children(), logo.children(), toc.children());
    // The first call of arg gets nine strings and fills the lowest markers, %1 to %9; the second
    // fills %10 and %11. It also scans the text the first call put in, which therefore must not
    // hold a percent sign followed by a digit.
    const QString book
        = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<book version=\"3.5.2\" title=\"Old Book\" lang=\"de,en\" ltr=\"false\" foldfx=\"0.75\" "
            "centercovers=\"false\" cornerhint=\"true\" pagesounds=\"false\" pagethickness=\"0.4\" "
            "reflection=\"true\" reflectionalpha=\"0.35\" spinecolor=\"255\" spinecurvature=\"-0.3\" "
            "startpage=\"2\" slidestart=\"true\" slidedelay=\"4.5\" sliderepeat=\"true\" "
            "download=\"http://example.org/book.pdf\" dragspeed=\"0.7\" dragarea=\"top\" pagewidth=\"400\" "
            "pageheight=\"300\" searchindex=\"C:\\old\\search.idx\" %1 %2>"
            "<bookmarks><bookmark title=\"Start\" page=\"1\" color=\"255\"/>"
            "<bookmark title=\"End\" page=\"6\" color=\"65280\"/></bookmarks><Chapters>"
            "<chapter bgsound=\"C:\\old\\music.mp3\" %3><Pages>"
            "<page %4><elem><img src=\"C:\\old\\p1.jpg\" width=\"400\" height=\"300\" %5/>"
            "<txt content=\"Visit\" linktype=\"url\" url=\"http://example.org\" left=\"10\" top=\"20\" "
            "width=\"100\" height=\"30\" bold=\"true\"/></elem></page>"
            "<page><elem><gif src=\"C:\\old\\anim.GIF\" width=\"200\" height=\"100\" %6/></elem></page>"
            "<page><elem><area left=\"5\" top=\"6\" width=\"50\" height=\"60\" bgcolor=\"16711680\" "
            "alpha=\"0.5\" linktype=\"page\" page=\"5\"/></elem></page>"
            "<page><elem><vid src=\"C:\\old\\clip.mp4\" preview=\"C:\\old\\clip.jpg\" width=\"320\" "
            "height=\"240\" autoplay=\"false\" %7 %8/></elem></page>"
            "</Pages></chapter><chapter><Pages>"
            "<page searchtxt=\"C:\\old\\text5.txt\" %9><elem><snd src=\"C:\\old\\ding.mp3\" %10/></elem></page>"
            "<page download=\"C:\\old\\page6.pdf\" %11><elem><txt content=\"Mail\" linktype=\"email\" "
            "email=\"a@example.org\"/></elem></page>"
            "</Pages></chapter></Chapters></book>")
              .arg(search.attributes(QStringLiteral("search_")), flags.attributes(QStringLiteral("flag_")),
                  music.attributes(), mobile.attributes(QStringLiteral("mobilefile2")), picture.attributes(),
                  gif.attributes(), video.attributes(), preview.attributes(QStringLiteral("pre_")),
                  text.attributes(QStringLiteral("search_")))
              .arg(sound.attributes(), download.attributes(QStringLiteral("download_")));
    // Both arguments are QStrings, so swapping them would still compile: the book comes first.
    sample.file = b.finish(book, settings);
    return sample;
}

} // namespace importtest
