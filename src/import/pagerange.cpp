/*
 * Turns the text of a page range into the pages it selects. ParsePageRange answers the keywords
 * itself and sends each comma-separated item through addItem, where numberOf reads the ends and
 * addPage drops repeats and pages outside 1 to the count. A part that is no number leaves as
 * PageRangeError, which IsValidCustomRange turns into false; direct callers of ParsePageRange have
 * to catch it.
 */
#include "import/pagerange.h"

#include <algorithm>

namespace import {

namespace {

// Gives 0 for an empty part; no page has that number, so addItem can take it for an open end.
int numberOf(const QString& part)
{
    const QString trimmed = part.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // toLongLong would also accept a sign, so digits are checked first. After that it can fail
    // only by overflow, which is why a failure becomes the largest int.
    for (const QChar c : trimmed)
        if (c < u'0' || c > u'9')
            throw PageRangeError(QStringLiteral("not a page number: \"%1\"").arg(part).toStdString());
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // Any number above the largest page count is beyond every document.
    return ok ? int(std::min<qint64>(value, 0x7FFFFFFF)) : 0x7FFFFFFF;
}

void addPage(QStringList& pages, int page, int count)
{
    if (page < 1 || page > count)
        return;
    const QString text = QString::number(page);
    if (!pages.contains(text))
        pages << text;
}

void addItem(QStringList& pages, const QString& item, int count)
{
    const QStringList parts = item.split(u'-');
    if (parts.size() == 1) {
        addPage(pages, numberOf(parts.at(0)), count);
        return;
    }
    int low = numberOf(parts.at(0));
    int high = numberOf(parts.at(1));
    if (low == 0 || high == 0) {
        addPage(pages, std::max(low, high), count);
        return;
    }
    if (low > high)
        std::swap(low, high);
    // Stopping at the count keeps "1-999999999" from looping over pages that do not exist. With 5
    // pages, "8-3" is swapped to 3-8 and adds 3, 4 and 5.
    for (int page = low; page <= std::min(high, count); ++page)
        addPage(pages, page, count);
}

} // namespace

QStringList ParsePageRange(const QString& Range, int PageCount)
{
    const QString range = Range.trimmed();
    QStringList pages;
    if (range == QLatin1String("quick")) {
        for (int page = 1; page <= std::min(10, PageCount); ++page)
            pages << QString::number(page);
    } else if (range == QLatin1String("odd") || range == QLatin1String("even")) {
        for (int page = range == QLatin1String("odd") ? 1 : 2; page <= PageCount; page += 2)
            pages << QString::number(page);
    } else if (range.isEmpty() || range == QLatin1String("all")) {
        for (int page = 1; page <= PageCount; ++page)
            pages << QString::number(page);
    } else {
        for (const QString& item : range.split(u',', Qt::SkipEmptyParts))
            addItem(pages, item, PageCount);
    }
    return pages;
}

bool IsValidCustomRange(const QString& Range, int PageCount)
{
    // ParsePageRange reads blank text as all pages, so it has to be refused here.
    if (Range.trimmed().isEmpty())
        return false;
    try {
        return !ParsePageRange(Range, PageCount).isEmpty();
    } catch (const PageRangeError&) {
        return false;
    }
}

} // namespace import
