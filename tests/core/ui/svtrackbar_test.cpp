/*
 * Exercises a slider with one thumb and an optional pair of start and end markers, using simulated
 * mouse input on a window that is really shown. The fixture builds the control, record() turns its
 * signals into a list of names, and click() and drag() produce the input. Setters clamp silently,
 * so the recorded names come from the mouse alone. Tests that use the markers turn segments on
 * first, because doing so resets both markers to the full range.
 */
#include "core/ui/svtrackbar.h"

#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace core::ui;

namespace {

class SVTrackbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar = std::make_unique<TSVTrackbar>();
        bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    }

    // Records the control's events by name, in the order they fire.
    void record()
    {
        // Only the pointer to the name is kept, so it has to outlive the connection, as a literal
        // does. Each call of record() adds another full set of connections; without a disconnect
        // in between, each event would be logged twice.
        auto log = [this](const char* name) { return [this, name] { events << QString::fromLatin1(name); }; };
        QObject::connect(bar.get(), &TSVTrackbar::changed, log("Change"));
        QObject::connect(bar.get(), &TSVTrackbar::tickChanged, log("TickChange"));
        QObject::connect(bar.get(), &TSVTrackbar::startChanged, log("StartChange"));
        QObject::connect(bar.get(), &TSVTrackbar::endChanged, log("EndChange"));
        QObject::connect(bar.get(), &TSVTrackbar::tickMousePressed, log("TickMouseDown"));
        QObject::connect(bar.get(), &TSVTrackbar::tickMouseMoved, log("TickMouseMove"));
        QObject::connect(bar.get(), &TSVTrackbar::tickMouseReleased, log("TickMouseUp"));
        QObject::connect(bar.get(), &TSVTrackbar::startMousePressed, log("StartMouseDown"));
        QObject::connect(bar.get(), &TSVTrackbar::startMouseReleased, log("StartMouseUp"));
        QObject::connect(bar.get(), &TSVTrackbar::endMousePressed, log("EndMouseDown"));
        QObject::connect(bar.get(), &TSVTrackbar::trackMousePressed, log("TrackMouseDown"));
        QObject::connect(bar.get(), &TSVTrackbar::trackMouseReleased, log("TrackMouseUp"));
    }

    void click(QPoint pos) { QTest::mouseClick(bar.get(), Qt::LeftButton, {}, pos); }

    void drag(QPoint from, std::initializer_list<QPoint> path)
    {
        QTest::mousePress(bar.get(), Qt::LeftButton, {}, from);
        // Tracks the latest point so that the button is released where the pointer stopped and the
        // release adds no jump.
        QPoint last = from;
        for (QPoint to : path) {
            QTest::mouseMove(bar.get(), to);
            last = to;
        }
        QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, last);
    }

    std::unique_ptr<TSVTrackbar> bar;
    QStringList events;
};

} // namespace

TEST_F(SVTrackbarTest, StartsWithTheDesignDefaults)
{
    TSVTrackbar fresh;
    EXPECT_EQ(fresh.size(), QSize(280, 33));
    EXPECT_EQ(fresh.min(), 0);
    EXPECT_EQ(fresh.max(), 100);
    EXPECT_EQ(fresh.startPos(), 0);
    EXPECT_EQ(fresh.endPos(), 100);
    EXPECT_TRUE(fresh.showTick());
    EXPECT_FALSE(fresh.showSegment());
    EXPECT_EQ(fresh.lineColor(), QColor(Qt::blue));
    // The track covers x 2 to 277. With a thumb 26 pixels wide, 276 - 26 = 250 pixels are left for
    // its travel.
    EXPECT_EQ(fresh.trackRect(), QRect(2, 10, 276, 6));
    EXPECT_EQ(fresh.tickimg().Up.size(), QSize(26, 9));
    EXPECT_EQ(fresh.segmentStart().Up.size(), QSize(16, 16));
    EXPECT_FALSE(TrackbarResource(QStringLiteral("SEGMENTENDHOT")).isNull());
}

TEST_F(SVTrackbarTest, SettersClampWithoutFiringEvents)
{
    record();
    bar->setPosition(500);
    EXPECT_EQ(bar->position(), 100);
    bar->setPosition(-5);
    EXPECT_EQ(bar->position(), 0);

    bar->setPosition(80);
    // Max stays at least one above Min: with Min 0, -3 becomes 1, which also pulls the position of
    // 80 and the end marker down to 1.
    bar->setMax(-3); // not above Min
    EXPECT_EQ(bar->max(), 1);
    EXPECT_EQ(bar->position(), 1);
    EXPECT_EQ(bar->endPos(), 1);

    bar->setMax(100);
    bar->setStartPos(30);
    bar->setEndPos(60);
    bar->setMin(40); // re-clamps the start marker
    EXPECT_EQ(bar->startPos(), 40);
    EXPECT_EQ(bar->position(), 40);
    bar->setMax(50); // and the end marker
    EXPECT_EQ(bar->endPos(), 50);
    // The same gap is kept from the other side: with Max at 50, a Min of 70 becomes 49.
    bar->setMin(70); // not below Max
    EXPECT_EQ(bar->min(), 49);
    EXPECT_LE(bar->min(), bar->startPos());
    EXPECT_LE(bar->startPos(), bar->endPos());

    // The markers may meet but not cross. Each setter stops at the other marker instead of pushing
    // it along.
    bar->setStartPos(bar->endPos() + 1);
    EXPECT_EQ(bar->startPos(), bar->endPos());
    bar->setEndPos(bar->min());
    EXPECT_EQ(bar->endPos(), bar->startPos());

    bar->setShowSegment(true);
    EXPECT_EQ(bar->startPos(), bar->min());
    EXPECT_EQ(bar->endPos(), bar->max());
    // Covers all the setter calls above, including those that moved the position or a marker only
    // by clamping it.
    EXPECT_TRUE(events.isEmpty()) << events.join(u',').toStdString();
}

