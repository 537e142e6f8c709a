#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QSet>

namespace projectfile {

// The container of an old single-file project: resource blocks (data, then its 32-bit little-endian length),
// then the book XML and its length, then the settings XML and its length. Every position and length comes
// from the file and is checked against it before use; data is copied in chunks, never into a buffer sized by
// a length field.
class OldProjectFile {
public:
    // The largest XML block accepted.
    static constexpr qint64 MaxXmlBytes = qint64(64) * 1024 * 1024;
    // What the blocks of one file may write in all, beyond twice the file's size: an honest file holds each
    // resource once, while a crafted one may point every page at the same large block.
    static constexpr qint64 WriteAllowance = qint64(1024) * 1024;

    // True when the trailer makes sense: both lengths inside the file and the settings block beginning like XML.
    static bool IsOldProjectFile(const QString& path);

    // Opens and checks the trailer; PackageError when the file is no old project.
    explicit OldProjectFile(const QString& path);

    QByteArray SettingsXml() const { return m_settings; }
    QByteArray BookXml() const { return m_book; }

    // Copies the block whose length field ends at `pos` to `target` (through a temporary file; a link at the
    // target is replaced, not followed). A nonzero `size` must agree with the length field. False, with a log
    // line, when the block lies outside the resource part or cannot be written.
    bool CopyByLength(qint64 pos, qint64 size, const QString& target, const QString& what);
    // The same, the data located by `size` (data length plus 4).
    bool CopyBySize(qint64 pos, qint64 size, const QString& target, const QString& what);
    // What the copies may still write before the file counts as damaged. A copy beyond it removes every file
    // the copies wrote and raises PackageError ("LANG_OPEN_DAMAGED").
    qint64 RemainingBudget() const { return m_budget - m_written; }

private:
    bool readLength(qint64 at, quint32& value);
    bool copy(qint64 from, qint64 length, const QString& target, const QString& what);

    QFile m_file;
    qint64 m_resourceEnd = 0; // where the book XML begins
    qint64 m_budget = 0;
    qint64 m_written = 0;
    QSet<QString> m_writtenFiles;
    QByteArray m_settings;
    QByteArray m_book;
};

// The last part of a stored name, split at "\" and "/"; empty for "", "." and "..".
QString OldFileNameOf(const QString& stored);

} // namespace projectfile
