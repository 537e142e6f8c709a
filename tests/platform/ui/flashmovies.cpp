/*
 * Registers the test runtime for the test role while a fixture lives, and writes movies of that
 * role into the sandbox.
 */
#include "flashmovies.h"

#include "platform/swf/swfmovie.h"
#include "platform/ui/flashruntime.h"
#include "platform/ui/testflashruntime.h"

using namespace platform;

FlashMovies::FlashMovies(const testsupport::TestSandbox& sandbox)
    : m_sandbox(sandbox)
{
    ui::TestFlashRuntime::Register(Role());
}

FlashMovies::~FlashMovies() { ui::RegisterFlashRuntime(Role(), {}); }

QString FlashMovies::write(const QString& name, const QSize& stage, const QColor& background)
{
    const QString path = m_sandbox.root() + name;
    // An empty path tells the caller that the movie was not written.
    return swf::WriteRoleMovie(path, stage, Role(), background) ? path : QString();
}
