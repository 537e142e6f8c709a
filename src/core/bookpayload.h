#pragma once

#include <QByteArray>
#include <QString>

namespace core {

// Where the blocks of a program file with a book appended lie: the player, then the title, the icon and the
// single book file, each followed by its length (32 bits, little-endian); the book file ends with the length
// of its ZIP archive (32 bits, big-endian). Offsets count from the start of the file.
struct BookPayload {
    qint64 playerSize = 0;
    QByteArray title; // UTF-8
    QByteArray icon;
    qint64 movieOffset = 0, movieSize = 0; // the single book file: preloader movie + archive + length
    qint64 zipOffset = 0, zipSize = 0; // the archive inside it
};

// The largest title a reader accepts; a longer one marks a damaged file.
constexpr qint64 MaxPayloadTitle = 64 * 1024;
constexpr qint64 MaxPayloadIcon = 16 * 1024 * 1024;

// Reads the trailers from the end of `file`, checking every length against the bytes in front of it. False
// with the reason when the file carries no book or a damaged one; nothing is trusted before that.
bool ReadBookPayload(const QString& file, BookPayload& payload, QString* reason = nullptr);
// The same for a single book file on its own (the archive's position only).
bool ReadSingleBookFile(const QString& file, qint64& zipOffset, qint64& zipSize, QString* reason = nullptr);

} // namespace core
