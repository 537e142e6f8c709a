/*
 * Measures page files and has SWF pages rendered as JPEG pictures for the mobile output. The
 * extension picks the reader: TQuickPDF opens PDFs, the SWF reader takes SWFs, and other files go
 * to the image helper. Neither function keeps state between calls.
 */
#include "import/pagefiles.h"

#include "core/gdiutils.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "import/quickpdf.h"
#include "platform/swf/swfstreamreader.h"

#include <QDir>
#include <QFileInfo>

namespace import {

QSize GetPageFileSize(const QString& Path, const QString& Password)
{
    // An unreadable file gives QSize(), which is -1 by -1, so isEmpty() tells failure from a real
    // size.
    const QString extension = QFileInfo(Path).suffix().toLower();
    int width = 0;
    int height = 0;
    if (extension == QLatin1String("pdf")) {
        TQuickPDF pdf;
        pdf.SetFileName(Path);
        if (pdf.OpenWithPassword(Password) == TQuickPDF::OpenOk)
            return QSize(pdf.FirstPageWidth(), pdf.FirstPageHeight());
        return {};
    }
    const bool read = extension == QLatin1String("swf") ? platform::swf::GetSwfSize(Path, width, height)
                                                        : core::GetImageSize(Path, width, height);
    return read ? QSize(width, height) : QSize();
}

QString ConvertSwfPageToMobileImage(const QString& Source, const QString& OutFolder)
{
    if (core::IsPageImageFile(Source, true) || !core::IsSwfFile(Source))
        return Source;
    // completeBaseName drops only the last suffix: "a.b.swf" becomes "a.b.jpg".
    const QString name = QFileInfo(Source).completeBaseName() + QStringLiteral(".jpg");
    const QString folder = OutFolder + core::GetWorkMobileFolder(false) + QStringLiteral("content/images/");
    QDir().mkpath(folder);
    TQuickPDF::SnapshotSwfTo(QFileInfo(Source).absoluteFilePath(), folder + name);
    // The path is relative to the mobile folder and comes back whether or not a progress window
    // was there to draw the picture.
    return core::ToWebPath(QStringLiteral("content/images/") + name);
}

} // namespace import
