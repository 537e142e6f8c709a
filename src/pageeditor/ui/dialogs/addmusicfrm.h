#pragma once

#include "pageeditor/dialogs/listresults.h"
#include "pageeditor/ui/dialogs/editordialog.h"

#include <QFrame>
#include <QPointer>

class QLineEdit;
class QToolButton;

namespace pageeditor::ui {

class TListEditor;
class Taddmusicfrm;

// The drop-down of the music dialog for the address of a track: its button toggles it.
class TaddOLmusicfrm : public QFrame {
    Q_OBJECT
public:
    explicit TaddOLmusicfrm(Taddmusicfrm& owner);

    QLineEdit* edtOL = nullptr;
    QToolButton* btnOK = nullptr;

    void Toggle(QWidget* anchor);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void add();

    Taddmusicfrm& m_owner;
    QPointer<QWidget> m_anchor;
};

// The tracks of a playlist, from files and web addresses.
class Taddmusicfrm : public TEditorDialog {
    Q_OBJECT
public:
    explicit Taddmusicfrm(QWidget* parent = nullptr);

    TListEditor* lvMusic = nullptr;
    QToolButton* btnAddOL = nullptr;
    TaddOLmusicfrm* olMusic = nullptr;

    // A web address chosen in the drop-down becomes a row.
    void OnlineMusicAdded(const QString& address);

protected:
    bool Accept() override;
};

// Edit mode reads the playlist at path. On OK with a change a playlist (skin: the current music-player skin,
// its mini skin beside it) is written to path inside workFolder and the result is 1; otherwise 2. The
// caller's path is never changed.
int ShowMusicListDialog(QString& path, int mode, const QString& skin, const QString& workFolder,
    QString* folder = nullptr, QWidget* parent = nullptr);
int RunMusicDialog(Taddmusicfrm& form, QString& path, int mode, const QString& skin, const QString& workFolder);

} // namespace pageeditor::ui
