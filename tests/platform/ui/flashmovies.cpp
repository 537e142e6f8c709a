#include "flashmovies.h"

#include "platform/ui/flashruntime.h"
#include "platform/ui/testflashruntime.h"

#include <QFile>

using namespace platform;

// Recipe: a text file "role width height #rrggbb"; the reader below stands for the role marker of a movie.
FlashMovies::FlashMovies(const testsupport::TestSandbox& sandbox)
    : m_sandbox(sandbox)
{
    ui::TTestFlashRuntime::Register(Role());
    ui::SetMovieInspector([this](const QString& path) {
        m_inspected << path;
        swf::SwfInfo info;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return info;
        const QStringList fields = QString::fromUtf8(file.readAll()).split(u' ');
        if (fields.size() != 4)
            return info;
        info.valid = true;
        info.role = fields[0];
        info.stage = QSize(fields[1].toInt(), fields[2].toInt());
        info.background = QColor(fields[3]);
        return info;
    });
}

FlashMovies::~FlashMovies()
{
    ui::SetMovieInspector({});
    ui::RegisterFlashRuntime(Role(), {});
}

QString FlashMovies::write(const QString& name, const QSize& stage, const QColor& background)
{
    const QString text = QStringLiteral("%1 %2 %3 %4")
                             .arg(Role())
                             .arg(stage.width())
                             .arg(stage.height())
                             .arg(background.name());
    return m_sandbox.writeFile(name, text.toUtf8());
}
