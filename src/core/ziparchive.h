#pragma once

#include <QString>

#include <memory>

class QIODevice;

namespace core {

// A ZIP archive through libzip: read entry by entry, or built new and written in one go.
class ZipArchive {
public:
    enum class EntryKind { File, Directory, Symlink, Other };
    struct Entry {
        QString name; // as stored, "/" or "\" separators alike
        qint64 size = 0; // uncompressed
        EntryKind kind = EntryKind::File;
        bool stored = false; // no compression
        qint64 modified = 0; // seconds since 1970 as stored (two-second steps), 0 when unknown
        int permissions = -1; // the Unix permission bits (0777 at most) stored with it; -1 when none were
    };

    // Opens an existing archive for reading; null and `error` when it is no readable archive.
    static std::unique_ptr<ZipArchive> openForReading(const QString& file, QString* error);
    // The archive that fills bytes [offset, offset + length) of `file`, as one appended to a program.
    static std::unique_ptr<ZipArchive> openForReading(
        const QString& file, qint64 offset, qint64 length, QString* error);
    // Starts an empty archive that commit() writes to `file`. The file is not touched before then; commit
    // writes a temporary file beside it and renames it over, so a failure leaves a previous file whole.
    static std::unique_ptr<ZipArchive> create(const QString& file, QString* error);
    ~ZipArchive(); // drops what was not committed

    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    int count() const;
    Entry entry(int index) const;
    // Writes the entry's bytes to `out`; false past `maxBytes` or on a damaged entry.
    bool extractTo(int index, QIODevice& out, qint64 maxBytes, QString* error) const;

    // Stored as mode 0755.
    bool addDirectory(const QString& name);
    // `level` 0 stores the file, 1 to 9 are deflate levels. The file is read when committing. It is stored as
    // mode 0755 when its owner may run it, else 0644.
    bool addFile(const QString& name, const QString& sourceFile, int level);
    bool commit(QString* error);

    QString errorString() const;

private:
    struct Private;
    static std::unique_ptr<ZipArchive> open(const QString& file, int flags, const char* verb, QString* error);
    explicit ZipArchive(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace core
