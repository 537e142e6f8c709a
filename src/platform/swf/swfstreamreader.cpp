/*
 * Splits an SWF movie into header fields and an uninterpreted run of tag bytes, and joins them
 * again with a changed stage size. Reading checks the signature and length, inflates the payload
 * if needed, then decodes the stage rectangle, rate and count; what is left becomes the body. A
 * failed read marks the reader invalid, and toBytes refuses to write until a later read succeeds.
 * Stage sizes are set in pixels but kept in twips, 20 to the pixel.
 */
#include "platform/swf/swfstreamreader.h"

#include "platform/swf/swfzlib.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

namespace platform::swf {

namespace {

Q_LOGGING_CATEGORY(lcSwf, "pagewing.swf")

constexpr qsizetype kHeaderBytes = 8;

// The twips value `from + 20 * pixels`, when a RECT can hold it.
bool StageEdge(qint32 from, int pixels, qint32& edge)
{
    // The sum is done in 64 bits because 20 times a large int overflows 32. From edge 0, 550
    // pixels give 11000 twips, and 53687091 pixels are the most that stay below 2^30.
    const qint64 value = qint64(from) + qint64(pixels) * 20;
    if (value >= (qint64(1) << 30) || value <= -(qint64(1) << 30))
        return false;
    edge = qint32(value);
    return true;
}

// Existence is tested before the suffix, so a missing file with a wrong name is reported as
// missing.
bool CheckSwfName(const QString& file, QString* message)
{
    QString text;
    if (!QFileInfo::exists(file))
        text = file + QStringLiteral(" do not exist.");
    else if (QFileInfo(file).suffix().compare(QStringLiteral("swf"), Qt::CaseInsensitive) != 0)
        text = file + QStringLiteral(" is not a SWF File.");
    if (text.isEmpty())
        return true;
    qCWarning(lcSwf).noquote() << text;
    if (message)
        *message = text;
    return false;
}

} // namespace

TSWFStreamReader::TSWFStreamReader(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot open %1").arg(fileName));
        return;
    }
    // The size is tested before readAll so that an oversized file is not loaded into memory.
    if (file.size() > kMaxInflatedBytes) {
        fail(QStringLiteral("%1 is too large").arg(fileName));
        return;
    }
    readFrom(file.readAll());
}

// Clearing the rectangle makes width() and height() report 0 after a failed read. The constant
// false lets callers report and return in one statement.
bool TSWFStreamReader::fail(const QString& message)
{
    m_valid = false;
    m_error = message;
    m_rect = {};
    m_frameRate = m_frameCount = 0;
    m_body.clear();
    return false;
}

bool TSWFStreamReader::readFrom(const QByteArray& data)
{
    m_valid = true;
    m_error.clear();
    m_signature = data.left(3);
    if (data.size() < 4 || (m_signature != "FWS" && m_signature != "CWS"))
        return fail(QStringLiteral("not a SWF movie"));
    m_compressed = m_signature == "CWS";
    m_version = quint8(data[3]);
    if (data.size() < kHeaderBytes)
        return fail(QStringLiteral("the SWF header is cut short"));
    m_fileLength = TBitsEngine(data, 4).readDWord();
    // The length field counts the eight header bytes plus the uncompressed payload, even in a
    // compressed movie. The lower bound keeps the subtraction below from going negative.
    if (m_fileLength < kHeaderBytes || m_fileLength > kMaxInflatedBytes)
        return fail(QStringLiteral("the SWF length field is not valid"));
    QByteArray payload;
    if (m_compressed) {
        if (!InflateExactly(QByteArrayView(data).sliced(kHeaderBytes), m_fileLength - kHeaderBytes, payload))
            return fail(QStringLiteral("the compressed SWF data is damaged or shorter than its length field"));
    } else {
        // A plain file may be longer than its length field; the extra bytes stay in the body and
        // are counted when the movie is written again.
        if (m_fileLength > data.size())
            return fail(QStringLiteral("the SWF file is shorter than its length field"));
        payload = data.sliced(kHeaderBytes);
    }
    TBitsEngine bits(payload);
    m_rect = bits.readRect();
    m_frameRate = bits.readWord();
    m_frameCount = bits.readWord();
    // One check after the three reads covers them all, and it must precede the slice that uses the
    // position.
    if (bits.overrun())
        return fail(QStringLiteral("the SWF header is cut short"));
    m_body = payload.sliced(bits.position());
    return true;
}

