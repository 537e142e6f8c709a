#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace core {
class TProject;
}

namespace app {

// Modal results the other windows give back: 1 done, 2 cancelled, 0 nothing done.
inline constexpr int HookNothing = 0;
inline constexpr int HookDone = 1;
inline constexpr int HookCancelled = 2;

// The import dialog: 0 nothing imported, 1 done, 2 cancelled. ShowImportForm returns only after its worker
// thread has ended.
class ImportHook {
public:
    virtual ~ImportHook() = default;
    virtual int ShowImportForm(core::TProject& project) = 0;
};

// What a publish run gives back: the result and the published file (may be empty).
struct PublishOutcome {
    int result = HookNothing;
    QString out;
};

// The publish dialogs; the default publishes nothing.
class PublishHook {
public:
    virtual ~PublishHook() = default;
    virtual bool available() const { return false; }
    // kind 0 the book, 1 a video.
    virtual PublishOutcome PublishProject(core::TProject&, int /*kind*/) { return {}; }
    virtual PublishOutcome PublishBatch(core::TProject&) { return {}; }
};

// The settings panels and the About window.
class SettingsHook {
public:
    virtual ~SettingsHook() = default;
    virtual void LoadSettingsControls(core::TProject&) { }
    virtual void ApplyLandscapeToPages(core::TProject&) { }
    // The three page states after the page editor (0 off, 1 on, 2 mixed), shown without running handlers.
    virtual void ShowPageStates(int /*landscape*/, int /*hardCover*/, int /*hardPage*/) { }
};

// The contents, bookmarks, languages and template panels.
class ContentsHook {
public:
    virtual ~ContentsHook() = default;
    virtual void SaveContents(core::TProject&) { }
    virtual void LoadContents(core::TProject&) { }
    virtual void FillBookmarkList(core::TProject&) { }
    virtual void FillBookLanguages(core::TProject&) { }
    virtual void ApplyTemplate(core::TProject&, const QString& /*group*/, const QString& /*name*/, bool /*keepLayout*/)
    {
    }
    virtual void Clear() { }
};

// The welcome page's lists and the phone and tablet preview.
class WelcomeHook {
public:
    virtual ~WelcomeHook() = default;
    virtual void FillCategoryCombo() { }
    virtual void ShowProjectManager(const QString& /*sort*/) { }
    virtual QString CurrentCategory() const { return {}; }
    virtual bool previewAvailable() const { return false; }
    virtual void ShowPreview(core::TProject&) { }
    virtual bool updateAvailable() const { return false; }
    // 2 asks the main window to close.
    virtual int ShowUpdateForm() { return HookNothing; }
    // recentpro.xml was rewritten.
    virtual void RecentListChanged() { }
    // The shelf's commands on its selected book: Edit (which opens it) and Preview.
    virtual bool shelfAvailable() const { return false; }
    virtual void EditSelectedBook() { }
    virtual void PreviewSelectedBook() { }
};

// The page editor: edits the book of the work folder from a page on; returns when its window has closed,
// true when the user changed the book.
class PageEditorHook {
public:
    virtual ~PageEditorHook() = default;
    virtual bool available() const { return false; }
    virtual bool EditBook(core::TProject&, const QString& /*workFolder*/, int /*pageIndex*/) { return false; }
};

// Message boxes of the window, replaced by tests. Ask answers QMessageBox::Yes, No or Cancel.
struct MessageBoxes {
    std::function<int(const QString& text, const QString& title)> Ask;
    std::function<void(const QString& text, const QString& title)> Warn;
    // The file chosen in an open dialog, "" when cancelled.
    std::function<QString(const QString& filter)> ChooseFile;
    // The files chosen for an import (several allowed), none when cancelled; the import's own open dialog
    // when unset. The filter is "Description|*.a;*.b|...".
    std::function<QStringList(const QString& filter, const QString& folder)> ChooseFiles;
};

} // namespace app
