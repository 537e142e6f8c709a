// The page editor's canvas: a page of a 2000-px picture and 100 elements from the load request to its first
// painted frame, and a 60-step drag with a frame painted at each step, beside djpeg decoding the same picture.
// Run: build/bench/pageeditor_bench
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "platform/processrunner.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Measures the editor canvas by feeding it a generated page and synthetic mouse events, without a
// visible window. main writes the picture and a role movie into a temporary folder, registers the
// canvas, and wraps the page XML in one as_loadxml request that the runs share. Each run gives the
// movie to a new host widget, times the load with its first frame, then times a drag on that same
// loaded page. The samples collect in vectors, and only their medians are printed. The drag
// depends on the load before it, since it grabs an element of that page.
constexpr int kRuns = 5;
const QSize kStage(600, 800);

// The result is in milliseconds with the fraction kept, because the nanoseconds are divided as a
// double.
template <typename F> double timed(F&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The vector is taken by value, so sorting leaves the caller's samples in run order. Five samples
// give index 2, the middle one; an even count would give the upper of the two middle values. The
// vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString writePicture(const QString& path)
{
    // The height keeps the 3:4 shape of the 600 x 800 stage: 2000 * 4 / 3 is 2666.7, rounded to
    // 2667.
    QImage image(2000, 2667, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, QColor(0xF4, 0xEE, 0xE0));
    gradient.setColorAt(1, QColor(0x40, 0x60, 0x90));
    painter.fillRect(image.rect(), gradient);
    // Ten columns and forty rows: the last line, i = 399, starts at x = 40 + 9 * 190 = 1750 and y
    // = 60 + 39 * 64 = 2556, still inside the picture.
    for (int i = 0; i < 400; ++i)
        painter.drawText(40 + (i % 10) * 190, 60 + (i / 10) * 64, QStringLiteral("Line %1 of the page").arg(i));
    painter.end();
    image.save(path, "JPG", 85);
    return path;
}

QString pageXml(const QString& picture)
{
    QString xml = QStringLiteral("<page><img position=\"custom\" width=\"600\" height=\"800\"><src>%1</src></img>")
                      .arg(picture);
    for (int i = 0; i < 100; ++i) {
        // The elements form a 10 x 10 grid. The last one, i = 99, has left 522 and top 702, so its
        // unrotated 52 x 70 box ends at 574 x 772, within the stage.
        const int left = (i % 10) * 58;
        const int top = (i / 10) * 78;
        // The rotation is (i % 7) * 5, so it cycles through 0, 5 and so on up to 30; element 13
        // gets 30.
        const QString box = QStringLiteral("left=\"%1\" top=\"%2\" width=\"52\" height=\"70\" rotation=\"%3\"")
                                .arg(left)
                                .arg(top)
                                .arg(i % 7 * 5);
        // The four kinds take turns, which gives 25 of each among the 100 elements.
        switch (i % 4) {
        case 0:
            xml += QStringLiteral("<txt %1 size=\"12\" content=\"Text %2 with a few words\"/>").arg(box).arg(i);
            break;
        case 1:
            xml += QStringLiteral("<area %1 src=\"shape/star.swf\" color=\"16750848\" borderside=\"2\"/>").arg(box);
            break;
        case 2:
            xml += QStringLiteral("<butxt %1 src=\"b/bubble.swf\" content=\"Bubble %2\"/>").arg(box).arg(i);
            break;
        default:
            xml += QStringLiteral("<vid %1/>").arg(box);
            break;
        }
    }
    return xml + QStringLiteral("</page>");
}

QString request(const QString& name, const QString& argument)
{
    // Both values go in with a single arg call, so a percent marker inside the argument text is
    // not taken for a placeholder.
    return QStringLiteral("<invoke name=\"%1\" returntype=\"xml\"><arguments>%2</arguments></invoke>")
        .arg(name, argument);
}

void send(QWidget& target, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    // The buttons argument is the state after the event: left while pressing and moving, none on
    // release. sendEvent returns only after delivery, so the event can live on the stack.
    QMouseEvent event(type, at, target.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while the application object is constructed, so this has to
    // come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString picture = writePicture(dir.filePath(QStringLiteral("page.jpg")));
    const QString movie = dir.filePath(QStringLiteral("PageEditor.swf"));
    platform::swf::WriteRoleMovie(movie, kStage, platform::swf::PageEditorRole());
    pageeditor::ui::RegisterPageEditorCanvas();
    // The page XML travels as text inside a string element. Without the escaping its own tags
    // would become part of the request's structure.
    const QString load = request(
        QStringLiteral("as_loadxml"), QStringLiteral("<string>%1</string>").arg(pageXml(picture).toHtmlEscaped()));

    std::vector<double> firstPaint;
    std::vector<double> drag;
    for (int run = 0; run < kRuns; ++run) {
        platform::ui::TShockwaveFlashEx host;
        host.resize(kStage);
        host.SetMovie(movie);
        firstPaint.push_back(timed([&] {
            host.CallFunction(load);
            host.PaintFrame();
        }));
        drag.push_back(timed([&] {
            // The press lands in element 0, which covers 0 to 52 by 0 to 70 and is not rotated.
            // Sixty moves of 4 and 3 pixels end at 25 + 240 = 265 and 30 + 180 = 210, where the
            // button is released.
            send(host, QEvent::MouseButtonPress, QPoint(25, 30), Qt::LeftButton);
            for (int step = 1; step <= 60; ++step) {
                send(host, QEvent::MouseMove, QPoint(25 + step * 4, 30 + step * 3), Qt::LeftButton);
                host.PaintFrame();
            }
            send(host, QEvent::MouseButtonRelease, QPoint(265, 210), Qt::NoButton);
        }));
    }

    std::vector<double> djpeg;
    for (int run = 0; run < kRuns; ++run) {
        platform::ProcessRun decode;
        decode.program = QStringLiteral("djpeg");
        // The decoded picture goes to /dev/null, so the time holds no writing of an output file.
        decode.arguments = { QStringLiteral("-outfile"), QStringLiteral("/dev/null"), picture };
        platform::ProcessOutcome outcome;
        djpeg.push_back(timed([&] { outcome = platform::RunAndCapture(decode); }));
        if (!outcome.succeeded()) {
            std::fprintf(stderr, "djpeg did not run (libjpeg-turbo-progs): %s\n", qPrintable(outcome.error));
            // A failed run counts as -1 and sorts first; with three or more failures out of five
            // the printed median is -1.
            djpeg.back() = -1;
        }
    }
    std::printf("page editor, median of %d runs, 2000 x 2667 JPEG page picture and 100 elements:\n", kRuns);
    std::printf("  load to first painted frame   %8.1f ms\n", median(firstPaint));
    std::printf("  djpeg of the page picture     %8.1f ms\n", median(djpeg));
    std::printf("  60-step drag, frame per step  %8.1f ms (%.1f ms a step)\n", median(drag), median(drag) / 60);
    return 0;
}
