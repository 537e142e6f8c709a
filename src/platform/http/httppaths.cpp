/*
 * Turns the parts of an HTTP request into answers about files: a target into a path or an error
 * status, a Range header into byte positions, a file name into a Content-Type. ResolveHttpTarget
 * first refuses by the text alone, then lets the file system resolve links and compares canonical
 * paths, so a link is judged by where it leads. Nothing is kept between calls but a constant
 * table.
 */
#include "platform/http/httppaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace platform {

namespace {

// Empty when the folder does not exist. The closing slash makes later prefix tests stop at a whole
// name: "/w/book/" does not match "/w/book2/a".
QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + QLatin1Char('/');
}

// The file a path names, links followed, when it lies inside the folder.
QString containedFile(const QString& path, const QString& canonicalBase)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The slash added to the candidate lets the base folder itself pass, as "/w" becomes "/w/". A
    // path that does not exist has no canonical form and is refused too.
    if (canonical.isEmpty() || !(canonical + QLatin1Char('/')).startsWith(canonicalBase))
        return {};
    return canonical;
}

} // namespace

HttpTarget ResolveHttpTarget(
    const QByteArray& target, const QString& root, const QString& workFolder, const QString& defaultDocument)
{
    QByteArray raw = target;
    const qsizetype cut = raw.indexOf('?');
    if (cut >= 0)
        raw.truncate(cut);
    if (!raw.startsWith('/'))
        return { 400, {} };
    const QByteArray lower = raw.toLower();
    // An encoded separator would let one segment hide a climb.
    if (lower.contains("%2f") || lower.contains("%5c") || lower.contains("%00"))
        return { 404, {} };
    // Decoded once only: "%252f" passes the test above and becomes the literal text "%2f", which
    // is not a separator.
    const QByteArray decodedBytes = QByteArray::fromPercentEncoding(raw);
    const QString decoded = QString::fromUtf8(decodedBytes);
    // Bytes that are not valid UTF-8 come out of fromUtf8 as the replacement character, so they
    // are refused here.
    if (decoded.contains(QLatin1Char('\\')) || decoded.contains(QChar(0))
        || decoded.contains(QChar::ReplacementCharacter))
        return { 404, {} };
    const QStringList segments = decoded.split(QLatin1Char('/'));
    // Tested after decoding, so "%2e%2e" is caught as well.
    for (const QString& segment : segments) {
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return { 404, {} };
    }

    // base is the limit every file must stay in, rootFolder only the place where ordinary paths
    // begin.
    const QString base = canonicalFolder(workFolder.isEmpty() ? root : workFolder);
    const QString rootFolder = canonicalFolder(root);
    if (base.isEmpty() || rootFolder.isEmpty())
        return { 404, {} };
    QString workPrefix = QDir::cleanPath(workFolder);
    if (!workPrefix.endsWith(QLatin1Char('/')))
        workPrefix += QLatin1Char('/');
    QString path;
    // With root "/w/book" and work folder "/w", "/a.html" becomes "/w/book/a.html" while
    // "/w/img/b.png" is taken as it stands. The work folder is recognised both as it was given and
    // with its links resolved.
    if (!workFolder.isEmpty() && (decoded.startsWith(workPrefix) || decoded.startsWith(base)))
        path = decoded;
    else
        path = rootFolder + decoded.mid(1);

    QString file = containedFile(path, base);
    if (file.isEmpty())
        return { 404, {} };
    if (QFileInfo(file).isDir()) {
        // The default document is tested against base again, because it may itself be a link that
        // leads elsewhere. With an empty name the path is the folder again, which gives 404.
        file = containedFile(file + QLatin1Char('/') + defaultDocument, base);
        if (file.isEmpty() || QFileInfo(file).isDir())
            return { 404, {} };
    }
    if (!QFileInfo(file).isReadable())
        return { 403, {} };
    return { 200, file };
}

ByteRange ParseByteRange(const QByteArray& header, qint64 size)
{
    const QByteArray value = header.trimmed();
    if (value.isEmpty())
        return {};
    if (!value.startsWith("bytes="))
        return { ByteRange::Unsatisfiable };
    const QByteArray spec = value.mid(6).trimmed();
    if (spec.contains(','))
        return {}; // several ranges: the whole file is a valid answer
    const qsizetype dash = spec.indexOf('-');
    if (dash < 0)
        return { ByteRange::Unsatisfiable };
    const QByteArray from = spec.left(dash).trimmed();
    const QByteArray to = spec.mid(dash + 1).trimmed();
    bool okFrom = true;
    bool okTo = true;
    if (from.isEmpty()) {
        const qint64 suffix = to.toLongLong(&okTo);
        // "bytes=-" ends here too, since an empty number does not parse.
        if (!okTo || suffix <= 0 || size == 0)
            return { ByteRange::Unsatisfiable };
        // The last bytes of the file: of 1000 bytes, "bytes=-200" gives 800 to 999, and
        // "bytes=-5000" gives the whole 0 to 999.
        return { ByteRange::Part, qMax<qint64>(0, size - suffix), size - 1 };
    }
    const qint64 first = from.toLongLong(&okFrom);
    qint64 last = to.isEmpty() ? size - 1 : to.toLongLong(&okTo);
    // The order of the ends is tested before last is cut to the file, so "bytes=5-2" is refused.
    // An empty file fails for every first.
    if (!okFrom || !okTo || first < 0 || last < first || first >= size)
        return { ByteRange::Unsatisfiable };
    // An end past the file is cut, not refused: of 1000 bytes, "990-2000" gives 990 to 999. As
    // first is below size, last cannot fall below first.
    last = qMin(last, size - 1);
    return { ByteRange::Part, first, last };
}

QByteArray MimeTypeForFile(const QString& file)
{
    static const QHash<QString, QByteArray> types {
        { QStringLiteral("html"), "text/html; charset=utf-8" },
        { QStringLiteral("htm"), "text/html; charset=utf-8" },
        { QStringLiteral("js"), "text/javascript; charset=utf-8" },
        { QStringLiteral("mjs"), "text/javascript; charset=utf-8" },
        { QStringLiteral("css"), "text/css; charset=utf-8" },
        { QStringLiteral("xml"), "application/xml" },
        { QStringLiteral("json"), "application/json" },
        { QStringLiteral("txt"), "text/plain; charset=utf-8" },
        { QStringLiteral("jpg"), "image/jpeg" },
        { QStringLiteral("jpeg"), "image/jpeg" },
        { QStringLiteral("png"), "image/png" },
        { QStringLiteral("gif"), "image/gif" },
        { QStringLiteral("svg"), "image/svg+xml" },
        { QStringLiteral("webp"), "image/webp" },
        { QStringLiteral("ico"), "image/x-icon" },
        { QStringLiteral("mp3"), "audio/mpeg" },
        { QStringLiteral("wav"), "audio/wav" },
        { QStringLiteral("ogg"), "audio/ogg" },
        { QStringLiteral("mp4"), "video/mp4" },
        { QStringLiteral("webm"), "video/webm" },
        { QStringLiteral("woff"), "font/woff" },
        { QStringLiteral("woff2"), "font/woff2" },
        { QStringLiteral("ttf"), "font/ttf" },
        { QStringLiteral("swf"), "application/x-shockwave-flash" },
        { QStringLiteral("pdf"), "application/pdf" },
    };
    // Only the part after the last dot counts, in lower case, so "A.JPG" finds "jpg".
    return types.value(QFileInfo(file).suffix().toLower(), QByteArrayLiteral("application/octet-stream"));
}

} // namespace platform
