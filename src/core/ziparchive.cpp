/*
 * Reads and builds ZIP archives over one libzip handle kept in Private. The factory functions
 * return an object that holds an open handle; entry() and extractTo() then work by index from 0 to
 * count() - 1, while the add calls queue work that commit() carries out. A successful commit()
 * gives the handle up, after which count() is 0 and the entry and add calls must not be used. The
 * caller's error pointer may be null.
 */
#include "core/ziparchive.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <limits>

#include <sys/stat.h>
#include <zip.h>

namespace core {

struct ZipArchive::Private {
    zip_t* archive = nullptr;
    QString file;
    // Counts successful adds, not entries: adding the same name twice with addFile counts twice.
    // commit() only asks whether it is 0.
    int added = 0;
};

namespace {

QString libzipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

ZipArchive::ZipArchive(std::unique_ptr<Private> p)
    : d(std::move(p))
{
}

ZipArchive::~ZipArchive()
{
    // zip_discard frees the handle without writing. commit() sets the pointer to null once it has
    // closed the archive, so nothing is freed twice.
    if (d->archive)
        zip_discard(d->archive);
}

std::unique_ptr<ZipArchive> ZipArchive::open(const QString& file, int flags, const char* verb, QString* error)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(file).constData(), flags, &code);
    if (!za) {
        setError(
            error, QStringLiteral("Cannot %1 the archive %2: %3").arg(QLatin1String(verb), file, libzipError(code)));
        return nullptr;
    }
    auto p = std::make_unique<Private>();
    p->archive = za;
    p->file = file;
    return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(p)));
}

std::unique_ptr<ZipArchive> ZipArchive::openForReading(const QString& file, QString* error)
{
    return open(file, ZIP_RDONLY, "open", error);
}

std::unique_ptr<ZipArchive> ZipArchive::openForReading(
    const QString& file, qint64 offset, qint64 length, QString* error)
{
    zip_error_t failure;
    zip_error_init(&failure);
    // Builds the message first and releases the error after it, because the message text lives in
    // the error object. Every failing path below must leave through here once, and the good path
    // calls zip_error_fini itself.
    const auto fail = [&] {
        setError(error,
            QStringLiteral("Cannot open the archive in %1: %2")
                .arg(file, QString::fromUtf8(zip_error_strerror(&failure))));
        zip_error_fini(&failure);
        return nullptr;
    };
    // libzip takes a length of 0 as "to the end of the file", so an empty range is refused here
    // instead of opening something larger.
    if (offset < 0 || length <= 0) {
        zip_error_set(&failure, ZIP_ER_INVAL, 0);
        return fail();
    }
    zip_source_t* source = zip_source_file_create(
        QFile::encodeName(file).constData(), zip_uint64_t(offset), zip_int64_t(length), &failure);
    if (!source)
        return fail();
    zip_t* za = zip_open_from_source(source, ZIP_RDONLY, &failure);
    if (!za) {
        // zip_open_from_source takes the source over only when it succeeds; after a failure it is
        // still ours to free.
        zip_source_free(source);
        return fail();
    }
    zip_error_fini(&failure);
    auto p = std::make_unique<Private>();
    p->archive = za;
    p->file = file;
    return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(p)));
}

std::unique_ptr<ZipArchive> ZipArchive::create(const QString& file, QString* error)
{
    // ZIP_TRUNCATE ignores what the file holds now; libzip writes a temporary file and renames it on close.
    return open(file, ZIP_CREATE | ZIP_TRUNCATE, "create", error);
}

int ZipArchive::count() const { return d->archive ? int(zip_get_num_entries(d->archive, 0)) : 0; }

ZipArchive::Entry ZipArchive::entry(int index) const
{
    Entry e;
    zip_stat_t st;
    zip_stat_init(&st);
    // An index out of range gives a default Entry: empty name, size 0, permissions -1.
    // ZIP_FL_ENC_GUESS has libzip convert old code page names, so the name can be read as UTF-8.
    if (zip_stat_index(d->archive, zip_uint64_t(index), ZIP_FL_ENC_GUESS, &st) != 0)
        return e;
    e.name = QString::fromUtf8(st.name);
    // A declared size beyond what qint64 holds must not turn negative and pass for small.
    e.size
        = (st.valid & ZIP_STAT_SIZE) ? qint64(std::min<zip_uint64_t>(st.size, std::numeric_limits<qint64>::max())) : 0;
    e.stored = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE;
    e.modified = (st.valid & ZIP_STAT_MTIME) ? qint64(st.mtime) : 0;
    // The name gives a first answer, which a stored Unix file type may replace below. A backslash
    // counts too, since some archives use it as the separator.
    e.kind = e.name.endsWith(u'/') || e.name.endsWith(u'\\') ? EntryKind::Directory : EntryKind::File;
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(d->archive, zip_uint64_t(index), 0, &opsys, &attributes) == 0
        && opsys == ZIP_OPSYS_UNIX) {
        // Unix archives keep the file mode in the upper 16 bits: 0x81ED0000 shifts down to
        // 0100755, a regular file with permissions 0755.
        const mode_t type = mode_t(attributes >> 16) & S_IFMT;
        // An upper half of zero means no mode was stored, so permissions stay -1 and do not become
        // 0.
        if (attributes >> 16)
            e.permissions = int((attributes >> 16) & 0777);
        if (type == S_IFLNK)
            e.kind = EntryKind::Symlink;
        else if (type == S_IFDIR)
            e.kind = EntryKind::Directory;
        else if (type != 0 && type != S_IFREG)
            e.kind = EntryKind::Other;
    }
    return e;
}

