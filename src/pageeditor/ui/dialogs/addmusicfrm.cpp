/*
 * Builds a playlist from local music files and typed web addresses and writes it into the work
 * folder. The popup checks an address and passes it to the form that owns it, which adds it to the
 * same list as the chosen files. RunMusicDialog then repeats the dialog until the user cancels,
 * nothing has changed or the file is written.
 */
#include "pageeditor/ui/dialogs/addmusicfrm.h"

#include "pageeditor/dialogs/mediachecks.h"
#include "pageeditor/dialogs/pickergeometry.h"
#include "pageeditor/ui/dialogs/listeditor.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace pageeditor::ui {

// The owner is also the Qt parent, so the popup is destroyed with it and the stored reference
// stays valid.
TaddOLmusicfrm::TaddOLmusicfrm(Taddmusicfrm& owner)
    : QFrame(&owner, Qt::Popup | Qt::FramelessWindowHint)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("TaddOLmusicfrm"));
    setFrameShape(QFrame::Box);
    edtOL = new QLineEdit(this);
    edtOL->setObjectName(QStringLiteral("edtOL"));
    edtOL->setPlaceholderText(QStringLiteral("https://"));
    btnOK = new QToolButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setText(QStringLiteral("Add"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(edtOL, 1);
    row->addWidget(btnOK);
    connect(btnOK, &QToolButton::clicked, this, &TaddOLmusicfrm::add);
    connect(edtOL, &QLineEdit::returnPressed, this, &TaddOLmusicfrm::add);
    resize(360, 34);
}

void TaddOLmusicfrm::Toggle(QWidget* anchor)
{
    // A second call while the popup is open closes it, which makes one button both opener and
    // closer.
    if (isVisible() || !anchor) {
        hide();
        return;
    }
    // Remembered for mousePressEvent; the QPointer turns null if the button is destroyed.
    m_anchor = anchor;
    QScreen* screen = anchor->screen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // A popup is a window of its own, so the button's rectangle is converted to screen coordinates
    // and placed within the usable screen area.
    setGeometry(PlaceUnderButton(QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()), size(), work));
    edtOL->clear();
    show();
    edtOL->setFocus();
}

void TaddOLmusicfrm::mousePressEvent(QMouseEvent* event)
{
    // A popup also receives presses outside itself; Qt closes it and can replay the press to the
    // widget below. On the button, that replay would make a click that opens the popup again at
    // once, so it is turned off.
    if (m_anchor && m_anchor->rect().contains(m_anchor->mapFromGlobal(event->globalPosition().toPoint())))
        setAttribute(Qt::WA_NoMouseReplay);
    QFrame::mousePressEvent(event);
}

void TaddOLmusicfrm::add()
{
    const QString address = edtOL->text().trimmed();
    if (address.isEmpty()) {
        m_owner.Warn(QStringLiteral("CONST_PE_EMPTY_OLMUSIC"));
        return;
    }
    // The address must be well formed and also have an ending the music filter accepts; the
    // warning shows an example.
    if (!IsAcceptableAddress(address) || !AcceptsOnlineEnding(MusicFilter(), address)) {
        m_owner.Warn(QStringLiteral("CONST_PE_ERROROL_IMG"), MediaKindInfo(mkMusic).example);
        return;
    }
    hide();
    m_owner.OnlineMusicAdded(address);
}

Taddmusicfrm::Taddmusicfrm(QWidget* parent)
    : TEditorDialog(QStringLiteral("Add Music"), parent)
{
    setObjectName(QStringLiteral("Taddmusicfrm"));
    lvMusic = new TListEditor(410, 7, body());
    lvMusic->setObjectName(QStringLiteral("lvMusic"));
    btnAddOL = new QToolButton(lvMusic);
    btnAddOL->setObjectName(QStringLiteral("btnAddOL"));
    btnAddOL->setText(QStringLiteral("Add music from internet"));
    btnAddOL->setToolTip(btnAddOL->text());
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lvMusic, 1);
    column->addWidget(btnAddOL, 0, Qt::AlignLeft);
    olMusic = new TaddOLmusicfrm(*this);
    connect(btnAddOL, &QToolButton::clicked, this, [this] { olMusic->Toggle(btnAddOL); });
    connect(lvMusic, &TListEditor::addClicked, this, [this] {
        QStringList accepted;
        // A file dialog's filter does not stop a name typed by hand, so each file is matched
        // again. Those that do not fit are left out without a warning.
        for (const QString& file : ChooseFiles(MusicFilter(), true))
            if (MatchesFileFilter(MusicFilter(), file))
                accepted.append(file);
        lvMusic->appendRows(accepted);
    });
    resize(560, 340);
    finishCreate();
}

void Taddmusicfrm::OnlineMusicAdded(const QString& address) { lvMusic->appendRows({ address }); }

bool Taddmusicfrm::Accept()
{
    if (lvMusic->rows().isEmpty()) {
        Warn(QStringLiteral("CONST_PE_EMPTY_GAL"));
        return false;
    }
    return true;
}

int RunMusicDialog(Taddmusicfrm& form, QString& path, int mode, const QString& skin, const QString& workFolder)
{
    // The given skin and its mini skin are the starting values. The same object passes through the
    // read and on to the write, so what the read puts there is saved again.
    TPlaylistSettings settings { skin, MiniSkinOf(skin) };
    QStringList given;
    if (mode == 1 && !ReadPlaylistFile(path, given, settings)) {
        given.clear();
        // The settings are reset together with the rows, so a failed read leaves nothing half
        // filled behind.
        settings = { skin, MiniSkinOf(skin) };
    }
    form.lvMusic->setRows(given);
    while (form.exec() == core::ui::mrOk) {
        const QStringList rows = form.lvMusic->rows();
        // Only the rows are compared; a difference in the skin alone does not cause a write.
        if (EditResult(mode == 1, given, rows) == kResultUnchanged)
            return kResultUnchanged;
        if (WritePlaylistFile(workFolder, path, rows, settings))
            return kResultChanged;
        // After a failed write the loop shows the same form again, so the user's rows are not lost
        // and OK can be tried once more.
        form.Warn(QStringLiteral("CONST_PE_ERROR_IMG"), path);
    }
    return kResultUnchanged;
}

int ShowMusicListDialog(
    QString& path, int mode, const QString& skin, const QString& workFolder, QString* folder, QWidget* parent)
{
    Taddmusicfrm form(parent);
    if (folder)
        form.setFolder(*folder);
    const int result = RunMusicDialog(form, path, mode, skin, workFolder);
    // Updated whatever the result, cancel included.
    if (folder)
        *folder = form.folder();
    return result;
}

} // namespace pageeditor::ui
