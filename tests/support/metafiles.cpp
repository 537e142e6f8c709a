/*
 * Builds a small Windows metafile in memory; the drawing records are written first, because the
 * header in front of them states their size.
 */
#include "support/metafiles.h"

#include <QDataStream>
#include <QIODevice>

namespace testsupport {

// A placeable WMF of a 200 × 100 picture at 96 dpi: a red rectangle filling it.
QByteArray RedRectangleWmf()
{
    QByteArray records;
    QDataStream r(&records, QIODevice::WriteOnly);
    r.setByteOrder(QDataStream::LittleEndian);
    // Sizes count 16-bit words, three of them for the size and function fields: two parameters
    // give 5.
    auto record = [&](quint16 function, std::initializer_list<qint16> params) {
        r << quint32(3 + params.size()) << function;
        for (qint16 p : params)
            r << p;
    };
    record(0x020B, { 0, 0 }); // SetWindowOrg
    // Parameters are stored last one first, so the height stands before the width.
    record(0x020C, { 100, 200 }); // SetWindowExt
    r << quint32(7) << quint16(0x02FC) << quint16(0) << quint32(0x000000FF) << quint16(0); // solid red brush
    record(0x012D, { 0 }); // SelectObject
    record(0x041B, { 100, 200, 0, 0 }); // Rectangle
    record(0x0000, {}); // EOF

    QByteArray file;
    QDataStream s(&file, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    const quint16 placeable[] = { 0xCDD7, 0x9AC6, 0, 0, 0, 200, 100, 96, 0, 0 };
    quint16 checksum = 0;
    for (quint16 w : placeable) {
        s << w;
        checksum ^= w;
    }
    s << checksum;
    // The records take 62 bytes, so the size is (18 + 62) / 2 = 40 words, without the placeable
    // header. The largest record, 7 words, is stated too.
    s << quint16(1) << quint16(9) << quint16(0x0300) << quint32((18 + records.size()) / 2) << quint16(1) << quint32(7)
      << quint16(0);
    return file + records;
}

} // namespace testsupport
