#pragma once

#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/undokeeper.h"
#include "pageeditor/ui/pageeditorfrm.h"

#include "support/testsandbox.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace core {
class TBookEx;
class Tpage;
} // namespace core
namespace platform::ui {
class TestFlashRuntime;
}

namespace windowtest {

// Waits (processing events) until the condition holds or two seconds pass.
bool WaitUntil(const std::function<bool()>& condition);

// The editor window on the fixture book in a sandbox, its movie (unless asked otherwise) the test runtime in the
// page-editor role, answering as the canvas does: de_xmlcomplete queued after as_loadxml, de_select at once for
// as_select. Page 2 (chapter 1, page 0) holds the texts "a", "b" and "c".
class WindowFixture {
public:
    using ExtensionsFactory
        = std::function<std::unique_ptr<pageeditor::PageEditorExtensions>(pageeditor::PageEditorAdapter&)>;
    // With `realCanvas` the page plays on the program's own canvas instead of the test runtime; the window
    // gets the extensions `makeExtensions` builds.
    explicit WindowFixture(bool realCanvas = false, const ExtensionsFactory& makeExtensions = {});
    ~WindowFixture();
    // Shows the window on a page and waits for it to be ready.
    bool open(int pageIndex = 1);
    platform::ui::TestFlashRuntime* runtime() const;
    // Every request the movie received since the last call, without XML arguments.
    QStringList takeCalls();
    void notify(const QString& name, const QStringList& args = {});
    core::Tpage& page(int chapter, int index) const;
    core::Tpage& openPage() const;

    testsupport::TestSandbox sandbox;
    std::unique_ptr<core::TBookEx> book;
    pageeditor::UndoKeeper undo;
    pageeditor::PageEditorAdapter adapter;
    std::unique_ptr<pageeditor::PageEditorExtensions> extensions;
    std::unique_ptr<pageeditor::ui::TPageEditorfrm> window;
    QStringList messages;

private:
    QStringList m_calls;
};

} // namespace windowtest
