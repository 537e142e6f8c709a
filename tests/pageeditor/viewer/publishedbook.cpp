/*
 * Prepares a small book on disk and publishes a project through the same entry point and dialog as
 * the program, so that tests can check the result. The book helper draws its page pictures first,
 * then writes the XML that refers to them by paths relative to the work folder. Publishing fills
 * in the dialog from a callback while the publish call runs. Failures are recorded as test
 * failures, not returned.
 */
#include "publishedbook.h"

#include "../../publish/ui/standinpublishhost.h"

#include "core/config/appconfig.h"
#include "core/ui/bitmapbutton.h"
#include "publish/ui/publishform.h"
#include "publish/ui/publishrun.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace publishedbooktest {

// A fatal failure here only leaves this function; a caller that must not go on wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void WriteBookFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
}

void WriteFourPageBook(const QString& work, int pageWidth, int pageHeight)
{
    QStringList pages;
    for (int n = 1; n <= 4; ++n) {
        // Half the page size in each direction: the XML below gives the full page size, so an 800
        // x 600 page shows a 400 x 300 picture enlarged.
        QImage image(pageWidth / 2, pageHeight / 2, QImage::Format_RGB32);
        image.fill(QColor(0xF5, 0xF0, 0xE1));
        QPainter painter(&image);
        painter.drawText(image.rect().adjusted(0, 0, -8, -6), Qt::AlignRight | Qt::AlignBottom, QString::number(n));
        // Painting has to end before the image is saved.
        painter.end();
        const QString file = QStringLiteral("files/pages/page%1.png").arg(n);
        QDir().mkpath(work + QStringLiteral("files/pages"));
        ASSERT_TRUE(image.save(work + file));
        pages << QStringLiteral("<page><img position=\"custom\" left=\"0\" top=\"0\" width=\"%1\" height=\"%2\">"
                                "<src lang=\"en\">%3</src></img></page>")
                     .arg(pageWidth)
                     .arg(pageHeight)
                     .arg(file);
    }
    const QString size = QStringLiteral("pagewidth=\"%1\" pageheight=\"%2\"").arg(pageWidth).arg(pageHeight);
    // The five texts go in with one arg call, so %1 is filled in at the book and at each chapter.
    // Page 1 and page 4 get chapters of their own, pages 2 and 3 share the middle one.
    WriteBookFile(work + QStringLiteral("book.xml"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book version=\"4.0\" title=\"Every kind\" %1>"
                       "<chapter %1>%2</chapter><chapter %1>%3%4</chapter><chapter %1>%5</chapter></book>\n")
            .arg(size, pages[0], pages[1], pages[2], pages[3])
            .toUtf8());
}

QString PublishAsTheMainWindowDoes(core::TProject& project, const QString& out, const QString& name, bool mobile)
{
    core::SetConfigValue(QStringLiteral("Output"), out);
    publishuitest::StandInPublishHost host;
    // The callback captures by reference, which holds because it runs inside PublishProject, while
    // the arguments are still alive.
    host.onPublishForm = [&](publish::ui::TPublishForm& form) {
        form.rdt_name->setText(name);
        form.rrb_html->click();
        form.rck_mobile->setChecked(mobile);
        form.rbt_ok->click();
    };
    QString outPath;
    const int result = publish::ui::PublishProject(project, host, false, outPath);
    EXPECT_EQ(result, 1) << host.log.join(u'\n').toStdString();
    return outPath;
}

} // namespace publishedbooktest
