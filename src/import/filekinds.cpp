/*
 * Sorts files into the import kinds by a signature in their first 1024 bytes or, when none is
 * found or the file cannot be opened, by their extension. ClassifyImportFiles applies this to a
 * whole choice of files after dropping the links.
 */
#include "import/filekinds.h"

#include <QFile>
#include <QFileInfo>

namespace import {

namespace {

// The length is passed in because some signatures contain zero bytes, where a string compare would
// stop early.
bool startsWith(const QByteArray& head, const char* signature, qsizetype length)
{
    return head.size() >= length && std::equal(signature, signature + length, head.constData());
}

// The bytes 01 00 00 00 give 1. A head that is too short gives 0, which cannot pass the EMF test
// for 1.
quint32 littleEndian32(const QByteArray& head, qsizetype at)
{
    if (head.size() < at + 4)
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(head.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

bool isPictureOrMovie(const QByteArray& head)
{
    return startsWith(head, "FWS", 3) || startsWith(head, "CWS", 3) || startsWith(head, "ZWS", 3)
        || startsWith(head, "\x89PNG\r\n\x1a\n", 8) || startsWith(head, "\xff\xd8\xff", 3)
        || startsWith(head, "GIF87a", 6) || startsWith(head, "GIF89a", 6) || startsWith(head, "BM", 2)
        || startsWith(head, "II*\0", 4) || startsWith(head, "MM\0*", 4) || startsWith(head, "\0\0\1\0", 4) // icon
        || (littleEndian32(head, 0) == 1 && startsWith(head.mid(40), " EMF", 4))
        || startsWith(head, "\xd7\xcd\xc6\x9a", 4) // placeable metafile
        || startsWith(head, "\1\0\x09\0\0\3", 6) || startsWith(head, "\2\0\x09\0\0\3", 6);
}

int kindByExtension(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return KindPdf;
    static const QStringList office = { "doc", "docx", "ppt", "pptx", "xls", "xlsx" };
    if (office.contains(ext))
        return KindOffice;
    static const QStringList pictures = { "png", "jpg", "jpeg", "gif", "bmp", "tif", "emf", "wmf", "ico", "swf" };
    if (pictures.contains(ext))
        return KindPicture;
    return KindOther;
}

} // namespace

int FileKindOf(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // The PDF mark is looked for first and anywhere in the head, so it wins over a picture
        // signature.
        const QByteArray head = file.read(1024);
        // Readers accept bytes before the header, so the PDF mark may come a little later.
        if (head.contains("%PDF-"))
            return KindPdf;
        // Content wins over the name: a PNG called a.pdf is a picture.
        if (isPictureOrMovie(head))
            return KindPicture;
    }
    return kindByExtension(path);
}

ImportChoice ClassifyImportFiles(const QStringList& files)
{
    ImportChoice choice;
    for (const QString& file : files) {
        if (QFileInfo(file).suffix().toLower() != QLatin1String("lnk"))
            choice.files << file;
    }
    // Here kind stays KindNone with mixed false, which tells an empty choice from a mixed one.
    if (choice.files.isEmpty())
        return choice;
    if (choice.files.size() == 1) {
        choice.kind = FileKindOf(choice.files.first());
        return choice;
    }
    for (const QString& file : choice.files) {
        // Two PDFs also count as mixed, since several files are accepted only as pictures.
        if (FileKindOf(file) != KindPicture) {
            choice.mixed = true;
            return choice;
        }
    }
    choice.kind = KindPicture;
    return choice;
}

} // namespace import
