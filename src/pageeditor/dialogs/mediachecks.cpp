/*
 * Holds the file filters and captions for each media kind and checks what the user enters against
 * them. CheckMediaValue is the entry point: it trims the text, then passes a local path to
 * CheckLocalFile or tests an address for its scheme, host and ending. The checks return a language
 * key to show, or an empty string when the value passes. Filters and ending lists are both broken
 * into upper-case "*.EXT" tokens, so the same matching serves file names and addresses.
 */
#include "pageeditor/dialogs/mediachecks.h"

#include "core/metafile.h"
#include "platform/swf/swfmovie.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>

namespace pageeditor {

QString PictureFilter()
{
    return QStringLiteral(
        "All|*.png;*.gif;*.jpg;*.jpeg;*.ico;*.emf;*.wmf|Portable Network Graphics (*.png)|*.png|GIF Image "
        "(*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Icons (*.ico)|*.ico|Enhanced "
        "Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
}

QString MusicFilter()
{
    return QStringLiteral(
        "MP3(*.mp3)|*.mp3|WMA(*.wma)|*.wma|WAV(*.wav)|*.wav|AAC(*.aac)|*.aac|All "
        "Support|*.m4a;*.m4b;*.m4p;*.aa;*.mp3;*.m4a;*.mp2;*.mp4;*.wma;*.aac;*.ac3;*.mka;*.ogg;*.aif;*.aiff;*.ra;*."
        "ram;*.wav;*.ape;*.cue;*.au;*.flac");
}

QString SwfFilter() { return QStringLiteral("SWF file(*.swf)|*.swf"); }

QString VideoFilter() { return QStringLiteral("Video file(*.flv;*.f4v;*.mp4)|*.flv;*.f4v;*.mp4"); }

const TMediaKindInfo& MediaKindInfo(int kind)
{
    static const QString videoList = QStringLiteral(
        "*.3GP;*.3G2;*.ASF;*.WMB;*.AVI;*.AVM;*.AVS;*.DAT;*.FLV;*.MKV;*.MOV;*.MP4;*.MPEG;*.MPG;*.NSV;*.OGM;*.RM;*."
        "RMVB;*.TP;*.TS;*.VOB;*.WMV;*.F4v;*.DV*.M4V;*.AAX;*.m2ts;*.mts;*.mjpg;*.mjpeg;*.mod;*.mpv;*.nut;*.dpg;*."
        "h264;*.webm");
    // The rows are indexed by TMediaKind, so their order must follow the enum. Gallery and SWF
    // have no accepted endings, which makes CheckMediaValue refuse every address for them.
    static const TMediaKindInfo kinds[] = {
        { QStringLiteral("Offline image"), QStringLiteral("Online image"), QStringLiteral("Add image"), PictureFilter(),
            QStringLiteral("Image"), PictureFilter(),
            QStringLiteral("https://pagewing.example.org/samples/picture.jpg") },
        { QStringLiteral("Offline music"), QStringLiteral("Online music"), QStringLiteral("Add music"), MusicFilter(),
            QStringLiteral("Sound"), MusicFilter(), QStringLiteral("https://pagewing.example.org/samples/music.mp3") },
        { QStringLiteral("Offline gallery"), QStringLiteral("Online gallery"), QStringLiteral("Add gallery"),
            SwfFilter(), QStringLiteral("Gallery"), {}, {} },
        { QStringLiteral("Offline SWF"), QStringLiteral("Online SWF"), QStringLiteral("Add SWF"), SwfFilter(),
            QStringLiteral("SWF"), {}, {} },
        { QStringLiteral("Offline Video"), QStringLiteral("Online Video"), QStringLiteral("Add Video"), VideoFilter(),
            QStringLiteral("Video"), videoList, QStringLiteral("https://pagewing.example.org/samples/video.mp4") },
    };
    // A kind out of range is clamped to the nearest row instead of reading past the table: -1
    // gives the picture row and 9 the video row.
    return kinds[qBound(0, kind, 4)];
}

namespace {

// The "*.ext" tokens of a list or a filter, upper case; captions and other words are dropped.
QStringList endingTokens(const QString& endings)
{
    // A token ends before the next star as well as at a separator, bracket or space, so two
    // patterns run together still come out as two.
    static const QRegularExpression token(QStringLiteral("\\*\\.[^*;|()\\s]+"));
    QStringList tokens;
    auto it = token.globalMatch(endings);
    while (it.hasNext())
        tokens.append(it.next().captured(0).toUpper());
    return tokens;
}

QString endingOf(const QString& name)
{
    // The folder part is cut off first, so a dot in a folder name is not taken for the ending:
    // "/a.b/song" has none, while "/a.b/song.Mp3" gives "*.MP3".
    const QString base = name.mid(name.lastIndexOf(u'/') + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    return dot < 0 ? QString() : QStringLiteral("*") + base.mid(dot).toUpper();
}

} // namespace

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Captions and patterns come in pairs; a last caption without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        // Some captions already list their patterns in brackets. They are cut here because the
        // patterns are added again below: "MP3(*.mp3)" ends as "MP3 (*.mp3)".
        const qsizetype paren = caption.indexOf(u'(');
        if (paren >= 0)
            caption.truncate(paren);
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        entries.append(caption.trimmed() + QStringLiteral(" (") + patterns + u')');
    }
    return entries.join(QStringLiteral(";;"));
}

bool MatchesFileFilter(const QString& filter, const QString& fileName)
{
    const QString ending = endingOf(fileName);
    // Whole tokens are compared, so "*.MP" does not accept a file ending in ".mp3". A name without
    // an ending is refused even for a long list.
    return !ending.isEmpty() && endingTokens(filter).contains(ending);
}

bool IsWebAddress(const QString& text) { return text.contains(QLatin1String("://")); }

bool IsAcceptableAddress(const QString& text)
{
    // Strict mode makes the URL invalid on malformed input instead of letting Qt repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

bool AcceptsOnlineEnding(const QString& endings, const QString& address)
{
    const QUrl url(address.trimmed());
    const QString ending = endingOf(url.path());
    return !ending.isEmpty() && endingTokens(endings).contains(ending);
}

QString CheckLocalFile(int kind, const QString& path)
{
    const QFileInfo info(path);
    // A folder exists too, so the file test is needed as well.
    if (!info.exists() || !info.isFile())
        return QStringLiteral("CONST_PE_ERROR_IMG");
    // Music and video get no look at their contents; for them an existing file is enough.
    if (kind == mkPicture) {
        QFile file(path);
        // Metafiles are recognised by their first bytes and accepted before QImageReader is asked,
        // so they don't depend on an image plugin for that format.
        if (file.open(QIODevice::ReadOnly) && core::IsMetafileData(file.read(64)))
            return {}; // converted to PNG when taken
        if (!QImageReader(path).canRead())
            return QStringLiteral("CONST_PE_ERROR_IMG");
    } else if (kind == mkSwf || kind == mkGallery) {
        if (!platform::swf::InspectSwf(path).valid)
            return QStringLiteral("CONST_PE_ERROR_IMG");
    }
    return {};
}

QString CheckMediaValue(int kind, bool online, const QString& text)
{
    const QString value = text.trimmed();
    // Text of nothing but spaces counts as empty after trimming and gets its own message, before
    // the local and online checks part.
    if (value.isEmpty())
        return QStringLiteral("CONST_PE_EMPTY_IMG");
    if (!online)
        return CheckLocalFile(kind, value);
    const QString endings = MediaKindInfo(kind).acceptedEndings;
    // The empty list is tested first, so kinds without online endings are refused however well
    // formed the address is.
    if (endings.isEmpty() || !IsAcceptableAddress(value) || !AcceptsOnlineEnding(endings, value))
        return QStringLiteral("CONST_PE_ERROROL_IMG");
    return {};
}

} // namespace pageeditor
