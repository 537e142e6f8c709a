#pragma once

#include "pageeditor/undokeeper.h"

#include <QString>

#include <memory>

namespace core {
class TBaseElem;
class TBookEx;
class Tpage;
} // namespace core

namespace pageeditor {

class PageMovie;

struct ElementBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TextValues {
    int size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool selectable = false;
    qint64 color = 0; // window order; dynamic text keeps it as given
    QString font = QStringLiteral("tahoma");
    QString content;
    QString align = QStringLiteral("left");
    QString style; // dynamic text and bubble: the style movie
    QString content2; // dynamic text
};

struct VideoValues {
    QString src;
    bool restart = false;
    bool onlywhenactive = false;
    bool loop = true;
    QString skin;
    bool autoplay = true;
};

struct ShapeValues {
    QString movie;
    quint32 bordercolor = 0; // window order
    int borderside = 0;
    double borderalpha = 1;
    quint32 color = 0; // window order
    double alpha = 1;
};

// A new shape of the Shape tool: blue with a darker border, thin enough to leave the fill in sight (at 20 px, as
// first designed, the border covered most of a small shape).
ShapeValues NewShapeValues(const QString& movie);

// A copy of a page element of its exact class with its action's working values, and the request that
// creates it in the movie; no copy for classes the movie does not create.
struct ElementRequest {
    std::unique_ptr<core::TBaseElem> copy;
    QString request;
};
ElementRequest CloneElementForRequest(const core::TBaseElem& element);

// Speaks to the page-editor movie and keeps the model and the undo history in step with what it asks the
// movie to do. Requests that fail return false with the reason; the ones whose failure the editor ignores
// (delete, modify, effect) log it. One instance for the program's life; main thread only.
class PageEditorAdapter {
public:
    explicit PageEditorAdapter(UndoKeeper& undo);

    void BindPageFlash(PageMovie* movie) { m_movie = movie; }
    PageMovie* movie() const { return m_movie; }
    void SetBook(core::TBookEx* book) { m_book = book; }
    core::TBookEx* book() const { return m_book; }
    UndoKeeper& undo() const { return m_undo; }

    int chapter() const { return m_chapter; }
    int page() const { return m_page; }
    // The page of the last SendLoadXml, null when there is none.
    core::Tpage* openPage() const;
    core::Tpage* pageAt(int chapter, int page) const;

    bool recordUndo() const { return m_recordUndo; }
    // Pauses recording for a replay; the flag returns however the scope is left.
    class RecordPause {
    public:
        explicit RecordPause(PageEditorAdapter& adapter);
        ~RecordPause();
        RecordPause(const RecordPause&) = delete;
        RecordPause& operator=(const RecordPause&) = delete;

    private:
        PageEditorAdapter& m_adapter;
        bool m_previous;
    };

    void SetPageMovie(const QString& path);
    bool SendRequest(const QString& request, QString* error = nullptr);
    bool SendLoadXml(const QString& movie, int chapter, int page, QString* error = nullptr);

    // Each appends the element to the open page, asks the movie to create it and returns its index; -1 (the
    // model unchanged) when there is no open page or the movie refuses.
    int AddTextElement(const ElementBox& box, const TextValues& values, QString* error = nullptr);
    int AddDynamicTextElement(const ElementBox& box, const TextValues& values, QString* error = nullptr);
    int AddBubbleTextElement(const ElementBox& box, const TextValues& values, QString* error = nullptr);
    int AddImageElement(const ElementBox& box, int fileType, const QString& source, QString* error = nullptr);
    int AddGalleryElement(const ElementBox& box, const QString& style, const QString& galleryFile,
        const QString& joinedList, QString* error = nullptr);
    int AddPlaylistElement(
        const ElementBox& box, const QString& playlistFile, const QString& playlistXml, QString* error = nullptr);
    int AddVideoElement(const ElementBox& box, const VideoValues& values, QString* error = nullptr);
    int AddVimeoElement(const ElementBox& box, const QString& source, QString* error = nullptr);
    int AddShapeElement(const ElementBox& box, const ShapeValues& values, QString* error = nullptr);

    // Undo and redo: nothing is recorded. An index past the end appends.
    bool ReinsertElement(const core::TBaseElem& element, int index, QString* error = nullptr);
    bool ReinsertElementInModel(const core::TBaseElem& element, int chapter, int index, int page);

    // Only for 1..last; false (nothing changed or sent) otherwise.
    bool SendDelete(int index);
    // Records kind 7 (index <= 0), 6 (a resource text; `beforeText` is the element's text before) or 1, then
    // asks the movie; the model was changed by the caller.
    void SendModify(const QString& elementXml, int index, const QString& resourceText, bool resourceChanged,
        const QString& beforeText = {});
    bool SendMouseDown(int x, int y, QString* error = nullptr);
    bool SendMove(int from, int to, QString* error = nullptr);
    bool SendSelect(int index);
    void SendStartEffect(int index);
    bool SendUnselect(QString* error = nullptr);

private:
    int addElement(std::unique_ptr<core::TBaseElem> element, const QString& word, const QString& request,
        const QString& resourceText, QString* error);
    void logSwallowed(const QString& request, const QString& error) const;

    UndoKeeper& m_undo;
    PageMovie* m_movie = nullptr;
    core::TBookEx* m_book = nullptr;
    int m_chapter = -1;
    int m_page = -1;
    bool m_recordUndo = true;
};

// The program's one adapter (CreatePageEditorAdapter at start-up).
PageEditorAdapter& GlobalPageEditorAdapter();

} // namespace pageeditor
