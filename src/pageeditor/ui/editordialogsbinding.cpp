/*
 * Connects the editor's element operations to the real dialogs. Each Add method and MusicList
 * passes its arguments on with m_parent as the window and returns the dialog's result unchanged.
 * Those that browse for files also pass a pointer to the remembered folder of their kind, through
 * which the dialog can update the configuration.
 */
#include "pageeditor/ui/editordialogsbinding.h"

#include "core/orllog.h"
#include "pageeditor/pageeditconfig.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/dialogs/addgalleryfrm.h"
#include "pageeditor/ui/dialogs/addmusicfrm.h"
#include "pageeditor/ui/dialogs/addolmediafrm.h"
#include "pageeditor/ui/dialogs/addswffrm.h"
#include "pageeditor/ui/dialogs/addtxtfrm.h"
#include "pageeditor/ui/dialogs/multimediafrm.h"

#include <QMessageBox>

namespace pageeditor::ui {

namespace {

// The remembered folder of a kind; null while no configuration is loaded (the dialogs then start anywhere).
QString* folderOf(QString TPageEditConfig::*member)
{
    TPageEditConfig* config = GlobalPageEditConfig();
    // Points into the live configuration object, so a folder written through it changes the
    // configuration directly. The object must therefore outlast the dialog call. It is looked up
    // anew each time, so a configuration loaded later is found.
    return config ? &(config->*member) : nullptr;
}

} // namespace

int EditorDialogsBinding::AddText(QString& text, QString& text2, int layout, int mode)
{
    return ShowAddTextDialog(text, text2, layout, mode, m_parent);
}

int EditorDialogsBinding::AddMedia(int kind, QString& path, int mode)
{
    // Kind 4 has a folder of its own; every other kind that comes through here shares the Image
    // folder.
    QString* folder = folderOf(kind == 4 ? &TPageEditConfig::Video : &TPageEditConfig::Image);
    return ShowAddMediaDialog(kind, path, mode, PageEditorResFolder, folder, m_parent);
}

int EditorDialogsBinding::AddGallery(QString& path, int mode)
{
    return ShowAddGalleryDialog(path, mode, PageEditorWorkFolder, folderOf(&TPageEditConfig::Gallery), m_parent);
}

int EditorDialogsBinding::AddOnlineMedia(int kind, QString& value, int mode)
{
    return ShowAddOnlineMediaDialog(kind, value, mode, m_parent);
}

int EditorDialogsBinding::AddSwf(QString& path, int mode)
{
    return ShowAddSwfDialog(path, mode, folderOf(&TPageEditConfig::SWF), m_parent);
}

int EditorDialogsBinding::MusicList(QString& path, int mode)
{
    return ShowMusicListDialog(
        path, mode, SoundSkin, PageEditorWorkFolder, folderOf(&TPageEditConfig::Sound), m_parent);
}

void EditorDialogsBinding::Warn(const QString& text)
{
    // Logged before the box opens, because exec() blocks until the user answers.
    core::WriteLog(QStringLiteral("Page editor: ") + text);
    // m_parent is a QPointer and turns null when the window is destroyed; the box then opens
    // without a parent.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orlanta Leafwright"), text, QMessageBox::Ok, m_parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace pageeditor::ui
