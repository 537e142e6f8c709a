/*
 * Checks that calls on the preview adapter arrive at the Flash host as XML requests, and what
 * happens when the host is empty or gone. The fixture registers a recording runtime under a name
 * and writes a movie carrying that name, so loading the movie puts the recorder in the host.
 * Registration therefore has to come before SetMovie.
 */
#include "app/flashhostcontrol.h"

#include "platform/swf/swfmovie.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/testflashruntime.h"
#include "support/testsandbox.h"

#include <gtest/gtest.h>

#include <memory>

using platform::ui::TestFlashRuntime;
using platform::ui::TShockwaveFlashEx;

namespace {

// The adapter bound to a real Flash host playing a recording movie.
class PreviewHostTest : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
    std::unique_ptr<TShockwaveFlashEx> flash = std::make_unique<TShockwaveFlashEx>();
    // Built from flash, which must stay declared above it. It gets a plain pointer; the fixture
    // keeps the ownership.
    app::FlashHostControl control { flash.get() };
    preview::TFlashAdapter adapter;

    void SetUp() override
    {
        // The name must match the one written into the movie below, or the host would not play it
        // with the recorder.
        TestFlashRuntime::Register(QStringLiteral("previewtest"));
        adapter.Bind(&control);
    }
    // An empty entry replaces the recorder's, so it does not outlast the test.
    void TearDown() override { platform::ui::RegisterFlashRuntime(QStringLiteral("previewtest"), {}); }

    QString movie()
    {
        const QString path = sandbox.root() + QStringLiteral("book.swf");
        EXPECT_TRUE(platform::swf::WriteRoleMovie(path, QSize(100, 100), QStringLiteral("previewtest")));
        return path;
    }
    // Null when the host has no runtime or one of another type, hence the assertion before the
    // calls are read.
    const TestFlashRuntime* playing() const { return dynamic_cast<TestFlashRuntime*>(flash->Runtime()); }
};

TEST_F(PreviewHostTest, RequestsReachTheMovieAndDisposeFollowsTheMovie)
{
    flash->SetMovie(movie());
    adapter.SetHardCover(1);
    adapter.Dispose(control);
    ASSERT_NE(playing(), nullptr);
    EXPECT_EQ(playing()->calls(),
        (QStringList {
            // The number 1 arrives as a true element. The whole list is compared, so an extra,
            // missing or reordered request fails too.
            QStringLiteral(
                R"(<invoke name="as_bookprop" returntype="xml"><arguments><string>hardcover</string><true/></arguments></invoke>)"),
            QStringLiteral(R"(<invoke name="dispose" returntype="xml"><arguments/></invoke>)") }));

    flash->SetMovie(TShockwaveFlashEx::NoMovie());
    adapter.Dispose(control); // nothing to tell, nothing thrown
    adapter.SetHardCover(0); // refused by the empty host, dropped
    EXPECT_EQ(control.Movie(), TShockwaveFlashEx::NoMovie());
}

TEST_F(PreviewHostTest, GoneHostRefusesCalls)
{
    flash->SetMovie(movie());
    // The control and the adapter outlive the host from here on. The control must then report no
    // movie and refuse calls with an error text.
    flash.reset();
    EXPECT_EQ(control.Movie(), TShockwaveFlashEx::NoMovie());
    QString error;
    EXPECT_FALSE(control.CallFunction(QStringLiteral("<invoke/>"), &error));
    EXPECT_FALSE(error.isEmpty());
    // There is no result to look at: the step passes if the call returns.
    adapter.SetHardCover(1);
}

} // namespace
