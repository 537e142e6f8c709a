/*
 * Builds an old-format project of four pages, each filled with its own colour, and opens it in a
 * shown main window to check what appears there. The builder packs the pictures and the book and
 * project XML into one file in the sandbox, which the form then opens. The window must be exposed
 * and the preview loaded before the screen is grabbed. The grab is saved as a PNG, and its preview
 * area is searched for the first page's colour.
 */
#include "app/flashhostcontrol.h"
#include "app/mainform/mainform.h"
#include "core/project/project.h"
#include "import/importmodule.h"
#include "mainformtestkit.h"
#include "platform/ui/shockwaveflashex.h"
#include "../projectfile/oldfilebuilder.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using mainformtest::WaitUntil;

// The share of the area's pixels near the colour.
double share(const QImage& image, const QRect& area, QColor colour)
{
    // Every second pixel in both directions is sampled. The distance is the sum of the three
    // channel differences: (10, 120, 140) against dark cyan (0, 128, 128) gives 10 + 8 + 12 = 30,
    // which is under 40 and counts as near.
    int near = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2, ++all) {
            const QColor c = image.pixelColor(x, y);
            near
                += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 40
                ? 1
                : 0;
        }
    // An empty area has no samples and gives 0 instead of a division by zero.
    return all ? double(near) / all : 0;
}

TEST(OldProjectScreenshot, TheMainWindowShowsAnOpenedOldProject)
{
    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
    import::InitImportModule();
    app::RegisterBookViewerRuntime();
    mainformtest::BoxRecorder boxes;
    // Four picture pages in colours of their own, each with a caption.
    importtest::OldFileBuilder builder;
    QString pages;
    int n = 0;
    for (Qt::GlobalColor colour : { Qt::darkCyan, Qt::darkYellow, Qt::darkMagenta, Qt::darkGreen }) {
        // The picture goes into the builder first, because the img element has to carry the
        // attributes that add() hands back.
        const auto picture = builder.add(importtest::JpegBytes(400, 300, colour));
        pages += QStringLiteral("<page><elem><img src=\"C:\\old\\page%1.jpg\" width=\"400\" height=\"300\" %2/>"
                                "<txt content=\"Old page %1\" left=\"20\" top=\"20\" width=\"200\" height=\"30\"/>"
                                "</elem></page>")
                     .arg(++n)
                     .arg(picture.attributes());
    }
    const QString old = sandbox.writeFile(QStringLiteral("old/Old Book.pw"),
        builder.finish(QStringLiteral("<book version=\"3.5.2\" title=\"Old Book\" lang=\"en\" pagewidth=\"400\" "
                                      "pageheight=\"300\"><Chapters><chapter><Pages>%1</Pages></chapter></Chapters>"
                                      "</book>")
                           .arg(pages),
            QStringLiteral("<project><background><color>3355443</color></background></project>")));
    auto form = std::make_unique<app::TMainForm>();
    form->Boxes = boxes.boxes();
    // The clock starts a day ahead and moves on 2000 ms at each reading, so no two readings are
    // equal.
    qint64 now = QDateTime::currentMSecsSinceEpoch() + 86400000;
    form->Clock = [&now] { return now += 2000; };
    form->show();
    ASSERT_TRUE(WaitUntil([&] { return form->windowHandle() && form->windowHandle()->isExposed(); }, 20000));

    ASSERT_TRUE(form->OpenProjectFile(old, 0)) << boxes.log.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(form->isDesignShown());
    EXPECT_EQ(form->Project()->GetPageCount(), 4);
    EXPECT_EQ(form->imv_display->count(), 4) << "a thumbnail for every page";
    EXPECT_EQ(form->Project()->ProjectName(), QString());
    ASSERT_TRUE(WaitUntil([&] { return form->tsSetting->isEnabled(); }, 90000)) << "no de_complete";
    // The condition never holds, so this waits out its full three seconds.
    WaitUntil([] { return false; }, 3000); // the first spread's pictures
    QCoreApplication::processEvents();
    const QImage shot = form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    EXPECT_TRUE(shot.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/oldproject.png")));
    // The shot covers the whole form, so the preview's rectangle is moved into the form's
    // coordinates.
    const QRect preview(form->swf_design->mapTo(form.get(), QPoint(0, 0)), form->swf_design->size());
    EXPECT_GT(share(shot, preview, QColor(Qt::darkCyan)), 0.02) << "the first page's picture in the preview";
    form->Project()->SetModified(false);
}

} // namespace