TEST_F(SVTrackbarTest, PageSliderClicksAtBothEndsGiveFirstAndLastPage)
{
    bar->setMax(2);
    bar->setMin(1);
    bar->setPosition(2);
    const QRect track = bar->trackRect();
    // The ends of the track lie outside the range of the thumb's centre, x 15 to 265, so x 2 and x
    // 277 are clamped to the first and last page.
    click(QPoint(track.left(), track.center().y()));
    EXPECT_EQ(bar->position(), 1);
    click(QPoint(track.right(), track.center().y()));
    EXPECT_EQ(bar->position(), 2);
}

TEST_F(SVTrackbarTest, ThumbDragFiresMoveThenTickChangeThenChange)
{
    record();
    const QPoint thumb = bar->tickRect().center();
    // The second point differs only in y, so the value stays at 20. That move still fires
    // TickMouseMove and Change, but TickChange comes only when the value changes.
    drag(thumb, { thumb + QPoint(50, 0), thumb + QPoint(50, 1) });
    EXPECT_EQ(events,
        QStringList(
            { "TickMouseDown", "TickMouseMove", "TickChange", "Change", "TickMouseMove", "Change", "TickMouseUp" }));
    EXPECT_EQ(bar->position(), 20); // 50 of 250 pixels
    EXPECT_EQ(bar->tickState(), TSVTrackbar::PartState::Up);
}

TEST_F(SVTrackbarTest, StartMarkerDraggedPastTheEndMarkerStopsThere)
{
    bar->setShowSegment(true);
    for (qint64 end : { qint64(100), qint64(60) }) {
        SCOPED_TRACE(end);
        // The start marker goes back first. The previous pass left it at 100, and the end marker
        // cannot be set below it, so setting 60 first would have no effect.
        bar->setStartPos(0);
        bar->setEndPos(end);
        events.clear();
        record();
        const QPoint marker = bar->startMarkerRect().center();
        // x 400 lies beyond the 280 pixels of the control; the pressed marker keeps following the
        // mouse out there. StartChange comes once for each of the two moves.
        drag(marker, { QPoint(200, marker.y()), QPoint(400, marker.y()) });
        EXPECT_EQ(bar->startPos(), end);
        EXPECT_EQ(bar->startPos(), bar->endPos());
        EXPECT_EQ(events.first(), QStringLiteral("StartMouseDown"));
        EXPECT_EQ(events.count(QStringLiteral("StartChange")), 2);
        EXPECT_EQ(events.last(), QStringLiteral("StartMouseUp"));
        // Drops the connections made by record() so that the next pass does not log its events
        // twice.
        QObject::disconnect(bar.get(), nullptr, nullptr, nullptr);
    }
}

TEST_F(SVTrackbarTest, EndMarkerCannotPassTheStartMarker)
{
    bar->setShowSegment(true);
    bar->setStartPos(40);
    const QPoint marker = bar->endMarkerRect().center();
    // x 5 is close to the left end, far below 40, so the marker is stopped by the start marker and
    // not by Min.
    drag(marker, { QPoint(5, marker.y()) });
    EXPECT_EQ(bar->endPos(), 40);
}

TEST_F(SVTrackbarTest, WithoutSegmentsAClickOnAMarkerPlaceHitsTheTrack)
{
    // With segments on, the start marker covers the left end of the track row.
    bar->setShowSegment(true);
    // The spot lies within both the start marker and the track, so which of them reacts depends
    // only on whether segments are shown.
    const QPoint spot(10, bar->segmentOffset());
    ASSERT_TRUE(bar->startMarkerRect().contains(spot));
    record();
    click(spot);
    EXPECT_EQ(events.first(), QStringLiteral("StartMouseDown"));

    bar->setShowSegment(false);
    // At 50 the thumb begins at x 127, well clear of the spot, and the click has a value to
    // change. x 10 is left of the first thumb centre at 15, so the position becomes 0. A click on
    // the track fires TickChange but no Change.
    bar->setPosition(50);
    ASSERT_TRUE(bar->trackRect().contains(spot));
    events.clear();
    click(spot);
    EXPECT_EQ(events, QStringList({ "TrackMouseDown", "TickChange", "TrackMouseUp" }));
    EXPECT_EQ(bar->position(), 0);
}

TEST_F(SVTrackbarTest, DisabledControlIgnoresTheMouse)
{
    record();
    bar->setEnabled(false);
    EXPECT_EQ(bar->tickState(), TSVTrackbar::PartState::Disabled);
    // This point is at x 199, away from the thumb at the left end. On an enabled control it would
    // give (199 - 15) * 100 / 250 = 73.6, so 74.
    click(bar->trackRect().center() + QPoint(60, 0));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(bar->position(), 0);
}

TEST_F(SVTrackbarTest, ControlNarrowerThanItsThumbStaysAtMin)
{
    // A Min other than 0 shows that the control falls back to Min and not to zero.
    bar->setMin(5);
    bar->resize(20, 33);
    bar->setPosition(30);
    drag(QPoint(10, 8), { QPoint(15, 8) }); // the thumb covers the whole track
    EXPECT_EQ(bar->position(), 5);
    EXPECT_EQ(bar->tickRect().left(), bar->trackRect().left());
}
