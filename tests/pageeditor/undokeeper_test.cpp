/*
 * Pins down how the undo history moves, trims and forgets. Pages are told apart by the left
 * position of their first text, so a returned step can be recognised by one number. The tests
 * follow the order an editor uses: a snapshot of the page as it was, then a step after each
 * change, then undo and redo. The last test looks at a single deletion step without a keeper.
 */
#include "pageeditor/undokeeper.h"

#include "editorfixture.h"

#include "core/book/page.h"
#include "core/book/textelems.h"

#include <gtest/gtest.h>

using namespace pageeditor;

namespace {

// A page whose first text element sits at `left`.
std::unique_ptr<core::Tpage> page(int left)
{
    auto result = std::make_unique<core::Tpage>();
    editortest::AddText(*result, QStringLiteral("t"), left);
    return result;
}

// -1 marks a null step; the pages made here use positions from 0 up, so it can't be mistaken for
// one of them.
int leftOf(const TMemento* step) { return step ? step->page().GetElement(0)->left() : -1; }

} // namespace

TEST(UndoKeeper, ChangesUndoneRedoneAndTheTailDropped)
{
    UndoKeeper keeper;
    int notified = 0;
    keeper.SetUndoWindow([&] { ++notified; });
    keeper.SavePageSnapshot(*page(0), 1, 0);
    EXPECT_EQ(notified, 0) << "one step is nothing to undo";
    for (int left : { 1, 2, 3 })
        keeper.SaveUndoStep(*page(left), UndoKind::Properties, 1, {}, 0, 1, 0);
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(keeper.count(), 4);
    // Each undo hands back the step undone and leaves the state before it as the current step.
    for (int left : { 3, 2, 1 }) {
        ASSERT_TRUE(keeper.CanUndoStep());
        EXPECT_EQ(leftOf(keeper.RestoreUndoStep()), left);
        // After undoing 3 the current step is 2, and so on down to the snapshot at 0, which can't
        // itself be undone.
        EXPECT_EQ(leftOf(keeper.PeekUndoStep()), left - 1);
    }
    EXPECT_FALSE(keeper.CanUndoStep());
    EXPECT_EQ(keeper.RestoreUndoStep(), nullptr);
    for (int left : { 1, 2, 3 })
        EXPECT_EQ(leftOf(keeper.RestoreRedoStep()), left);
    EXPECT_FALSE(keeper.CanRedoStep());
    EXPECT_EQ(keeper.RestoreRedoStep(), nullptr);
    // A change after two undos drops the two redos.
    keeper.RestoreUndoStep();
    keeper.RestoreUndoStep();
    // The history was 0, 1, 2, 3 with 1 current after the two undos. Saving 9 cuts off 2 and 3 and
    // leaves 0, 1, 9, hence a count of 3.
    keeper.SaveUndoStep(*page(9), UndoKind::Properties, 1, {}, 0, 1, 0);
    EXPECT_EQ(keeper.count(), 3);
    EXPECT_FALSE(keeper.CanRedoStep());
    EXPECT_EQ(leftOf(keeper.RestoreUndoStep()), 9);
    EXPECT_EQ(leftOf(keeper.RestoreUndoStep()), 1);
}

TEST(UndoKeeper, KeepsThreeHundredAndOneSteps)
{
    UndoKeeper keeper;
    keeper.SavePageSnapshot(*page(0), 1, 0);
    for (int i = 1; i <= 301; ++i)
        keeper.SaveUndoStep(*page(i), UndoKind::Move, 1, {}, 2, 1, 0);
    EXPECT_EQ(keeper.count(), UndoKeeper::MaxSteps);
    // One snapshot and 301 changes make 302 steps, one over the limit, so the snapshot at 0 is
    // dropped and 1 becomes the base. The base can't be undone, which leaves 300 undos.
    EXPECT_EQ(leftOf(&keeper.step(0)), 1) << "the oldest went first";
    int undone = 0;
    while (keeper.RestoreUndoStep())
        ++undone;
    EXPECT_EQ(undone, 300);
}

TEST(UndoKeeper, SnapshotsOncePerPageAndSkipsEverySnapshot)
{
    UndoKeeper keeper;
    keeper.SavePageSnapshot(*page(0), 1, 0);
    keeper.SavePageSnapshot(*page(5), 1, 0);
    EXPECT_EQ(keeper.count(), 1) << "same page: no second snapshot";
    keeper.SaveUndoStep(*page(1), UndoKind::Properties, 1, {}, 0, 1, 0);
    // Undo, then a change on another page: two snapshots in a row.
    keeper.RestoreUndoStep();
    // The undone step at 1 is dropped as a redo tail and the new page's snapshot is added, leaving
    // the snapshots 0 and 50.
    keeper.SavePageSnapshot(*page(50), 1, 1);
    ASSERT_EQ(keeper.count(), 2);
    EXPECT_FALSE(keeper.CanUndoStep()) << "snapshots alone are nothing to undo";
    keeper.SaveUndoStep(*page(51), UndoKind::Properties, 1, {}, 0, 1, 1);
    EXPECT_EQ(leftOf(keeper.RestoreUndoStep()), 51);
    EXPECT_FALSE(keeper.CanUndoStep());
    EXPECT_EQ(leftOf(keeper.RestoreRedoStep()), 51) << "redo steps over the snapshot";
}

TEST(UndoKeeper, ClearingForgetsThePageSoTheFirstChangeIsUndoable)
{
    UndoKeeper keeper;
    keeper.SavePageSnapshot(*page(0), 1, 0);
    keeper.SaveUndoStep(*page(1), UndoKind::Properties, 1, {}, 0, 1, 0);
    keeper.ClearUndoHistory();
    EXPECT_EQ(keeper.count(), 0);
    // If the keeper still remembered this page, the snapshot would be skipped as a repeat and the
    // change after it would have no earlier state to return to.
    keeper.SavePageSnapshot(*page(1), 1, 0);
    keeper.SaveUndoStep(*page(2), UndoKind::Properties, 1, {}, 0, 1, 0);
    ASSERT_TRUE(keeper.CanUndoStep());
    keeper.RestoreUndoStep();
    EXPECT_EQ(leftOf(keeper.PeekUndoStep()), 1);
}

TEST(UndoKeeper, DeletionStepKnowsThePageAfter)
{
    core::Tpage page;
    editortest::AddText(page, QStringLiteral("image stand-in"));
    editortest::AddText(page, QStringLiteral("a"));
    editortest::AddText(page, QStringLiteral("b"));
    // A properties step holds the page after its change, but a deletion step holds the page before
    // it, with all three texts. The result is asked for separately through pageAfter(), where the
    // last text alone remains.
    const TMemento step(page, UndoKind::Delete, 1, 0, 1, 0, {}, {});
    EXPECT_EQ(step.page().Count(), 3);
    EXPECT_EQ(editortest::PageShape(*step.pageAfter()), QStringLiteral("Ttxt:b@10,10"));
}
