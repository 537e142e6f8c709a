/*
 * Cuts a video id out of a pasted page address by plain text search, without parsing it as a URL.
 * Both finders pass their candidate through checkedId before returning it, and an empty string
 * stands for every kind of failure.
 */
#include "core/onlinemedia.h"

#include <QRegularExpression>

namespace core {

namespace {

QString checkedId(const QString& id)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return allowed.match(id).hasMatch() ? id : QString();
}

} // namespace

QString GetYouTubeId(const QString& address)
{
    if (!address.contains(QLatin1String("youtube.com"), Qt::CaseInsensitive))
        return {};
    qsizetype start = address.indexOf(QLatin1String("?v="));
    if (start >= 0) {
        start += 3;
    } else {
        start = address.indexOf(QLatin1String("/v/"));
        if (start < 0)
            return {};
        start += 3;
    }
    static const QRegularExpression stop(QStringLiteral("[&#]"));
    const qsizetype end = address.indexOf(stop, start);
    // Without a stop character the length is -1, which mid() takes as up to the end.
    return checkedId(address.mid(start, end < 0 ? -1 : end - start));
}

QString GetVimeoId(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1String("vimeo.com"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const QString rest = address.mid(at + 9);
    // With no slash lastIndexOf gives -1, so the whole rest is tried; a trailing slash leaves an
    // empty part, which is no number.
    const QString last = rest.mid(rest.lastIndexOf(u'/') + 1);
    bool ok = false;
    last.toLongLong(&ok);
    return ok ? checkedId(last) : QString();
}

} // namespace core
