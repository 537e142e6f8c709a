/*
 * Accepts either a bare video id or a whole page address: trimmed text that looks like an id is
 * used directly, and the rest goes to GetYouTubeId or GetVimeoId.
 */
#include "core/onlinemedia/videoaddress.h"

#include "core/onlinemedia.h"

#include <QRegularExpression>

namespace core {

QString MakeYouTubeEmbedUrl(const QString& id) { return QStringLiteral("https://www.youtube.com/v/") + id; }

QString GetYouTubeEmbedUrl(const QString& pasted)
{
    static const QRegularExpression bareId(QStringLiteral("^[A-Za-z0-9]+$"));
    const QString text = pasted.trimmed();
    const QString id = bareId.match(text).hasMatch() ? text : GetYouTubeId(text);
    return id.isEmpty() ? QString() : MakeYouTubeEmbedUrl(id);
}

QString GetVimeoVideo(const QString& pasted)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString text = pasted.trimmed();
    if (!digits.match(text).hasMatch())
        return GetVimeoId(text);
    bool fits = false;
    // Only the range is tested here: 9223372036854775808 is too large and gives an empty string,
    // while a fitting number is returned as typed, leading zeros included.
    text.toLongLong(&fits);
    return fits ? text : QString();
}

} // namespace core