bool ZipArchive::extractTo(int index, QIODevice& out, qint64 maxBytes, QString* error) const
{
    zip_file_t* zf = zip_fopen_index(d->archive, zip_uint64_t(index), 0);
    if (!zf) {
        setError(error, errorString());
        return false;
    }
    char buffer[65536];
    qint64 total = 0;
    bool ok = true;
    // Reads until zip_fread returns 0, not until the declared size is reached, because libzip
    // reports a wrong checksum at the end of the data.
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buffer, sizeof buffer);
        if (n < 0) {
            setError(error, QString::fromUtf8(zip_error_strerror(zip_file_get_error(zf))));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        total += n;
        // Counts the bytes really unpacked and checks before writing, so out never gets more than
        // maxBytes. With a limit of 100000, a second full chunk makes 131072 and is not written;
        // the first 65536 bytes stay in out.
        if (total > maxBytes) {
            setError(error, QStringLiteral("The archive unpacks to more than %1 bytes.").arg(maxBytes));
            ok = false;
            break;
        }
        if (out.write(buffer, n) != n) {
            setError(error, out.errorString());
            ok = false;
            break;
        }
    }
    zip_fclose(zf);
    return ok;
}

bool ZipArchive::addDirectory(const QString& name)
{
    // libzip's default for a folder is 0777: every account could write into it once unpacked.
    const zip_int64_t index = zip_dir_add(d->archive, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        return false;
    ++d->added;
    return zip_file_set_external_attributes(
               d->archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFDIR | 0755) << 16)
        == 0;
}

bool ZipArchive::addFile(const QString& name, const QString& sourceFile, int level)
{
    zip_source_t* source = zip_source_file(d->archive, QFile::encodeName(sourceFile).constData(), 0, -1);
    if (!source)
        return false;
    // With ZIP_FL_OVERWRITE a name already in the archive is replaced instead of refused.
    const zip_int64_t index
        = zip_file_add(d->archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // libzip owns the source only after a successful add.
        zip_source_free(source);
        return false;
    }
    ++d->added;
    // What the archive is unpacked by is another account's business: readable by all, written by the owner,
    // run when the owner could run it here.
    struct stat st;
    const mode_t mode
        = ::stat(QFile::encodeName(sourceFile).constData(), &st) == 0 && (st.st_mode & S_IXUSR) ? 0755 : 0644;
    // The entry is already in the archive here, so a false from this point on does not take it out
    // again.
    if (zip_file_set_external_attributes(
            d->archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFREG | mode) << 16)
        != 0)
        return false;
    const zip_int32_t method = level <= 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    // Levels outside the range are pulled in: -3 stores the file, and 12 deflates at 9.
    return zip_set_file_compression(d->archive, zip_uint64_t(index), method, zip_uint32_t(std::clamp(level, 0, 9)))
        == 0;
}

bool ZipArchive::commit(QString* error)
{
    if (!d->archive)
        return false;
    if (d->added == 0) {
        // libzip deletes the file of an archive without entries; write the empty archive ourselves.
        zip_discard(d->archive);
        d->archive = nullptr;
        static const char emptyArchive[22] = { 'P', 'K', 5, 6 };
        QSaveFile out(d->file);
        if (!out.open(QIODevice::WriteOnly) || out.write(emptyArchive, sizeof emptyArchive) != sizeof emptyArchive
            || !out.commit()) {
            setError(error, QStringLiteral("Cannot write the archive %1: %2").arg(d->file, out.errorString()));
            return false;
        }
        return true;
    }
    // The queued source files are read during this call, so one that has vanished since addFile
    // fails here. After a failure the handle stays open, which lets errorString() read the reason
    // and the destructor discard it.
    if (zip_close(d->archive) != 0) {
        setError(error, QStringLiteral("Cannot write the archive %1: %2").arg(d->file, errorString()));
        return false;
    }
    d->archive = nullptr;
    return true;
}

QString ZipArchive::errorString() const { return d->archive ? QString::fromUtf8(zip_strerror(d->archive)) : QString(); }

} // namespace core
