/*
 * Sets up a page editor window over a small book and plays the movie's side of the conversation,
 * so tests can drive the window without the real canvas. The constructor picks the runtime, fills
 * a page, builds the window and hooks the movie once it reports ready; open() then shows a page
 * and pumps events until the session is ready. Requests from the window are logged in m_calls,
 * which takeCalls() empties, while notify() sends events the other way.
 */
#include "windowfixture.h"

#include "../editorfixture.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/page.h"
#include "core/flashparams.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/testflashruntime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace windowtest {

bool WaitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 2000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

namespace {
QString invoke(const QString& name, const QStringList& args)
{
    core::TFlashParamMerger merger(name);
    for (const QString& arg : args)
        merger.AddString(arg);
    return merger.GetXml();
}
} // namespace

WindowFixture::WindowFixture(bool realCanvas, const ExtensionsFactory& makeExtensions)
    : book(editortest::MakeBook())
    , adapter(undo)
    , extensions(makeExtensions ? makeExtensions(adapter) : nullptr)
{
    if (realCanvas)
        pageeditor::ui::RegisterPageEditorCanvas();
    else
        platform::ui::TestFlashRuntime::Register(QStringLiteral("pageeditor"));
    core::Tpage& inner = *book->GetChapter(1)->GetPage(0);
    // Count() grows with each text, so each lands 40 further right than the one before: 0, 40 and
    // 80 on a page that starts empty.
    for (const char* text : { "a", "b", "c" })
        editortest::AddText(inner, QString::fromLatin1(text), 40 * int(inner.Count()), 30);
    window = std::make_unique<pageeditor::ui::TPageEditorfrm>(adapter, extensions.get());
    window->SetMessageBox([this](const QString& text) { messages << text; });
    platform::ui::TShockwaveFlashEx* flash = window->flash();
    QObject::connect(flash, &platform::ui::TShockwaveFlashEx::OnReadyStateChange, flash, [this, flash](int state) {
        // The real canvas fails this cast, so with realCanvas no script is installed and m_calls
        // stays empty.
        auto* movie = dynamic_cast<platform::ui::TestFlashRuntime*>(flash->Runtime());
        if (state != 4 || !movie)
            return;
        QPointer<platform::ui::TShockwaveFlashEx> host(flash);
        movie->SetScript([this, host](platform::ui::TestFlashRuntime& self, const QString& request) {
            const core::TFlashParamParser parser(request);
            QStringList args = parser.Arguments();
            for (QString& arg : args) {
                if (arg.startsWith(QLatin1Char('<')))
                    arg = QStringLiteral("<xml>");
            }
            // A request to as_select with the argument 2 is logged as "as_select(2)".
            m_calls << parser.GetFunctionName() + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
            if (parser.GetFunctionName() == QLatin1String("as_loadxml")) {
                // Queued so that the load call returns before the completion event. The host as
                // context drops the timer if the control is gone, and the runtime is looked up
                // afresh when the timer fires.
                QTimer::singleShot(0, host, [host] {
                    if (auto* current = dynamic_cast<platform::ui::TestFlashRuntime*>(host->Runtime()))
                        current->Raise(invoke(QStringLiteral("de_xmlcomplete"), {}));
                });
            } else if (parser.GetFunctionName() == QLatin1String("as_select")) {
                // Raised inside the call, so the event goes out before the request gets its reply.
                self.Raise(invoke(QStringLiteral("de_select"), { parser.Argument(0) }));
            }
            return platform::ui::FlashCallResult::Reply(QString());
        });
    });
}

WindowFixture::~WindowFixture()
{
    if (window)
        window->close();
    // The window has to go while messages and m_calls still exist: both are declared after it, so
    // default member destruction would drop them first, although its callbacks write to them.
    window.reset();
}

bool WindowFixture::open(int pageIndex)
{
    window->SetBook(book.get(), sandbox.root() + QStringLiteral("work"), pageIndex);
    window->resize(1200, 760);
    window->show();
    return WaitUntil([this] { return window->session().pageReady(); });
}

platform::ui::TestFlashRuntime* WindowFixture::runtime() const
{
    return dynamic_cast<platform::ui::TestFlashRuntime*>(window->flash()->Runtime());
}

QStringList WindowFixture::takeCalls()
{
    QStringList calls = m_calls;
    m_calls.clear();
    return calls;
}

void WindowFixture::notify(const QString& name, const QStringList& args)
{
    if (platform::ui::TestFlashRuntime* movie = runtime())
        movie->Raise(invoke(name, args));
}

core::Tpage& WindowFixture::page(int chapter, int index) const { return *book->GetChapter(chapter)->GetPage(index); }

core::Tpage& WindowFixture::openPage() const { return *adapter.openPage(); }

} // namespace windowtest
