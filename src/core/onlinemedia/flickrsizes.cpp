/*
 * Turns pasted text into a photo id and a getSizes answer into one picture address.
 * ParseFlickrSizes fills the list that PickFlickrSource then searches by label, while
 * FlickrPhotoId works alone on plain text. When parsing returns false the list is left empty, so
 * partly read sizes do not get used.
 */
#include "core/onlinemedia/flickrsizes.h"

#include <QXmlStreamReader>

namespace core {

bool ParseFlickrSizes(const QByteArray& answer, TFlickrSizeList& sizes, QString& error)
{
    sizes.clear();
    // The service's failure markers are checked before any parsing, as its answers promise them verbatim.
    const bool failed = answer.contains("<rsp stat=\"fail\">");
    const bool statusFailed = answer.contains("<status>fail");
    QXmlStreamReader xml(answer);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (failed && xml.name() == QLatin1String("err")) {
            // For example, code "1" and msg "Photo not found" give "1 Photo not found".
            error = attributes.value(QLatin1String("code")).toString() + QLatin1Char(' ')
                + attributes.value(QLatin1String("msg")).toString();
        } else if (statusFailed && xml.name() == QLatin1String("error")) {
            error = attributes.value(QLatin1String("verbose")).toString();
        } else if (xml.name() == QLatin1String("size") && !attributes.isEmpty()) {
            TFlickrSize size;
            size.label = attributes.value(QLatin1String("label")).toString();
            size.source = attributes.value(QLatin1String("source")).toString();
            size.url = attributes.value(QLatin1String("url")).toString();
            bool ok = false;
            size.width = attributes.value(QLatin1String("width")).toInt(&ok);
            // toInt returns 0 on failure, so -1 is set to keep an unreadable number apart from a
            // real 0.
            if (!ok)
                size.width = -1;
            size.height = attributes.value(QLatin1String("height")).toInt(&ok);
            if (!ok)
                size.height = -1;
            sizes.append(size);
        }
    }
    // A failure marker outranks a parse error, so the service's own message is kept even when the
    // XML after it is broken.
    if (failed || statusFailed) {
        if (error.isEmpty())
            error = QStringLiteral("the service reported a failure");
        sizes.clear();
        return false;
    }
    if (xml.hasError()) {
        error = xml.errorString();
        sizes.clear();
        return false;
    }
    return true;
}

QString PickFlickrSource(const TFlickrSizeList& sizes)
{
    // Labels must match whole and in case. If the last entry of a label has an empty source, the
    // search moves on: an empty "Large" yields to "Medium 640".
    for (const char* label : { "Large", "Medium 640", "Medium" }) {
        QString source;
        for (const TFlickrSize& size : sizes)
            if (size.label == QLatin1String(label))
                source = size.source;
        if (!source.isEmpty())
            return source;
    }
    return {};
}

QString FlickrPhotoId(const QString& pasted)
{
    QString text = pasted.trimmed();
    if (text.endsWith(u'/'))
        text.chop(1);
    QString id = text.mid(text.lastIndexOf(u'/') + 1);
    // A file name such as "12345_67_b.jpg" becomes "12345"; without the cut the digit test would
    // reject it.
    const qsizetype cut = id.indexOf(u'_');
    if (cut >= 0)
        id.truncate(cut);
    if (id.isEmpty())
        return {};
    // The range test admits ASCII digits only; QChar::isDigit would also take digits of other
    // scripts.
    for (const QChar c : id)
        if (c < u'0' || c > u'9')
            return {};
    return id;
}

} // namespace core
