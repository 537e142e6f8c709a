#pragma once

#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorsession.h"
#include "pageeditor/undokeeper.h"

#include "editorfixture.h"
#include "support/testsandbox.h"

#include <QStringList>

namespace core {
class TBookEx;
}

namespace editortest {

// A view that writes what the session asks of it into one log.
class RecordingView : public pageeditor::PageEditorView {
public:
    void SetCanvasEnabled(bool enabled) override { enabledState = enabled; }
    void SetUndoButtons(bool canUndo, bool canRedo) override
    {
        undoEnabled = canUndo;
        redoEnabled = canRedo;
    }
    void ShowSheet(pageeditor::EditorSheet sheet) override { this->sheet = sheet; }
    void ToolsChanged(pageeditor::EditorTool locked) override { tool = locked; }
    void SetCanvasBackground(qint64 argb) override { background = argb; }
    void LayoutCanvas() override { }
    void PageChanged(int globalIndex) override { page = globalIndex; }
    void SelectionChanged(int element) override { selection = element; }
    void ShowMessage(const QString& text, bool fatal) override { messages << text + (fatal ? " (fatal)" : ""); }

    bool enabledState = false;
    bool undoEnabled = false;
    bool redoEnabled = false;
    pageeditor::EditorSheet sheet = pageeditor::EditorSheet::Insert;
    pageeditor::EditorTool tool = pageeditor::EditorTool::None;
    qint64 background = 0;
    int page = -1;
    int selection = -2;
    QStringList messages;
};

// The calls into other modules' parts, as text.
class RecordingExtensions : public pageeditor::PageEditorExtensions {
public:
    void LoadPageFrame() override { calls << "page frame"; }
    void LoadElementFrame(int element) override { calls << QStringLiteral("frame %1").arg(element); }
    void EditElement(int element) override { calls << QStringLiteral("edit %1").arg(element); }
    bool InsertWithDialog(pageeditor::EditorTool tool, const QRect&) override
    {
        calls << QStringLiteral("dialog %1").arg(int(tool));
        return false;
    }
    void ElementInserted(int element) override { calls << QStringLiteral("inserted %1").arg(element); }
    void ElementDeleted(int element) override { calls << QStringLiteral("deleted %1").arg(element); }
    QStringList calls;
};

// A session on the fixture book with a recording movie that answers as_loadxml with de_xmlcomplete and
// as_select with de_select, the way the real canvas does (the first queued, the second at once).
class SessionFixture {
public:
    SessionFixture();
    ~SessionFixture();
    // Opens the page and lets the queued de_xmlcomplete arrive.
    void open(int chapter, int page, int select = -1);
    // Adds texts of these contents to the second page (chapter 1, page 0) and opens it.
    void openWithTexts(const QStringList& contents);
    void notify(const QString& name, const QStringList& args = {});
    void flush();
    core::Tpage& openPage() { return *adapter.openPage(); }

    testsupport::TestSandbox sandbox;
    std::unique_ptr<core::TBookEx> book;
    pageeditor::UndoKeeper undo;
    pageeditor::PageEditorAdapter adapter;
    RecordingMovie movie;
    RecordingView view;
    RecordingExtensions extensions;
    pageeditor::PageEditorSession session;
};

} // namespace editortest
