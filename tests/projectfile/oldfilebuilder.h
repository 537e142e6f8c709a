#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace importtest {

// Writes files of the old single-file project format from hand-written XML texts and resource bytes: each
// block is its data followed by its 32-bit little-endian length, then the book XML and its length, then the
// settings XML and its length. A block is located by `pos` (just behind its length field) and `size` (data
// length plus 4), as the old documents name them.
class OldFileBuilder {
public:
    struct Block {
        qint64 pos = 0;
        qint64 size = 0;
        // As book attributes: pos_<infix>="..." size_<infix>="...".
        QString attributes(const QString& infix = QString()) const;
        // As settings children: <pos_>...</pos_><size_>...</size_>.
        QString children() const;
    };

    Block add(const QByteArray& data);
    // Bytes as they stand, to craft lying lengths.
    void raw(const QByteArray& bytes) { m_data += bytes; }
    qint64 size() const { return m_data.size(); }

    QByteArray finish(const QString& bookXml, const QString& settingsXml) const;
    QByteArray finish(const QByteArray& bookXml, const QByteArray& settingsXml) const;

    static QByteArray le32(quint32 value);

private:
    QByteArray m_data;
};

// The bytes of a JPEG picture of the given size and colour.
QByteArray JpegBytes(int width, int height, Qt::GlobalColor colour = Qt::darkCyan);
// A ZIP archive whose entries are taken as they stand; `link` marks an entry as a symbolic link.
struct ZipEntry {
    const char* name;
    QByteArray content;
    bool link = false;
};
QByteArray ZipBytes(const QString& scratch, const std::vector<ZipEntry>& entries);

} // namespace importtest

namespace importtest {

// An old project with a resource of every kind: settings with a background picture, toolbar information
// with downloads on, a logo and contents; a search index, flags and music; six pages in two old chapters
// with a .jpg picture and its mobile picture, a ".GIF" picture, texts linked to an address and a mail, a
// shape linked to a page, a video with its preview, a sound with the page's text, a page for download; and
// two bookmarks. `resources` names each block's bytes by the place it must reach in the work folder.
struct SampleOldProject {
    QByteArray file;
    std::vector<std::pair<QString, QByteArray>> resources;
};
SampleOldProject BuildSampleOldProject(const QString& scratch);

} // namespace importtest
