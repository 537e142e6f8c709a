#pragma once

// What the player's tests share: the player of the build's program folder and the single file's length
// trailer.
#include "support/testsandbox.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

namespace playertest {

inline QString PlayerProgram() { return testsupport::ProgramFolder() + QStringLiteral("LwmPlayer.exe"); }

inline QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace playertest
