/*
 * Converts Word documents to PDF through LibreOffice and reports the outcome as an integer code.
 * SaveAsToPDF has GetOfficeFileType judge the source by its extension alone, without opening it.
 * Failures of the conversion, standard exceptions included, are logged and end as a code.
 */
#include "papyrex/papyrex.h"

#include "core/libreoffice.h"
#include "core/orllog.h"

#include <exception>

namespace papyrex {

namespace {

constexpr qsizetype ExtensionReach = 62;

QString upperAscii(QStringView text)
{
    QString result = text.toString();
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return result;
}

} // namespace

int CompareExtensionNoCase(const QString& a, const QString& b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return -1;
    const int order = QString::compare(upperAscii(a), upperAscii(b), Qt::CaseSensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int GetOfficeFileType(const QString& path)
{
    // For a path of 100 characters the dot must be at index 38 or later.
    const qsizetype from = std::max<qsizetype>(0, path.size() - ExtensionReach);
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < from || dot < 0)
        return -1;
    // The last dot may belong to a folder: "a.b/c" yields "b/c", which matches no type.
    const QString extension = path.mid(dot + 1);
    static const struct {
        const char* extension;
        int type;
    } types[] = { { "doc", 1 }, { "docx", 1 }, { "xls", 2 }, { "xlsx", 2 }, { "ppt", 3 }, { "pptx", 3 } };
    for (const auto& t : types)
        if (CompareExtensionNoCase(extension, QString::fromLatin1(t.extension)) == 0)
            return t.type;
    return -1;
}

int SaveAsToPDFInit() { return 0; }

int SaveAsToPDFUnInit() { return 0; }

int SaveAsToPDF(const QString& source, const QString& output)
{
    // Null is told apart from empty: an empty path that is not null has no extension and gives -1.
    if (source.isNull())
        return -3;
    if (GetOfficeFileType(source) != 1 || output.isEmpty())
        return -1;
    try {
        const core::LibreOfficeResult result = core::ConvertToPdfFile(source, output);
        if (result.ok)
            return 0;
        core::WriteLog(result.error);
        // -1 sends the caller to the printer, so it is kept for the cases where no document was
        // loaded.
        return result.end == core::LibreOfficeEnd::Missing || result.end == core::LibreOfficeEnd::NotLoaded ? -1 : -2;
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("SaveAsToPDF: ") + QString::fromUtf8(error.what()));
        return -2;
    }
}

} // namespace papyrex
