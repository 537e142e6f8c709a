/*
 * Tests the slider's arithmetic on OrlTrackGeometry, which needs no widget, and then the
 * TOrlTrackbar widget with painting and a mouse drag. The geometry converts between values and
 * pixels, and limits the knob to the range or, while the segment is shown, to the segment.
 * Layout() is called with the control's width before any pixel is asked for.
 */
#include "core/ui/orltrackbar.h"
#include "core/ui/orltrackgeometry.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

using core::ui::OrlTrackGeometry;

namespace {

// A 400-pixel bar: 11-pixel markers on both sides leave a 378-pixel track from x = 11.
OrlTrackGeometry bar(qint64 max, int width = 400)
{
    OrlTrackGeometry g;
    g.SetMax(max);
    g.SetShowSegment(true);
    g.Layout(width);
    return g;
}

TEST(OrlTrackGeometry, DraggingToEitherEndGivesTheBoundsExactly)
{
    OrlTrackGeometry g = bar(1000);
    EXPECT_EQ(g.TrackLeft(), 11);
    EXPECT_EQ(g.TrackWidth(), 378);
    g.DragTickTo(5000);
    EXPECT_EQ(g.Position(), 1000);
    EXPECT_EQ(g.TickX(), g.TrackRight());
    g.DragTickTo(-50);
    EXPECT_EQ(g.Position(), 0);
    EXPECT_EQ(g.TickX(), 11);
}

TEST(OrlTrackGeometry, RoundingIsHalfToEven)
{
    // Span 4 over 8 usable pixels: a half pixel a value.
    OrlTrackGeometry g;
    g.SetMax(16);
    g.SetShowSegment(false);
    // The 11-pixel margins remain with the segment hidden: 30 - 22 = 8.
    g.Layout(30); // track 8 pixels
    ASSERT_EQ(g.UsableWidth(), 8);
    // Each pixel is worth 16 / 8 = 2 values, so x = 13 gives (13 - 11) * 2 = 4.
    const struct {
        int x;
        qint64 value;
    } atX[] = { { 11, 0 }, { 12, 2 }, { 13, 4 }, { 19, 16 } };
    for (const auto& c : atX)
        EXPECT_EQ(g.ValueAtX(c.x), c.value) << c.x;
    // Odd values fall halfway between pixels: 3 gives 1.5 and 5 gives 2.5, and both round to the
    // even 2.
    const struct {
        qint64 value;
        int x;
    } ofValue[] = { { 1, 11 + 0 }, { 3, 11 + 2 }, { 5, 11 + 2 }, { 7, 11 + 4 }, { 16, 19 } };
    for (const auto& c : ofValue)
        EXPECT_EQ(g.XOfValue(c.value), c.x) << c.value;
}

TEST(OrlTrackGeometry, SegmentAndPositionClampOnlyWithTheSegmentShown)
{
    OrlTrackGeometry g = bar(100);
    g.SetSegEndPos(60);
    g.SetSegStartPos(80);
    EXPECT_EQ(g.SegStartPos(), 60);
    g.SetSegStartPos(20);
    g.SetPosition(90);
    EXPECT_EQ(g.Position(), 60);
    g.SetPosition(5);
    EXPECT_EQ(g.Position(), 20);
    g.SetSegEndPos(500);
    EXPECT_EQ(g.SegEndPos(), 100);

    g.SetShowSegment(false);
    g.SetPosition(95);
    EXPECT_EQ(g.Position(), 95);
    // The segment still starts at 20, so reaching 0 shows that a hidden segment sets no limit.
    g.SetPosition(-3);
    EXPECT_EQ(g.Position(), 0);

    // Moving the end marker before the knob pulls the knob along.
    OrlTrackGeometry h = bar(100);
    h.SetPosition(90);
    h.DragSegEndTo(h.XOfValue(50));
    EXPECT_EQ(h.SegEndPos(), 50);
    EXPECT_EQ(h.Position(), 50);
    // The knob dragged onto the end marker's pixel stays inside the segment.
    h.SetSegEndPos(37);
    h.DragTickTo(h.SegEndX() + 1);
    EXPECT_EQ(h.Position(), 37);
}

TEST(OrlTrackGeometry, ZeroSpanOrNarrowControlStaysAtMin)
{
    // Either case would leave nothing to divide by: a span of 7 - 7 = 0, or a width of 15 that is
    // less than the two margins of 11.
    const struct {
        const char* what;
        qint64 min;
        qint64 max;
        int width;
    } cases[] = { { "zero span", 7, 7, 400 }, { "narrower than its pictures", 0, 1000, 15 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrlTrackGeometry g;
        g.SetMax(c.max);
        g.SetMin(c.min);
        g.SetShowSegment(true);
        g.Layout(c.width);
        EXPECT_EQ(g.XOfValue(c.max), g.TrackLeft());
        EXPECT_EQ(g.ValueAtX(300), c.min);
        g.DragTickTo(300);
        EXPECT_EQ(g.Position(), c.min);
    }
}

TEST(OrlTrackbar, BackgroundPictureMissingPaintsNothingAndTheMouseMovesTheKnob)
{
    core::ui::TOrlTrackbar bar;
    bar.SetMax(1000);
    bar.SetShowSegment(true);
    bar.UseBGImage = true;
    QImage shot(bar.size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    // Leaving out DrawWindowBackground keeps the widget's background from filling the image, so a
    // transparent pixel means that nothing was painted there.
    bar.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(shot.pixel(200, 25), qRgba(0, 0, 0, 0));

    bar.UseBGImage = false;
    int changes = 0;
    QObject::connect(&bar, &core::ui::TOrlTrackbar::changed, [&changes] { ++changes; });
    // The press has to land on the knob for the move to drag it.
    const QPoint knob(bar.Geometry().TickX(), 25);
    QMouseEvent press(QEvent::MouseButtonPress, knob, bar.mapToGlobal(knob), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&bar, &press);
    const QPoint end(399, 25);
    QMouseEvent move(QEvent::MouseMove, end, bar.mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&bar, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, end, bar.mapToGlobal(end), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(&bar, &release);
    EXPECT_EQ(bar.Position(), 1000);
    // The press, move and release together give one signal.
    EXPECT_EQ(changes, 1);
}

} // namespace
