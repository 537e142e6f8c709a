// The floor of startup_bench: a program that links Qt Widgets alone and shows one window, reporting as the
// benchmark's own children do (shown, then answers after one more turn of the event loop).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &application, [&window] {
        if (window.isVisible())
            std::printf("shown\n");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, [] {
            std::printf("answers\n");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
    return application.exec();
}
