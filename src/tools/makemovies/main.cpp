// Writes the program folder's movies of the book viewer: other/framework.swf and the preloaders in
// preloader/. Each is a one-frame movie carrying the viewer's role marker; the Flash host plays it with the
// HTML5 viewer. Also the page editor's movie (its canvas plays it).
// Run by the build: makemovies <program folder> [<data folder>]; with the data folder also the style movies of
// its stock elements.
#include "elementmovies.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrole.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QSize>

#include <cstdio>

namespace {

struct Movie {
    const char* path;
    QColor background;
    const char* look = ""; // a preloader's frame label: the loading screen the viewer draws for it
};

// Publishing sets a preloader's stage to 1100 x 700; the movies start at that size.
constexpr QSize kStage(1100, 700);

const Movie kMovies[] = {
    { "other/framework.swf", QColor(0x33, 0x33, 0x33) },
    { "preloader/bookcase.swf", QColor(0x33, 0x33, 0x33), "bookcase" },
    { "preloader/classic.swf", QColor(0xF4, 0xF1, 0xEA), "classic" },
    { "preloader/midnight.swf", QColor(0x10, 0x18, 0x30), "midnight" },
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: makemovies <program folder> [<data folder>]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const Movie& movie : kMovies) {
        const QString target = folder.absoluteFilePath(QString::fromLatin1(movie.path));
        if (!QDir().mkpath(QFileInfo(target).absolutePath())
            || !platform::swf::WriteRoleMovie(
                target, kStage, platform::swf::BookViewerRole(), movie.background, QString::fromLatin1(movie.look))) {
            std::fprintf(stderr, "makemovies: could not write %s\n", qPrintable(target));
            return 1;
        }
    }
    // The work folder's copies get the page's stage.
    const QString editor = folder.absoluteFilePath(QStringLiteral("PageEditor.swf"));
    if (!platform::swf::WriteRoleMovie(editor, kStage, platform::swf::PageEditorRole())) {
        std::fprintf(stderr, "makemovies: could not write %s\n", qPrintable(editor));
        return 1;
    }
    // The text effect chooser's preview, played by the page editor's own runtime.
    const QString textEffect = folder.absoluteFilePath(QStringLiteral("TextEffect.swf"));
    if (!platform::swf::WriteRoleMovie(textEffect, QSize(348, 228), QStringLiteral("texteffect"), Qt::white)) {
        std::fprintf(stderr, "makemovies: could not write %s\n", qPrintable(textEffect));
        return 1;
    }
    QString failed;
    if (argc == 3
        && !WriteElementMovies(
            QString::fromLocal8Bit(argv[2]) + QStringLiteral("/elements"), folder.absolutePath(), failed)) {
        std::fprintf(stderr, "makemovies: could not write %s\n", qPrintable(failed));
        return 1;
    }
    return 0;
}
