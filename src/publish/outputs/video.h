#pragma once

#include <QString>
#include <QStringList>

namespace publish {

struct PublishContext;

// How long the video runs: every page its slide delay, rounded to whole seconds (halves to even), in
// microseconds. A delay of 0 or less would make an empty video; the book's default of 3 s stands in.
qint64 VideoDuration(int pages, double slideDelay);
// "WxH" (either case of x) into its two sides, each 16 to 7680; false for anything else.
bool ParseVideoSize(const QString& text, int& width, int& height);
// What the converter is started with: the book movie, the profile, the size as chosen, the duration and
// the target without extension.
QStringList ConverterArguments(
    const QString& movie, int formatId, const QString& size, qint64 duration, const QString& target);

} // namespace publish
