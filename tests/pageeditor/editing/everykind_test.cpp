// A page decorated through the tools as a user does it: one element of every kind inserted with its dialog
// (the screenshot through a capture), each changed once in its frame, those that take a click action given
// one; the model then holds all of them as they were made and changed, each change one undo step.
#include "everykindpage.h"

#include "../frames/recordinghost.h"

#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "pageeditor/pageeditorglobals.h"

#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pageeditor;
using editingtest::EditingFixture;

TEST(ElementEditingEveryKind, ThroughTheToolsChangedOnceWithTheirActions)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir files;
    const std::vector<editingtest::EveryKind> kinds = editingtest::EveryKindOfElement(files);
    ASSERT_FALSE(kinds.empty());

    EditingFixture e;
    editingtest::GoToPageThreeOnEveryAction(e);
    ASSERT_TRUE(e.f.open(1));
    const int first = e.page().Count();
    editingtest::InsertEveryKind(e, kinds, [&](const editingtest::EveryKind& k, int index) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(e.page().Count(), index + 1) << e.dialogs.warnings.join(u' ').toStdString();
        if (e.page().Count() != index + 1)
            return false;
        e.select(index);
        EXPECT_EQ(FrameKindOf(*e.page().GetElement(index)), k.kind);
        e.stepsTaken();
        framestest::typeInto(
            e.editing().frames()->frame(k.kind)->findChild<QSpinBox*>(QStringLiteral("edtY")), QStringLiteral("300"));
        EXPECT_EQ(e.page().GetElement(index)->top(), 300);
        EXPECT_EQ(e.stepsTaken(), 1) << "the change is one step";
        if (auto* withAction = dynamic_cast<core::TActionElem*>(e.page().GetElement(index))) {
            e.editing().ShowActionEditor();
            EXPECT_EQ(withAction->action()->actionid(), 1);
            EXPECT_EQ(e.lastKind(), UndoKind::Action);
        }
        return true;
    });
    const auto* dynamic = dynamic_cast<const core::Tdytxt*>(e.page().GetElement(first + 1));
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(e.dialogs.calls.at(1), QStringLiteral("AddText 1 0")) << "two fields for the Introduction style";
    EXPECT_EQ(dynamic_cast<const core::Timg*>(e.page().GetElement(first + 4))->filetype(), 4) << "GIF";
    EXPECT_EQ(dynamic_cast<const core::Timg*>(e.page().GetElement(first + 6))->filetype(), 3) << "Flickr";
    EXPECT_EQ(e.page().Count(), first + int(kinds.size()));
    EXPECT_TRUE(e.window().bookChanged());
}
