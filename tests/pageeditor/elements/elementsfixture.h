#pragma once

#include "pageeditor/elements/editordialogs.h"
#include "pageeditor/elements/elementoperations.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/undokeeper.h"

#include "../editorfixture.h"
#include "support/testsandbox.h"

#include <QList>
#include <QStringList>

namespace core {
class TBookEx;
}

namespace elementstest {

// The dialogs as a script: each dialog takes the next answer (none left: it is cancelled) and the log
// keeps what was asked. A gallery or music dialog answered with OK writes its list (`list`, "|"-joined)
// to the path it was given, or to `value` when that is set.
class ScriptedDialogs : public pageeditor::EditorDialogs {
public:
    struct Answer {
        Answer(int result = 1, QString value = {}, QString value2 = {}, QString list = {}, bool writeOnCancel = false)
            : result(result)
            , value(std::move(value))
            , value2(std::move(value2))
            , list(std::move(list))
            , writeOnCancel(writeOnCancel)
        {
        }
        int result = 1;
        QString value; // the text, path or address chosen
        QString value2; // the second text of the two-field layout
        QString list; // gallery pictures or music tracks
        bool writeOnCancel = false; // a dialog that wrote its file before the user cancelled
    };

    int AddText(QString& text, QString& text2, int layout, int mode) override;
    int AddMedia(int kind, QString& path, int mode) override;
    int AddGallery(QString& path, int mode) override;
    int AddOnlineMedia(int kind, QString& value, int mode) override;
    int AddSwf(QString& path, int mode) override;
    int MusicList(QString& path, int mode) override;
    void Warn(const QString& text) override { warnings << text; }

    QList<Answer> answers;
    QStringList calls; // "AddText 1 0": the dialog, its kind or layout, its mode
    QStringList offered; // the value each dialog was opened with
    QStringList warnings;

private:
    Answer next(const QString& call, const QString& given);
    int list(const QString& call, QString& path, int mode, bool gallery);
};

// A book in a temporary work folder with page 0 of chapter 1 open in a recording movie, and the scripted
// dialogs; the style globals point at small files of the sandbox.
class ElementsFixture {
public:
    ElementsFixture();
    ~ElementsFixture();

    core::Tpage& page() { return *adapter.openPage(); }
    // A file of the sandbox (created with its folders), by relative path.
    QString file(const QString& relativePath, const QByteArray& content = "x") const;
    // The names in the work folder's PageEditor folder.
    QStringList resourceFiles() const;
    // Clears the movie's log and the undo history, so a test sees only what follows.
    void forget();
    pageeditor::UndoKind lastKind() const;

    testsupport::TestSandbox sandbox;
    std::unique_ptr<core::TBookEx> book;
    pageeditor::UndoKeeper undo;
    pageeditor::PageEditorAdapter adapter;
    editortest::RecordingMovie movie;
    ScriptedDialogs dialogs;
    pageeditor::EditContext context { adapter, dialogs };
};

const pageeditor::ElementBox kBox { 30, 40, 200, 100 };

} // namespace elementstest
