/*
 * Checks how the size of a page file is read from a PDF, a SWF and a JPEG, and how a SWF page is
 * handed over to become a picture for the mobile output. In the second test a message receiver
 * takes the place of the progress form, so the request is recorded and no picture is drawn.
 */
#include "import/pagefiles.h"

#include "core/workermessages.h"
#include "support/testpdf.h"
#include "platform/messages.h"
#include "platform/swf/swfmovie.h"
#include "support/testsandbox.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace import {

TEST(PageFiles, SizeOfPdfSwfAndPicture)
{
    testsupport::TestSandbox sandbox;
    const QString pdf = importtest::WriteFile(
        sandbox.root() + QStringLiteral("a.PDF"), importtest::BuildPdf({ { 595, 842, 0, "x" }, { 100, 100, 0, "y" } }));
    // The upper-case suffix still counts as a PDF, and the first of the two pages gives the size.
    EXPECT_EQ(GetPageFileSize(pdf, QString()), QSize(595, 842));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    const QString swf = sandbox.root() + QStringLiteral("p.swf");
    ASSERT_TRUE(platform::swf::WriteBitmapPageSwf(swf, QSize(640, 480), jpeg));
    EXPECT_EQ(GetPageFileSize(swf, QString()), QSize(640, 480));
    const QString jpg = sandbox.writeFile(QStringLiteral("p.jpg"), jpeg);
    EXPECT_EQ(GetPageFileSize(jpg, QString()), QSize(30, 20));
    // A file that does not exist gives an empty size.
    EXPECT_TRUE(GetPageFileSize(sandbox.root() + QStringLiteral("missing.pdf"), QString()).isEmpty());
}

TEST(PageFiles, SwfPagesBecomeMobilePicturesThroughTheProgressDialog)
{
    testsupport::TestSandbox sandbox;
    QStringList requests;
    platform::MessageReceiver form([&](unsigned msg, platform::WParam wp, platform::LParam lp) {
        // Both parameters carry the address of a string, source path and target path, which are
        // copied while the message is handled.
        if (msg == core::CM_SNAPSHOT_SWF && wp && lp)
            requests << *reinterpret_cast<const QString*>(wp) + u' ' + *reinterpret_cast<const QString*>(lp);
        return 0;
    });
    core::SetProgressFormHandle(form.handle());
    const QString out = sandbox.root() + QStringLiteral("out/");
    EXPECT_EQ(ConvertSwfPageToMobileImage(QStringLiteral("/w/files/page_1.swf"), out),
        QStringLiteral("content/images/page_1.jpg"));
    // A page that is no SWF comes back unchanged and sends no message, hence the single request
    // expected below.
    EXPECT_EQ(
        ConvertSwfPageToMobileImage(QStringLiteral("/w/files/page_2.jpg"), out), QStringLiteral("/w/files/page_2.jpg"));
    // The receiver is a local of this test, so the shared handle is cleared before it goes.
    core::SetProgressFormHandle(0);
    // The request names the full target path, while the returned path is relative to the mobile
    // folder.
    EXPECT_EQ(requests, QStringList({ "/w/files/page_1.swf " + out + "mobile/content/images/page_1.jpg" }));
    EXPECT_TRUE(QDir(out + QStringLiteral("mobile/content/images")).exists());
}

} // namespace import
