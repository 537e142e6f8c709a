#include "import/quickpdf.h"

#include "support/testpdf.h"
#include "platform/swf/swfmovie.h"
#include "support/testsandbox.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace import {
namespace {

using importtest::BuildPdf;
using importtest::WriteFile;

class ConverterTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_sandbox.root() + name; }
    // Runs the converter of the program folder; returns its exit code (-1 when it crashed).
    int convert(const QStringList& arguments) const
    {
        QProcess converter;
        converter.start(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), arguments);
        if (!converter.waitForFinished(60000) || converter.exitStatus() != QProcess::NormalExit)
            return -1;
        return converter.exitCode();
    }
    static bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 64; }
    static bool white(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) > 224; }
    testsupport::TestSandbox m_sandbox;
};

TEST_F(ConverterTest, PageBecomesABitmapMovieWithThePageSizeAsStage)
{
    TQuickPDF quick;
    quick.SetFileName(WriteFile(
        path("marked.pdf"), BuildPdf({ { 612, 792, 0, "Upright", true }, { 612, 792, 90, "Turned", true } })));
    struct Case {
        int page;
        QSize stage;
        QPoint markAt; // where the bottom-left square of the unrotated page shows
        QPoint blankAt;
    } const cases[] = {
        { 1, QSize(612, 792), QPoint(30, 762), QPoint(580, 700) },
        { 2, QSize(792, 612), QPoint(30, 30), QPoint(760, 580) }, // turned clockwise: bottom left goes top left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QString swf = path(QStringLiteral("%1.swf").arg(c.page));
        ASSERT_TRUE(quick.PageToSwf(swf, c.page, 80, true, 0));
        platform::swf::SwfInfo info;
        const QImage image = platform::swf::RenderSwf(swf, c.stage, &info);
        EXPECT_TRUE(info.valid);
        EXPECT_TRUE(info.drawable);
        EXPECT_EQ(info.stage, c.stage);
        QFile file(swf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(4).at(3), 9) << "SWF version";
        ASSERT_EQ(image.size(), c.stage);
        EXPECT_TRUE(dark(image, c.markAt.x(), c.markAt.y()));
        EXPECT_TRUE(white(image, c.blankAt.x(), c.blankAt.y()));
    }
}

TEST_F(ConverterTest, FailuresLeaveNoFile)
{
    const QString plain = WriteFile(path("plain.pdf"), BuildPdf({ { 300, 400, 0, "x" } }));
    ASSERT_TRUE(importtest::EncryptPdf(plain, path("locked.pdf"), QStringLiteral("right one")));
    const QString swf = path("out.swf");
    struct Case {
        const char* what;
        QStringList arguments;
    } const cases[] = {
        { "page number past the end", { "-q", "-t", "-f", "-T", "9", "-j", "80", "-G", "-p", "9", "-f", plain, swf } },
        { "wrong password", { "-j", "80", "-P", "wrong", "-p", "1", path("locked.pdf"), swf } },
        { "not a PDF", { "-p", "1", m_sandbox.writeFile("text.pdf", "hello\n"), swf } },
        { "unknown option", { "-x", "-p", "1", plain, swf } },
        { "SWF file missing", { "-p", "1", plain } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(convert(c.arguments), 0);
        EXPECT_FALSE(QFileInfo::exists(swf));
    }
    EXPECT_EQ(convert({ "-j", "80", "-P", "right one", "-s", "bitmap", "-p", "1", path("locked.pdf"), swf }), 0);
    EXPECT_EQ(platform::swf::InspectSwf(swf).stage, QSize(300, 400));

    TQuickPDF quick;
    quick.SetFileName(plain);
    EXPECT_FALSE(quick.PageToSwf(path("p9.swf"), 9, 80, true, 0));
    EXPECT_FALSE(QFileInfo::exists(path("p9.swf")));
}

} // namespace
} // namespace import
