#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace platform::swf {

// The largest amount of data we inflate from a movie or one of its bitmaps.
inline constexpr qsizetype kMaxInflatedBytes = qsizetype(512) * 1024 * 1024;

// Inflates the zlib stream until exactly `count` bytes came out. The output grows with the data that
// really arrives, so a lying count costs nothing. False when the stream is damaged, ends early or
// `count` exceeds kMaxInflatedBytes.
bool InflateExactly(QByteArrayView compressed, qsizetype count, QByteArray& out);

// One zlib stream at the default compression level.
QByteArray Deflate(QByteArrayView data);

} // namespace platform::swf
