// Orlswf.dll: converts one PDF page into a one-frame SWF page movie that shows the page as a JPEG bitmap.
// The name is the one the PDF driver starts; it is an ordinary executable.
#include "core/rounding.h"
#include "platform/swf/swfmovie.h"
#include "tools/orlswf/converteroptions.h"
#include "tools/orlswf/pdfpagerenderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

// Twice the stage size keeps the page sharp at the viewer's zoom; the cap bounds memory on huge pages.
constexpr double PixelsPerPoint = 2.0;
constexpr int MaxSide = 4000;

enum ExitCode { Converted = 0, BadCommandLine = 1, Unreadable = 2, WrongPassword = 3, BadPage = 4, Failed = 5 };

int fail(ExitCode code, const QString& message)
{
    std::fprintf(stderr, "Orlswf.dll: %s\n", qPrintable(message));
    return code;
}

QByteArray encodeJpeg(const QImage& image, int quality)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return {};
    return jpeg;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    using namespace tools::orlswf;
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
    const QByteArray jpeg = encodeJpeg(page.image, options.quality);
    if (jpeg.isEmpty())
        return fail(Failed, QStringLiteral("the page could not be encoded as JPEG"));
    const QSize stage(std::max<qint64>(1, core::RoundHalfEven(page.points.width())),
        std::max<qint64>(1, core::RoundHalfEven(page.points.height())));
    if (!platform::swf::WriteBitmapPageSwf(options.swf, stage, jpeg, options.version))
        return fail(Failed, QStringLiteral("cannot write %1").arg(options.swf));
    return Converted;
}
