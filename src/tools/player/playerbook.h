#pragma once

#include "core/bookpayload.h"

#include <QString>

namespace player {

// The book appended to the player's own file, unpacked into `folder` (which must exist and be private). Every
// trailer length is checked and the archive is refused when a name would leave the folder, is a link, or the
// whole would unpack to more than 4 GiB or the free space. False with the reason; then nothing stays in it
// but what the caller clears with the folder.
bool UnpackPlayerBook(const QString& self, const QString& folder, core::BookPayload& payload, QString& reason);

// A single book file (preloader movie + archive + its big-endian length) unpacked into `folder` under the same
// checks; false with the reason.
bool UnpackSingleBookFile(const QString& file, const QString& folder, QString& reason);

// The book file named on the command line (the first argument that is no option and no screen saver switch
// such as "/s"), or "".
QString BookFileArgument(const QStringList& arguments);

// Started as a screen saver: named "<something>.scr" or given --screensaver.
bool IsScreenSaverStart(const QString& programPath, const QStringList& arguments);

} // namespace player
