/*
 * Shared helpers for the code that moves values between the property frames and the model.
 * OpenElement finds the target on the adapter's open page, the Snapshot functions record the state
 * before a change, StoreGeometry writes the frame's box, and SendElement passes the element's XML
 * on through the adapter. The snapshot has to come before the first setter, or undo would capture
 * the edited page. The rest deals with style paths, warnings, and playlist and gallery files.
 */
#include "pageeditor/elements/elementsupport.h"

#include "core/book/page.h"
#include "core/book/playlist.h"
#include "core/colorutils.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "core/uilanguage.h"
#include "pageeditor/dialogs/listresults.h"
#include "pageeditor/elements/editordialogs.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/pageeditorutils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace pageeditor {

// Exchanging the outer two colour bytes is its own inverse, so both directions use one function:
// window blue 0x00FF0000 is stored as 0x000000FF.
quint32 StoredColorFromWindow(quint32 windowColor) { return core::BgrToRgb(windowColor); }

quint32 WindowColorFromStored(qint64 storedColor) { return core::BgrToRgb(quint32(storedColor)); }

core::TBaseElem* OpenElement(PageEditorAdapter& adapter, int index)
{
    const core::Tpage* page = adapter.openPage();
    // Index 0 is the page picture, so it is refused like an index off the page; with Count() 4,
    // only 1 to 3 give an element.
    if (!page || index < 1 || index >= page->Count())
        return nullptr;
    return page->GetElement(index);
}

void StoreGeometry(core::TBaseElem& element, const FrameGeometry& geometry)
{
    element.Setcaption(geometry.caption);
    element.Setleft(geometry.left);
    element.Settop(geometry.top);
    element.Setwidth(geometry.width);
    element.Setheight(geometry.height);
}

void SendElement(EditContext& context, const core::TBaseElem& element, int index, bool resourceChanged)
{
    context.adapter.SendModify(element.GetXml(), index, QString(), resourceChanged);
}

void SnapshotPage(PageEditorAdapter& adapter, const core::Tpage& page, const QString& text)
{
    if (adapter.recordUndo())
        adapter.undo().SavePageSnapshot(page, adapter.chapter(), adapter.page(), text);
}

void SnapshotOpenPage(PageEditorAdapter& adapter, const QString& text)
{
    if (const core::Tpage* page = adapter.openPage())
        SnapshotPage(adapter, *page, text);
}

QString StylePictureOf(const QString& stylePath)
{
    if (stylePath.isEmpty())
        return QString();
    // A dot counts as an extension only after the last separator of either kind: "skins/blue.swf"
    // gives "skins/blue.jpg", while "a.b/blue" gives "a.b/blue.jpg". With neither, both are -1 and
    // ".jpg" is appended.
    const int slash = std::max(stylePath.lastIndexOf(u'/'), stylePath.lastIndexOf(u'\\'));
    const int dot = stylePath.lastIndexOf(u'.');
    return (dot > slash ? stylePath.left(dot) : stylePath) + QStringLiteral(".jpg");
}

QString StylePathOf(const core::TBaseElem& element, const QString& fallback)
{
    return element.srcorg().isEmpty() ? fallback : element.srcorg();
}

bool ChosenFileMissing(const QString& path)
{
    if (path.contains(QLatin1String("://")))
        return false;
    return path.isEmpty() || !QFileInfo(path).isFile();
}

QString MessageText(const char* key, const char* english)
{
    const QString text = core::GetLangConstant(QLatin1String(key));
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

void WarnMissingFile(EditorDialogs& dialogs, const QString& path)
{
    dialogs.Warn(MessageText("CONST_PE_ERROR_IMG", "The file does not exist or cannot be read.") + u'\n'
        + QDir::toNativeSeparators(path));
}

void WarnWriteFailed(EditorDialogs& dialogs, const QString& path)
{
    dialogs.Warn(
        MessageText("CONST_PE_ERROR_WRITE", "The file could not be written.") + u'\n' + QDir::toNativeSeparators(path));
}

bool IsIntroductionStyle(const QString& stylePath)
{
    return FileNameWithoutExt(stylePath).compare(QLatin1String("Introduction"), Qt::CaseInsensitive) == 0;
}

QString NewResourceFile(const QString& prefix, int chapter, int page)
{
    // Without a work folder the name stays empty, which callers must treat as a failure to write.
    if (PageEditorResFolder.isEmpty())
        return QString();
    ForceFolder(PageEditorResFolder);
    return MakeUniqueFileName(PageEditorResFolder + prefix + QString::number(chapter) + u'_' + QString::number(page)
        + QStringLiteral(".xml"));
}

bool UnreadableListFile(const QString& path, bool gallery)
{
    QStringList rows;
    TPlaylistSettings settings;
    // Existence is tested first, so a file that is simply absent does not count as unreadable.
    return QFileInfo::exists(path) && !(gallery ? ReadGalleryFile(path, rows) : ReadPlaylistFile(path, rows, settings));
}

bool ReadPlaylistOrEmpty(const QString& file, core::Tplaylist& playlist)
{
    // Loading goes into a local object, so a file that fails halfway leaves the caller's playlist
    // untouched.
    core::Tplaylist read;
    try {
        read.LoadFromFile(file);
    } catch (const core::ModelError& e) {
        core::WriteLog(QStringLiteral("Page editor: cannot read the playlist %1: %2").arg(file, e.message()));
        return false;
    }
    playlist.AssignFrom(read);
    return true;
}

} // namespace pageeditor
