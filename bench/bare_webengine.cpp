// The anchor of the player's start: a bare Qt WebEngine window that shows one local page and prints "shown"
// once the page has drawn. Usage: bare_webengine <page.html>
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, &view, [](bool) {
        std::printf("shown\n");
        std::fflush(stdout);
    });
    view.resize(1100, 700);
    view.show();
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    return application.exec();
}
