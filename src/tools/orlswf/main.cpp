// Orlswf.dll: converts PDF pages into one-frame SWF page movies that show each page as a JPEG bitmap.
// The name is the one the PDF driver starts; it is an ordinary executable. With --batch it serves page
// requests on its standard input (see batchmode.h); otherwise it converts the one page its command line names.
#include "platform/swf/swfmovie.h"
#include "tools/orlswf/batchmode.h"
#include "tools/orlswf/converteroptions.h"
#include "tools/orlswf/pagewriter.h"
#include "tools/orlswf/pdfpagerenderer.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

enum ExitCode { Converted = 0, BadCommandLine = 1, Unreadable = 2, WrongPassword = 3, BadPage = 4, Failed = 5 };

int fail(ExitCode code, const QString& message)
{
    std::fprintf(stderr, "Orlswf.dll: %s\n", qPrintable(message));
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    using namespace tools::orlswf;
    if (application.arguments().mid(1) == QStringList { QStringLiteral("--batch") })
        return RunBatch(stdin, stdout);
    ConverterOptions options;
    QString error;
    if (!ParseConverterOptions(application.arguments().mid(1), options, error))
        return fail(BadCommandLine, error);

    const RenderedPage page = RenderPdfPage(options.pdf, options.password, options.page, PixelsPerPoint, MaxSide);
    switch (page.failure) {
    case RenderedPage::Failure::None:
        break;
    case RenderedPage::Failure::Unreadable:
        return fail(Unreadable, QStringLiteral("cannot read %1").arg(options.pdf));
    case RenderedPage::Failure::WrongPassword:
        return fail(WrongPassword, QStringLiteral("wrong password for %1").arg(options.pdf));
    case RenderedPage::Failure::BadPage:
        return fail(BadPage, QStringLiteral("%1 has no page %2").arg(options.pdf).arg(options.page));
    case RenderedPage::Failure::RenderFailed:
        return fail(Failed, QStringLiteral("page %1 could not be rendered").arg(options.page));
    }
    const QByteArray jpeg = EncodeJpeg(page.image, options.quality);
    if (jpeg.isEmpty())
        return fail(Failed, QStringLiteral("the page could not be encoded as JPEG"));
    if (!platform::swf::WriteBitmapPageSwf(options.swf, StageOf(page), jpeg, options.version))
        return fail(Failed, QStringLiteral("cannot write %1").arg(options.swf));
    return Converted;
}