bool TSWFStreamReader::setWidth(int width) { return StageEdge(m_rect.Xmin, width, m_rect.Xmax); }

bool TSWFStreamReader::setHeight(int height) { return StageEdge(m_rect.Ymin, height, m_rect.Ymax); }

QByteArray TSWFStreamReader::toBytes()
{
    if (!m_valid) {
        m_error = QStringLiteral("a movie that could not be read is not saved");
        return {};
    }
    const int nbits = RectBits(m_rect);
    // The 12 is the eight-byte header plus two words for rate and count. A 550 x 400 stage needs
    // 15-bit fields, so 5 + 4 * 15 = 65 bits, or 9 bytes, and the total is the body plus 21.
    const qint64 length = qint64(m_body.size()) + 12 + (nbits < 0 ? 0 : RectBytes(nbits));
    if (nbits < 0 || length > kMaxInflatedBytes) {
        m_error = QStringLiteral("the stage size does not fit a SWF movie");
        return {};
    }
    QByteArray payload;
    TBitsEngine bits(&payload);
    bits.writeRect(m_rect);
    bits.writeWord(m_frameRate);
    bits.writeWord(m_frameCount);
    payload += m_body;

    m_signature = m_compressed ? "CWS" : "FWS";
    // Players accept zlib-compressed movies from SWF version 6 on, so a lower version is raised,
    // and stays raised in this object.
    if (m_compressed && m_version < 6)
        m_version = 6;
    m_fileLength = quint32(length);
    QByteArray out = m_signature;
    TBitsEngine header(&out);
    header.writeByte(m_version);
    header.writeDWord(m_fileLength);
    out += m_compressed ? Deflate(payload) : payload;
    return out;
}

bool TSWFStreamReader::save(const QString& fileName)
{
    const QByteArray bytes = toBytes();
    if (bytes.isEmpty())
        return false;
    QSaveFile file(fileName);
    // Without a successful commit the temporary file is dropped and the old target survives.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_error = QStringLiteral("cannot write %1").arg(fileName);
        return false;
    }
    return true;
}

bool ResizeSwfStage(const QString& source, const QString& target, int width, int height, QString* message)
{
    if (!CheckSwfName(source, message))
        return false;
    // The source is read completely here, which is why the target may be the same file.
    TSWFStreamReader reader(source);
    QString text;
    if (!reader.isValid())
        text = source + QStringLiteral(" is not a valid SWF movie.");
    else if (width < 0 || height < 0 || !reader.setWidth(width) || !reader.setHeight(height))
        text = QStringLiteral("%1 x %2 is not a valid stage size.").arg(width).arg(height);
    else if (!reader.save(target))
        text = QStringLiteral("Cannot write %1.").arg(target);
    if (text.isEmpty())
        return true;
    qCWarning(lcSwf).noquote() << text << reader.errorText();
    if (message)
        *message = text;
    return false;
}

bool GetSwfSize(const QString& file, int& width, int& height, QString* message)
{
    if (!CheckSwfName(file, message))
        return false;
    const TSWFStreamReader reader(file);
    // These are assigned before the validity test, so an unreadable movie yields 0 x 0; its reason
    // goes to the log and not to the message.
    width = reader.width();
    height = reader.height();
    if (!reader.isValid())
        qCWarning(lcSwf).noquote() << file << reader.errorText();
    return reader.isValid();
}

} // namespace platform::swf
