/*
 * Recognises Windows metafiles by their first bytes and turns them into images by way of a PNG
 * made by LibreOffice. LoadMetafileImage copies the file into a temporary folder, has it converted
 * there, loads the resulting page and cuts it down to the drawing. It does not call
 * IsMetafileData, so testing the data is up to the caller.
 */
#include "core/metafile.h"

#include "core/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>

namespace core {

namespace {

constexpr int ConversionTimeoutMs = 120000;

// LibreOffice draws the metafile centred on a white page; keep the part that differs from the page.
QImage trimToDrawing(const QImage& page)
{
    const QImage img = page.convertToFormat(QImage::Format_ARGB32);
    // The top left pixel stands for the page colour, which relies on the drawing not reaching that
    // corner.
    const QRgb background = img.pixel(0, 0);
    // The bounds start inverted, so the first differing pixel sets all four of them.
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (line[x] == background)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // No pixel differed from the background, so the page is returned untrimmed.
    if (right < 0)
        return img;
    // The bounds are inclusive, hence the + 1: columns 10 to 19 and rows 5 to 7 give a picture of
    // 10 by 3.
    return img.copy(left, top, right - left + 1, bottom - top + 1);
}

} // namespace

bool IsMetafileData(const QByteArray& head)
{
    if (head.size() >= 4 && qFromLittleEndian<quint32>(head.constData()) == 0x9AC6CDD7u)
        return true;
    // The signature occupies bytes 40 to 43, so an EMF is recognised only from 44 bytes on.
    if (head.size() >= 44 && qFromLittleEndian<quint32>(head.constData()) == 1u
        && qFromLittleEndian<quint32>(head.constData() + 40) == 0x464D4520u)
        return true;
    if (head.size() >= 6) {
        const quint16 type = qFromLittleEndian<quint16>(head.constData());
        const quint16 headerWords = qFromLittleEndian<quint16>(head.constData() + 2);
        const quint16 version = qFromLittleEndian<quint16>(head.constData() + 4);
        return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
    }
    return false;
}

QImage LoadMetafileImage(const QString& file, QString* error)
{
    auto failed = [error](const QString& message) {
        if (error)
            *error = message;
        return QImage();
    };
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Cannot read %1.").arg(file));
    // 44 bytes are as many as IsMetafileData looks at.
    const QByteArray head = in.read(44);
    in.close();
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/pagewing-metafile-XXXXXX"));
    if (!work.isValid())
        return failed(QStringLiteral("Cannot create a temporary folder."));
    // A plain copy under a fixed name: the picture's own name may hold anything, and the extension tells
    // LibreOffice the kind.
    const bool isEmf = head.size() >= 4 && qFromLittleEndian<quint32>(head.constData()) == 1u;
    const QString copy = work.filePath(isEmf ? QStringLiteral("picture.emf") : QStringLiteral("picture.wmf"));
    if (!QFile::copy(file, copy))
        return failed(QStringLiteral("Cannot copy %1 to a temporary folder.").arg(file));
    const LibreOfficeResult result = ConvertWithLibreOffice(
        copy, QStringLiteral("png"), work.filePath(QStringLiteral("out")), ConversionTimeoutMs);
    if (!result.ok)
        return failed(QStringLiteral("The picture %1 could not be converted: %2").arg(file, result.error));
    // The image is loaded into memory here, so it outlives the temporary folder.
    const QImage page(result.outputFile);
    if (page.isNull())
        return failed(QStringLiteral("The picture %1 could not be converted.").arg(file));
    return trimToDrawing(page);
}

} // namespace core
