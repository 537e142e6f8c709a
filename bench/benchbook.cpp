/*
 * Builds the benchmark book on disk and in the project model in step, and holds the stopwatch the
 * benchmarks share. Each page gets a movie and a text file in the work folder, while the chapter
 * gets a page whose picture names that movie by path. `work` is joined to relative paths as it
 * stands, so it must end in a slash.
 */
#include "benchbook.h"

#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "core/project/project.h"
#include "core/viewer/layout.h"
#include "support/pagemovie.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSize>

#include <memory>

void BuildBenchBook(core::TProject& project, const QString& work, int pages)
{
    core::TKlayout().SaveToFile(work + QStringLiteral("files/data/layout.xml"));
    core::Tchapter* chapter = project.book()->AddChapter();
    QDir().mkpath(work + QStringLiteral("files/pages/en/high"));
    for (int n = 1; n <= pages; ++n) {
        const QString swf = work + QStringLiteral("files/pages/en/high/page_%1.swf").arg(n);
        WritePageMovie(swf, QSize(900, 1200));
        QFile text(QFileInfo(swf).path() + QStringLiteral("/page_%1.txt").arg(n));
        // The sentence is 47 bytes long, so 40 repeats give each page 1,880 bytes of text.
        if (text.open(QIODevice::WriteOnly))
            text.write(QByteArray("The text of a page, as the PDF tools write it. ").repeated(40));
        auto picture = std::make_unique<core::Timg>();
        picture->Setfiletype(1);
        auto source = std::make_unique<core::Tsrc>();
        source->Setnodevalue(swf);
        source->Setlang(QStringLiteral("en"));
        picture->AddSrc(std::move(source));
        chapter->AddPage()->AddElement(std::move(picture));
    }
}

double TimedMs(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}
