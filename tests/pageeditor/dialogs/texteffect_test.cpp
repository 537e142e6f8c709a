/*
 * Drives the text effect chooser without running it as a dialog. The form is built from a text,
 * the catalogue and the preview movie; the tests then change its controls, send the signals a user
 * would cause and read the outcome with ResultEffects. The preview runs on a registered runtime,
 * which the form uses as soon as it is built, so the runtime has to be registered first. The
 * fixture gives it a clock that the tests move by hand.
 */
#include "core/book/effects.h"
#include "core/book/textelems.h"
#include "core/flashparams.h"
#include "pageeditor/ui/texteffect/effectpreviewruntime.h"
#include "pageeditor/ui/texteffect/txteffectfrm.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/testflashruntime.h"

#include "support/testsandbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pageeditor::ui;

namespace {

QString catalogue() { return testsupport::ProgramFolder() + QStringLiteral("TextEffect.xml"); }

QString movie() { return testsupport::ProgramFolder() + QStringLiteral("TextEffect.swf"); }

// A text whose entrance is in the catalogue at a speed the catalogue does not offer, and whose leave the
// catalogue does not know.
std::unique_ptr<core::Ttxt> textWithEffects()
{
    auto txt = std::make_unique<core::Ttxt>();
    txt->effenter()->Setfunname(QStringLiteral("fadeIn"));
    txt->effenter()->Setspeed(0.55);
    txt->effenter()->Setstagger(0.07);
    txt->effenter()->Setloop(2);
    txt->effleave()->Setfunname(QStringLiteral("mystery"));
    txt->effleave()->Setspeed(0.4);
    return txt;
}

class TextEffectChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The preview reads its time from m_now, so a frame depends on the value a test sets and
        // not on how fast the test runs.
        TTextEffectRuntime::Register([this] { return m_now; });
    }
    // Registering again lets go of the clock, which captures this fixture. It also takes the place
    // of the recording runtime from PreviewRequests, whose lambda refers to a list local to that
    // test.
    void TearDown() override { TTextEffectRuntime::Register(); }
    qint64 m_now = 0;
    testsupport::TestSandbox m_sandbox;
};

TEST_F(TextEffectChooser, OkUntouchedKeepsTheElementsEffects)
{
    auto txt = textWithEffects();
    TtxtEffectfrm form(*txt, catalogue(), movie());
    EXPECT_EQ(form.cbbEneter->currentText(), QLatin1String("Fade"));
    EXPECT_EQ(form.EdtEnterRepeat->text(), QLatin1String("2"));
    core::Teffenter enter;
    core::Teffleave leave;
    // False means nothing was changed, but both results are filled all the same. The speed 0.55
    // and the name mystery come back as they were, although the catalogue offers neither.
    EXPECT_FALSE(form.ResultEffects(enter, leave));
    EXPECT_EQ(enter.speed(), 0.55);
    EXPECT_EQ(enter.stagger(), 0.07);
    EXPECT_EQ(leave.funname(), QLatin1String("mystery"));
}

TEST_F(TextEffectChooser, SpeedItemFollowsTheElementAndTouchedControlsRewrite)
{
    auto txt = textWithEffects();
    // Both values are now ones the controls can show, so rewriting the entrance from the controls
    // below gives the same speed again.
    txt->effenter()->Setspeed(0.4);
    txt->effenter()->Setstagger(0.05);
    TtxtEffectfrm form(*txt, catalogue(), movie());
    EXPECT_EQ(form.cbbEnterSpeed->currentIndex(), 2);
    EXPECT_EQ(form.cbbEnterSpeed->currentText(), QLatin1String("Fast")); // 0.4 s is the shortest
    // The leave is also at 0.4 s, but its name is not in the catalogue, so its speed box stands at
    // item 1 and not at 2.
    EXPECT_EQ(form.cbbLeaveSpeed->currentIndex(), 1);

    form.EdtEnterRepeat->setText(QStringLiteral("3"));
    // setText does not send textEdited, which Qt keeps for typing by the user, so the test sends
    // it itself.
    emit form.EdtEnterRepeat->textEdited(QStringLiteral("3"));
    core::Teffenter enter;
    core::Teffleave leave;
    EXPECT_TRUE(form.ResultEffects(enter, leave));
    EXPECT_EQ(enter.loop(), 3);
    EXPECT_EQ(enter.speed(), 0.4);
    EXPECT_EQ(leave.funname(), QLatin1String("mystery")); // the other part untouched
}

