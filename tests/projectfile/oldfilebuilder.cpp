/*
 * Builds test input byte by byte: resource blocks and closing XML of the old project format, JPEG
 * pictures and ZIP archives. add() appends a block and tells where it lies; the caller writes
 * those numbers into the XML texts and hands them to finish(), which returns the whole file and
 * leaves the builder's own data unchanged.
 */
#include "oldfilebuilder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <sys/stat.h>
#include <zip.h>

namespace importtest {

QString OldFileBuilder::Block::attributes(const QString& infix) const
{
    return QStringLiteral(" pos_%1=\"%2\" size_%1=\"%3\" ").arg(infix).arg(pos).arg(size);
}

QString OldFileBuilder::Block::children() const
{
    return QStringLiteral("<pos_>%1</pos_><size_>%2</size_>").arg(pos).arg(size);
}

QByteArray OldFileBuilder::le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

OldFileBuilder::Block OldFileBuilder::add(const QByteArray& data)
{
    m_data += data;
    m_data += le32(quint32(data.size()));
    // Five bytes added to an empty builder give pos 9 and size 9, three more bytes then pos 16 and
    // size 7; a block's data starts at pos - size, here 0 and 9.
    return { m_data.size(), data.size() + 4 };
}

QByteArray OldFileBuilder::finish(const QByteArray& bookXml, const QByteArray& settingsXml) const
{
    return m_data + bookXml + le32(quint32(bookXml.size())) + settingsXml + le32(quint32(settingsXml.size()));
}

QByteArray OldFileBuilder::finish(const QString& bookXml, const QString& settingsXml) const
{
    // The length fields count bytes, not characters, so the texts become UTF-8 before they are
    // measured.
    return finish(bookXml.toUtf8(), settingsXml.toUtf8());
}

QByteArray JpegBytes(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

QByteArray ZipBytes(const QString& scratch, const std::vector<ZipEntry>& entries)
{
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(scratch).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return {};
    for (const ZipEntry& e : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so the entries must live until then.
        zip_source_t* src = zip_source_buffer(za, e.content.constData(), zip_uint64_t(e.content.size()), 0);
        const zip_int64_t index = zip_file_add(za, e.name, src, ZIP_FL_ENC_RAW);
        // The Unix file mode sits in the upper 16 bits of the external attributes; S_IFLNK there
        // makes the entry a link whose content is its target.
        if (index >= 0 && e.link)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    zip_close(za);
    QFile file(scratch);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(scratch);
    return bytes;
}

} // namespace importtest
