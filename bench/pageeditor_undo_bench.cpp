// 300 undos and 300 redos of drags on a page of 100 text elements, through the editing session and a movie
// that only answers, beside the 600 page copies they rest on (the history keeps one copy per step).
// Usage: pageeditor_undo_bench
#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "core/flashparams.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorsession.h"
#include "pageeditor/pagemovie.h"
#include "pageeditor/undokeeper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace pageeditor;

class AnsweringMovie : public PageMovie {
public:
    // main must set this before it opens the page: calling an empty std::function throws, and the
    // answer to a load calls it.
    std::function<void(const QString&)> notify;
    void SetMovie(const QString&) override { }
    bool CallFunction(const QString& request, QString*) override
    {
        // The answer is queued with a zero timer, so it arrives from the event loop after
        // CallFunction has returned and not in the middle of the session's own call.
        if (request.contains(QStringLiteral("\"as_loadxml\"")))
            QTimer::singleShot(
                0, [this] { notify(core::TFlashParamMerger(QStringLiteral("de_xmlcomplete")).GetXml()); });
        // Every request is reported as successful, and the result string is left untouched.
        return true;
    }
};

class NoView : public PageEditorView {
public:
    void SetCanvasEnabled(bool) override { }
    void SetUndoButtons(bool, bool) override { }
    void ShowSheet(EditorSheet) override { }
    void ToolsChanged(EditorTool) override { }
    void SetCanvasBackground(qint64) override { }
    void LayoutCanvas() override { }
    void PageChanged(int) override { }
    void SelectionChanged(int) override { }
    // The one view call with an effect: a message from the session would otherwise be lost in a
    // run without a window.
    void ShowMessage(const QString& text, bool) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

QString notification(const QString& name, const QStringList& args)
{
    // The arguments are added in list order, which is the order the receiver gets them in.
    core::TFlashParamMerger merger(name);
    for (const QString& arg : args)
        merger.AddString(arg);
    return merger.GetXml();
}

double timed(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QTemporaryDir work;
    core::TBookEx book;
    for (int c = 0; c < 3; ++c) {
        core::Tchapter* chapter = book.AddChapter();
        chapter->Setpagewidth(800);
        chapter->Setpageheight(600);
        core::Tpage* page = chapter->AddPage();
        // The picture goes in ahead of the texts, which is why the drags below number the texts
        // from 1 and the final count subtracts one.
        page->AddElement(std::make_unique<core::Timg>());
        // The condition on c lets only the middle chapter have the 100 texts; the other two pages
        // hold just their picture.
        for (int i = 0; c == 1 && i < 100; ++i) {
            auto text = std::make_unique<core::Ttxt>();
            text->Setcontent(QStringLiteral("Text %1 with a few words in it").arg(i));
            text->Setleft(i * 7);
            text->Setwidth(120);
            text->Setheight(30);
            page->AddElement(std::move(text));
        }
    }
    UndoKeeper undo;
    PageEditorAdapter adapter(undo);
    AnsweringMovie movie;
    NoView view;
    PageEditorExtensions extensions;
    PageEditorSession session(adapter, view, extensions);
    movie.notify = [&](const QString& request) { session.HandleFlashCall(request); };
    adapter.BindPageFlash(&movie);
    session.SetBook(&book, work.path(), 1);
    // Chapter 1 and page 0, counted from zero, name the page with the texts, the same one that is
    // copied at the end.
    session.OpenPage(1, 0, -1, false);
    // The queued answer can run only while events are processed, so without this loop the page
    // would never become ready.
    while (!session.pageReady())
        QCoreApplication::processEvents();

    const double record = timed([&] {
        for (int step = 1; step <= 300; ++step) {
            // Steps 1 to 300 visit elements 2 to 100 and then 1, three times over, so two steps in
            // a row never touch the same element.
            const QString element = QString::number(1 + step % 100);
            session.HandleFlashCall(notification(QStringLiteral("de_select"), { element }));
            // The step number is the value that varies, while 120 and 30 repeat the size the texts
            // were created with. An element's three visits differ by 100, for example 1, 101 and
            // 201 for element 2, so no drag repeats the one before it.
            session.HandleFlashCall(notification(QStringLiteral("de_resized"),
                { element, QString::number(step), "10", "120", "30", "0", "", "1", "1" }));
        }
    });
    // One undo for each recorded drag takes the page back through the whole run, which leaves 300
    // steps for the redos.
    const double undos = timed([&] {
        for (int i = 0; i < 300; ++i)
            session.Undo();
    });
    const double redos = timed([&] {
        for (int i = 0; i < 300; ++i)
            session.Redo();
    });
    const core::Tpage& page = *book.GetChapter(1)->GetPage(0);
    const double copies = timed([&] {
        for (int i = 0; i < 600; ++i)
            ClonePage(page);
    });
    std::printf("page of %d elements, history of %d steps\n", page.Count() - 1, undo.count());
    std::printf("300 drags recorded: %8.1f ms\n", record);
    std::printf("300 undos:          %8.1f ms\n", undos);
    std::printf("300 redos:          %8.1f ms\n", redos);
    std::printf("600 page copies:    %8.1f ms (the anchor)\n", copies);
    // Undos of 30 ms and redos of 30 ms beside copies of 40 ms would print 1.50x; a value near 1
    // means the copying accounts for about as much time as the steps.
    std::printf("undos and redos / copies: %.2fx\n", (undos + redos) / copies);
    // Closed by hand while the adapter, movie, view and book it works with still exist.
    session.Close();
    return 0;
}