TEST_F(TextEffectChooser, PreviewRequests)
{
    QStringList calls;
    // Takes the place of the runtime from SetUp. It must come before the form is built, or the
    // opening request would not be recorded.
    platform::ui::RegisterFlashRuntime(TTextEffectRuntime::Role(), [&calls](platform::ui::FlashRuntimeHost& host) {
        auto runtime = std::make_unique<platform::ui::TestFlashRuntime>(host);
        runtime->SetScript([&calls](platform::ui::TestFlashRuntime&, const QString& request) {
            calls << request;
            return platform::ui::FlashCallResult::Reply({});
        });
        return runtime;
    });
    auto txt = textWithEffects();
    TtxtEffectfrm form(*txt, catalogue(), movie());
    ASSERT_EQ(calls.size(), 1); // opening previews the entrance
    core::TFlashParamParser opening(calls.first());
    EXPECT_EQ(opening.GetFunctionName(), QLatin1String("preview"));
    EXPECT_EQ(opening.Arguments().size(), 2);
    // mystery is the leave's effect, although the entrance is being previewed: argument 0 carries
    // the leave as well, and argument 1 tells which part to play.
    EXPECT_TRUE(opening.Argument(0).contains(QLatin1String("funname=\"mystery\"")));
    form.btnPreview->click();
    core::TFlashParamParser all(calls.last());
    // Playing everything needs no part number, so one argument is left.
    EXPECT_EQ(all.GetFunctionName(), QLatin1String("previewall"));
    EXPECT_EQ(all.Arguments().size(), 1);
    emit form.cbbLeave->activated(1);
    // 1 stands for the leave.
    EXPECT_EQ(core::TFlashParamParser(calls.last()).Argument(1), QLatin1String("1"));
}

TEST_F(TextEffectChooser, FramesMoveWithTheClock)
{
    auto txt = textWithEffects();
    TtxtEffectfrm form(*txt, catalogue(), movie());
    form.resize(form.sizeHint());
    // Set before the effect is chosen, so the preview starts at 1000. The three frames are then
    // taken 0, 300 and 60300 ms into it: at the start, on the way and long after the end.
    m_now = 1000;
    form.cbbEneter->setCurrentIndex(form.cbbEneter->findText(QStringLiteral("Zoom in")));
    // setCurrentIndex does not send activated, and the new preview starts from that signal.
    emit form.cbbEneter->activated(form.cbbEneter->currentIndex());
    const QImage start = form.SWF->grab().toImage();
    m_now += 300;
    const QImage middle = form.SWF->grab().toImage();
    m_now += 60000;
    const QImage rest = form.SWF->grab().toImage();
    EXPECT_NE(start, middle);
    EXPECT_NE(middle, rest);
}

TEST_F(TextEffectChooser, WithoutCatalogueOnlyNone)
{
    auto txt = textWithEffects();
    TtxtEffectfrm form(*txt, m_sandbox.root() + QStringLiteral("missing.xml"), movie());
    EXPECT_EQ(form.cbbEneter->count(), 1);
    EXPECT_EQ(form.cbbEneter->itemText(0), QLatin1String("None"));
    // Choosing the only item again does not count as a change, so a missing catalogue does not
    // replace the text's fadeIn with None.
    emit form.cbbEneter->activated(0);
    core::Teffenter enter;
    core::Teffleave leave;
    EXPECT_FALSE(form.ResultEffects(enter, leave));
    EXPECT_EQ(enter.funname(), QLatin1String("fadeIn"));
}

} // namespace
