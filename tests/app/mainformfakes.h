#pragma once

#include "app/mainform/hooks.h"
#include "platform/messages.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

namespace mainformtest {

// Recording stand-ins for the windows the main window calls; all write into one log, so that a test
// sees the order of what happened.

// Adds pages to the project and reports like the import thread: prepare (sent), ready (posted).
class FakeImport : public app::ImportHook {
public:
    explicit FakeImport(QStringList& log)
        : m_log(log)
    {
    }
    int ShowImportForm(core::TProject& project) override;
    int result = app::HookDone;
    int pages = 2;
    std::function<void(const core::TProject&)> seen; // the project as the dialog gets it
    platform::WindowHandle mainWindow = 0; // where the reports go

private:
    QStringList& m_log;
};

class FakePublish : public app::PublishHook {
public:
    explicit FakePublish(QStringList& log)
        : m_log(log)
    {
    }
    bool available() const override { return true; }
    app::PublishOutcome PublishProject(core::TProject&, int kind) override;
    app::PublishOutcome PublishBatch(core::TProject&) override;
    app::PublishOutcome outcome;
    std::function<void()> during; // what the publisher does to the files meanwhile

private:
    QStringList& m_log;
};

class FakeWelcome : public app::WelcomeHook {
public:
    explicit FakeWelcome(QStringList& log)
        : m_log(log)
    {
    }
    void ShowProjectManager(const QString& sort) override { m_log << QStringLiteral("manager ") + sort; }
    QString CurrentCategory() const override { return QStringLiteral("Family"); }
    bool previewAvailable() const override { return true; }
    void ShowPreview(core::TProject&) override { m_log << QStringLiteral("preview"); }

private:
    QStringList& m_log;
};

class FakeEditor : public app::PageEditorHook {
public:
    explicit FakeEditor(QStringList& log)
        : m_log(log)
    {
    }
    bool available() const override { return true; }
    bool EditBook(core::TProject& project, const QString&, int page) override
    {
        m_log << QStringLiteral("edit %1").arg(page);
        if (edit)
            edit(project);
        if (fails)
            throw std::runtime_error("the editor failed");
        return changes;
    }
    std::function<void(core::TProject&)> edit; // what the user does in the editor
    bool fails = false;
    bool changes = true;

private:
    QStringList& m_log;
};

// Records the template choice and the contents calls of a project becoming ready.
class FakeContents : public app::ContentsHook {
public:
    explicit FakeContents(QStringList& log)
        : m_log(log)
    {
    }
    void ApplyTemplate(core::TProject&, const QString& group, const QString& name, bool keepLayout) override
    {
        m_log << QStringLiteral("template %1 %2 %3").arg(group, name, keepLayout ? "kept" : "new");
    }
    void LoadContents(core::TProject&) override { m_log << QStringLiteral("contents"); }

private:
    QStringList& m_log;
};

// Records the page states shown after the page editor.
class FakeSettings : public app::SettingsHook {
public:
    explicit FakeSettings(QStringList& log)
        : m_log(log)
    {
    }
    void ShowPageStates(int landscape, int hardCover, int hardPage) override
    {
        m_log << QStringLiteral("states %1 %2 %3").arg(landscape).arg(hardCover).arg(hardPage);
    }

private:
    QStringList& m_log;
};

} // namespace mainformtest
