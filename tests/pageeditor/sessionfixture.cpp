/*
 * Wires a real session to a fake movie and view, and plays the canvas's part by answering the
 * session's requests and sending it notifications as XML.
 */
#include "sessionfixture.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/flashparams.h"

#include <QCoreApplication>
#include <QTimer>

namespace editortest {

SessionFixture::SessionFixture()
    : book(MakeBook())
    , adapter(undo)
    , session(adapter, view, extensions)
{
    adapter.BindPageFlash(&movie);
    session.SetBook(book.get(), sandbox.root() + QStringLiteral("work"), 1);
    // Completion is posted to the event loop, not sent from within as_loadxml, so it arrives only
    // once events are processed, as flush does; a selection is answered at once.
    movie.onCall = [this](const QString& name, const QStringList& args) {
        if (name == QLatin1String("as_loadxml"))
            QTimer::singleShot(0, [this] { notify(QStringLiteral("de_xmlcomplete")); });
        else if (name == QLatin1String("as_select"))
            notify(QStringLiteral("de_select"), { args.value(0) });
    };
}

// Closes the session in the destructor's body, while the book and the movie it was given still
// exist.
SessionFixture::~SessionFixture() { session.Close(); }

void SessionFixture::open(int chapter, int page, int select)
{
    session.OpenPage(chapter, page, select, false);
    flush();
}

void SessionFixture::openWithTexts(const QStringList& contents)
{
    for (const QString& content : contents)
        AddText(*book->GetChapter(1)->GetPage(0), content);
    open(1, 0);
}

void SessionFixture::flush()
{
    // Several rounds, as handling one event may post another.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void SessionFixture::notify(const QString& name, const QStringList& args)
{
    core::TFlashParamMerger merger(name);
    for (const QString& arg : args)
        merger.AddString(arg);
    session.HandleFlashCall(merger.GetXml());
}

} // namespace editortest
