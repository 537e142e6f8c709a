#pragma once

#include "pageeditor/elements/elementoperations.h"

#include <QString>

namespace core {
class TBaseElem;
class Tpage;
class Tplaylist;
} // namespace core

namespace pageeditor {

// What the element operations share: the one colour conversion between the frames and the model, the
// element of the open page, the undo snapshot and the messages.

// The frames show window order (0x00BBGGRR), the model keeps red-green-blue.
quint32 StoredColorFromWindow(quint32 windowColor);
quint32 WindowColorFromStored(qint64 storedColor);

// The element at `index` of the adapter's open page as C; null for the page picture, an index off the page
// or another class.
core::TBaseElem* OpenElement(PageEditorAdapter& adapter, int index);
template <class C> C* OpenElementAs(PageEditorAdapter& adapter, int index)
{
    return dynamic_cast<C*>(OpenElement(adapter, index));
}

// The frame's name and box into the element, and the element to the movie (kind 1 unless a resource text
// comes with it).
void StoreGeometry(core::TBaseElem& element, const FrameGeometry& geometry);
void SendElement(EditContext& context, const core::TBaseElem& element, int index, bool resourceChanged);

// The kind-0 snapshot of the open page (or of `page`, a copy taken earlier), while recording.
void SnapshotOpenPage(PageEditorAdapter& adapter, const QString& text = {});
void SnapshotPage(PageEditorAdapter& adapter, const core::Tpage& page, const QString& text = {});

// The style movie's preview picture: the same path ending in ".jpg"; empty for no style.
QString StylePictureOf(const QString& stylePath);
// `srcorg`, or the fallback when that is empty.
QString StylePathOf(const core::TBaseElem& element, const QString& fallback);

// A chosen local file that is gone (an address is not checked here).
bool ChosenFileMissing(const QString& path);
// The text of a language constant, or the English one when no language file has it.
QString MessageText(const char* key, const char* english);
void WarnMissingFile(EditorDialogs& dialogs, const QString& path);
void WarnWriteFailed(EditorDialogs& dialogs, const QString& path);

// True when the file name without extension is "Introduction" (any case): the two-field dynamic text.
bool IsIntroductionStyle(const QString& stylePath);

// Reads a playlist file; a missing or malformed one leaves `playlist` new (false, logged).
bool ReadPlaylistOrEmpty(const QString& file, core::Tplaylist& playlist);

// A gallery (or playlist) file that exists but cannot be read: never written over.
bool UnreadableListFile(const QString& path, bool gallery);

// A new unique file name in PageEditorResFolder: prefix + chapter + "_" + page + ".xml" (the folder made).
QString NewResourceFile(const QString& prefix, int chapter, int page);

} // namespace pageeditor
