// The lengths of the MP3 files given on the command line through the music dialog's audio library, one
// file after the other, as the dialog adds them; prints the files per second.
#include "platform/audio/audiolibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    auto library = platform::audio::CreateAudioLibrary();
    QElapsedTimer timer;
    timer.start();
    int read = 0;
    for (const QString& file : files) {
        qint64 seconds = 0;
        read += library->LoadAudioFile(file, seconds) && seconds > 0 ? 1 : 0;
    }
    const double elapsed = timer.nsecsElapsed() / 1e9;
    std::printf("audio library: %d of %d files, %.1f files/s\n", read, int(files.size()),
        elapsed > 0 ? files.size() / elapsed : 0.0);
    return read == files.size() ? 0 : 1;
}
