/*
 * Edits the project's list of music tracks and plays them for preview. m_tracks and the rows of
 * the tree run in parallel, so row n must always describe track n. Selecting a row loads its times
 * into the position bar; playing sends position reports to OnPosition, which moves the bar and
 * restarts the track at its end. Edits stay in m_tracks until okClick rebuilds the project's
 * playlist and saves it. Changes of selection or play state end in updateControls, which decides
 * what may be pressed.
 */
#include "app/dialogs/musicform.h"

#include "core/book/playlist.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/config/appconfig.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/orltrackbar.h"
#include "platform/audio/audiolibrary.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

QString MusicTimeText(qint64 seconds)
{
    // The precision pads each part to two digits: 3725 seconds give 01:02:05. Hours are not
    // wrapped, so 360000 seconds give 100:00:00.
    return QString::asprintf("%.2lld:%.2lld:%.2lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

namespace {

// Rows drawn flat: a light blue fill when selected, text centred vertically, cut with an ellipsis.
class MusicRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole cell without calling the base class, so the style's own selection and focus
    // marks do not appear.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect row = option.rect.adjusted(1, 1, -1, -1);
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(row, selected ? QColor(185, 204, 236) : option.palette.base().color());
        const QRect text = row.adjusted(3, 0, -3, 0);
        painter->setPen(option.palette.text().color());
        // Shortened to the width left after the margins, so a long file name ends in an ellipsis
        // within its own column.
        const QString shown = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width());
        // Column 1 holds the track length and is aligned right, the file name left.
        painter->drawText(text, Qt::AlignVCenter | (index.column() == 1 ? Qt::AlignRight : Qt::AlignLeft), shown);
    }
};

} // namespace

TMusicForm::TMusicForm(
    core::TProject& project, std::unique_ptr<platform::audio::AudioLibrary> library, bool audioOutput, QWidget* parent)
    : SmallDialog("frmMusic", QStringLiteral("Music"), parent)
    , m_project(project)
    , m_library(std::move(library))
{
    // Must be set before the player is initialised, whose error callback uses it.
    ShowError = [this](const QString& text) { QMessageBox::critical(this, windowTitle(), text); };
    // A missing output leaves the dialog for editing; the program goes on whatever the library says.
    if (audioOutput && m_library)
        m_canPlay = m_library->InitAudioPlayer([this](qint64 us) { OnPosition(us); },
            [this](const QString& text) {
                if (ShowError)
                    ShowError(text);
            });
    // Started whether or not there is an output, since the dialog also serves for editing without
    // playback.
    if (m_library)
        m_library->InitAudioConverter();

    rlv_music = new QTreeWidget(Content());
    rlv_music->setObjectName(QStringLiteral("rlv_music"));
    rlv_music->setRootIsDecorated(false);
    rlv_music->setHeaderLabels({ tr("Music File"), tr("TimeLength") });
    rlv_music->header()->setStretchLastSection(false);
    rlv_music->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    rlv_music->setColumnWidth(1, 80);
    rlv_music->setItemDelegate(new MusicRowDelegate(rlv_music));
    Column()->addWidget(rlv_music, 1);

    lb_note = new QLabel(tr("No audio output: tracks can be edited, not played"), Content());
    lb_note->setObjectName(QStringLiteral("lb_note"));
    lb_note->setVisible(!m_canPlay);
    Column()->addWidget(lb_note);

    auto* player = new QHBoxLayout;
    rtk_pos = new core::ui::TOrlTrackbar(Content());
    rtk_pos->setObjectName(QStringLiteral("rtk_pos"));
    rtk_pos->SetShowSegment(false);
    rtk_pos->SetShowCut(false);
    rtk_pos->setFixedHeight(40);
    rtk_pos->setMinimumWidth(200);
    lb_pos = new QLabel(MusicTimeText(0), Content());
    lb_pos->setObjectName(QStringLiteral("lb_pos"));
    player->addWidget(rtk_pos, 1);
    player->addWidget(lb_pos);
    Column()->addLayout(player);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& caption) {
        auto* widget = new QPushButton(caption, Content());
        widget->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(widget);
        return widget;
    };
    rbt_play = button("rbt_play", tr("Play"));
    rbt_stop = button("rbt_stop", tr("Stop"));
    rbt_reset = button("rbt_reset", tr("Reset"));
    rbt_volume = button("rbt_volume", tr("Volume"));
    buttons->addStretch(1);
    rbt_add = button("rbt_add", tr("Add"));
    rbt_up = button("rbt_up", tr("Up"));
    rbt_down = button("rbt_down", tr("Down"));
    rbt_delete = button("rbt_delete", tr("Delete"));
    Column()->addLayout(buttons);
    // A child of the dialog itself and in no layout, so it can float over the other controls where
    // the volume button places it.
    rtk_volume = new QSlider(Qt::Vertical, this);
    rtk_volume->setObjectName(QStringLiteral("rtk_volume"));
    rtk_volume->setRange(0, 128);
    rtk_volume->setFixedSize(24, 100);
    rtk_volume->hide();
    rtk_volume->installEventFilter(this);
    AddButtons();

    ChooseFiles = [this] {
        // The chooser opens in the folder remembered in the configuration and stores the folder of
        // the first file picked; a cancelled choice leaves it unchanged.
        core::TConfig* config = core::GlobalConfig();
        const QStringList files = QFileDialog::getOpenFileNames(this, QString(), config ? config->Music : QString(),
            QStringLiteral("Sound Files (*.mp3)"), nullptr, QFileDialog::DontResolveSymlinks);
        if (!files.isEmpty())
            core::SetConfigValue(QStringLiteral("Music"), QFileInfo(files.first()).absolutePath());
        return files;
    };
    // Every change of the current row, by mouse, keyboard or code, passes through SelectRow.
    connect(rlv_music, &QTreeWidget::currentItemChanged, this, [this] { SelectRow(currentRow()); });
    connect(rlv_music, &QTreeWidget::itemDoubleClicked, this, [this] { Play(); });
    connect(rbt_play, &QPushButton::clicked, this, &TMusicForm::Play);
    connect(rbt_stop, &QPushButton::clicked, this, &TMusicForm::Stop);
    connect(rbt_reset, &QPushButton::clicked, this, &TMusicForm::Reset);
    connect(rbt_add, &QPushButton::clicked, this, &TMusicForm::AddClick);
    connect(rbt_up, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(rbt_down, &QPushButton::clicked, this, [this] { MoveRow(1); });
    connect(rbt_delete, &QPushButton::clicked, this, &TMusicForm::DeleteRow);
    connect(rbt_volume, &QPushButton::clicked, this, [this] {
        const int row = currentRow();
        // A second click closes the slider again, and without a selected track there is no volume
        // to show.
        if (rtk_volume->isVisible() || row < 0) {
            rtk_volume->hide();
            return;
        }
        // This may fire valueChanged, which only writes the same volume back to the same track.
        rtk_volume->setValue(m_tracks[std::size_t(row)].volume);
        // The negative height puts the slider's lower edge on the button's upper edge.
        rtk_volume->move(rbt_volume->mapTo(this, QPoint(0, -rtk_volume->height())));
        rtk_volume->show();
        rtk_volume->raise();
        rtk_volume->setFocus();
    });
    connect(rtk_volume, &QSlider::valueChanged, this, [this](int value) {
        const int row = currentRow();
        if (row < 0)
            return;
        m_tracks[std::size_t(row)].volume = value;
        // m_playing implies a library: Play sets it only when m_canPlay is true, and that needs
        // one.
        if (m_playing)
            m_library->SetAudioVolume(value);
    });
    connect(rtk_pos, &core::ui::TOrlTrackbar::tickMousePressed, this, [this] { m_dragging = true; });
    connect(rtk_pos, &core::ui::TOrlTrackbar::trackClicked, this, [this] { seekTo(rtk_pos->Position()); });
    // The bar may also change when a position report moves it; only a change during a drag counts
    // as moved. A press and release without movement therefore causes no seek.
    connect(rtk_pos, &core::ui::TOrlTrackbar::changed, this, [this] { m_moved = m_dragging; });
    connect(rtk_pos, &core::ui::TOrlTrackbar::tickMouseReleased, this, [this] {
        if (m_moved)
            seekTo(rtk_pos->Position());
        m_dragging = m_moved = false;
    });

    // Runs after the buttons exist, because AddTrack calls updateControls. A track that cannot be
    // loaded gets no row, and as okClick rebuilds the playlist from the rows, it is then left out
    // there too.
    const core::Tplaylist& playlist = *project.Playlist();
    for (int i = 0; i < playlist.Count(); ++i)
        AddTrack(core::GetAbsoluteResourcePath(playlist.GetMusic(i)->src()), 0, -1);
    resize(520, 400);
    finishCreate();
    updateControls();
}

// The player's callbacks hold a pointer to this dialog, so the player is released while the
// members they use still exist.
TMusicForm::~TMusicForm()
{
    if (m_library) {
        m_library->ReleaseAudioPlayer();
        m_library->ReleaseAudioConverter();
    }
}

// Gives -1 when no row is current; callers test for that before indexing m_tracks.
int TMusicForm::currentRow() const { return rlv_music->indexOfTopLevelItem(rlv_music->currentItem()); }

// Times are whole seconds. A negative length means up to the end: with a duration of 200 and a
// start of 30 the length is 170 and the end 200. Without a library, or for a file with no
// duration, nothing is added and the result is false.
bool TMusicForm::AddTrack(const QString& path, qint64 start, qint64 length)
{
    qint64 duration = 0;
    if (!m_library || !m_library->LoadAudioFile(path, duration) || duration <= 0)
        return false;
    if (length < 0)
        length = duration - start;
    // The track goes in before its row, so a row never stands without a track behind it.
    m_tracks.push_back({ path, start, start + length, duration });
    new QTreeWidgetItem(rlv_music, { QFileInfo(path).fileName(), MusicTimeText(length) });
    updateControls();
    return true;
}

void TMusicForm::updateControls()
{
    const int row = currentRow();
    const bool selected = row >= 0;
    // Play needs an output as well as a selection; the editing buttons need only the selection.
    rbt_play->setEnabled(selected && m_canPlay && !m_playing);
    rbt_stop->setEnabled(m_playing);
    rbt_reset->setEnabled(selected);
    rbt_delete->setEnabled(selected);
    rbt_volume->setEnabled(selected);
    rtk_pos->setEnabled(selected);
    rbt_up->setEnabled(selected && row > 0);
    rbt_down->setEnabled(selected && row < int(m_tracks.size()) - 1);
}

// Opens the segment to the full bar first, so that leftovers of the previous track do not limit
// the new values. With no row the bar is left reset.
void TMusicForm::loadRowIntoBar(int row)
{
    rtk_pos->SetSegEndPos(rtk_pos->Geometry().Max());
    rtk_pos->SetSegStartPos(0);
    rtk_pos->SetPosition(0);
    if (row < 0)
        return;
    const MusicTrack& track = m_tracks[std::size_t(row)];
    rtk_pos->SetMax(track.duration);
    // The start must not pass the end while the two are set one by one. If the end stands at 60
    // and the new segment is 90 to 120, the end moves first; otherwise the start does.
    if (rtk_pos->Geometry().SegEndPos() < track.start) {
        rtk_pos->SetSegEndPos(track.end);
        rtk_pos->SetSegStartPos(track.start);
    } else {
        rtk_pos->SetSegStartPos(track.start);
        rtk_pos->SetSegEndPos(track.end);
    }
    rtk_pos->SetPosition(track.start);
}

// Setting the current item fires currentItemChanged, which calls this method again with the same
// row. That inner call loads the bar and sets m_lastRow, so the outer one does not load it twice.
void TMusicForm::SelectRow(int row)
{
    if (m_playing)
        Stop();
    if (rlv_music->currentItem() != rlv_music->topLevelItem(row))
        rlv_music->setCurrentItem(rlv_music->topLevelItem(row));
    // Selecting the same row again keeps the bar as it is; Reset reloads it on purpose.
    if (row != m_lastRow)
        loadRowIntoBar(row);
    m_lastRow = row;
    updateControls();
}

void TMusicForm::Play()
{
    const int row = currentRow();
    if (row < 0 || m_playing || !m_canPlay)
        return;
    const MusicTrack& track = m_tracks[std::size_t(row)];
    // The range and fades are handed over before the file is opened. If opening fails, m_playing
    // stays false and the controls need no update.
    m_library->SetStartEndTime(track.start, track.end, track.fadeIn, track.fadeOut);
    if (!m_library->OpenAudioFile(track.path))
        return;
    m_playing = true;
    m_library->SetAudioVolume(track.volume);
    if (track.start != 0)
        m_library->AudioSeekTo(track.start);
    // Clears what an earlier seek left, so the first reports of this playback move the bar.
    m_skip = 0;
    updateControls();
}

void TMusicForm::Stop()
{
    if (m_tracks.empty() || !m_library)
        return;
    // Cleared before the audio is stopped, so that a report arriving meanwhile no longer moves the
    // bar.
    m_playing = false;
    m_library->StopAudio();
    rtk_pos->SetPosition(rtk_pos->Geometry().SegStartPos());
    updateControls();
}

void TMusicForm::Reset()
{
    if (m_tracks.empty())
        return;
    Stop();
    loadRowIntoBar(currentRow());
}

bool TMusicForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rtk_volume && event->type() == QEvent::Leave)
        rtk_volume->hide();
    return SmallDialog::eventFilter(watched, event);
}

// The counter is set before the seek, so reports arriving during it are already dropped. While
// nothing plays only the counter changes, and Play resets it.
void TMusicForm::seekTo(qint64 seconds)
{
    m_skip = 3;
    if (m_playing)
        m_library->AudioSeekTo(seconds);
}

void TMusicForm::OnPosition(qint64 microseconds)
{
    // Reports come in microseconds and the bar counts seconds, so 2500000 becomes 2. The label
    // follows even during a drag, while the bar is left to the user's hand.
    const qint64 seconds = microseconds / 1000000;
    lb_pos->setText(MusicTimeText(seconds));
    if (m_dragging || !m_playing)
        return;
    // Reports already on their way when we seeked still name the old place.
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    // Compares the position set by the last report, not the new one. With an end of 200, the
    // report that brings the bar to 200 is still shown, and the next one goes back to the segment
    // start, so the track repeats.
    if (rtk_pos->Position() < rtk_pos->Geometry().SegEndPos()) {
        rtk_pos->SetPosition(seconds);
        return;
    }
    const qint64 start = rtk_pos->Geometry().SegStartPos();
    seekTo(start);
    rtk_pos->SetPosition(start);
}

void TMusicForm::MoveRow(int step)
{
    const int row = currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= int(m_tracks.size()))
        return;
    // Track and row move together, which keeps their numbers matched; the same item object is put
    // back, so its texts need no rebuilding.
    std::swap(m_tracks[std::size_t(row)], m_tracks[std::size_t(target)]);
    QTreeWidgetItem* item = rlv_music->takeTopLevelItem(row);
    rlv_music->insertTopLevelItem(target, item);
    m_lastRow = target;
    rlv_music->setCurrentItem(item);
    updateControls();
}

void TMusicForm::DeleteRow()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // Must come before the erase: Stop does nothing when the list is empty, so removing the only
    // track first would leave it playing.
    if (m_playing)
        Stop();
    m_tracks.erase(m_tracks.begin() + row);
    m_lastRow = -1;
    delete rlv_music->takeTopLevelItem(row);
    SelectRow(currentRow());
}

void TMusicForm::AddClick()
{
    const QStringList files = ChooseFiles ? ChooseFiles() : QStringList();
    // Each file is loaded on its own, so one that cannot be read is passed over and the rest are
    // still added.
    for (const QString& file : files)
        AddTrack(file, 0, -1);
}

// Only the path and a name made from the file name go into the playlist; volume, fades and the
// segment serve the preview in this dialog.
bool TMusicForm::okClick()
{
    Stop();
    core::Tplaylist& playlist = *m_project.Playlist();
    playlist.Clear();
    for (const MusicTrack& track : m_tracks) {
        core::Tmusic* music = playlist.AddMusic();
        music->Setsrc(track.path);
        music->Setname(QFileInfo(track.path).completeBaseName());
    }
    try {
        const QString sounds = core::GetSoundsXmlPath(true);
        // The folder is created first, as it may not exist yet in the work folder.
        QDir().mkpath(QFileInfo(sounds).absolutePath());
        playlist.SaveToFile(sounds);
    } catch (const core::ModelError& error) {
        // After a failed save the dialog stays open and the project is not marked as changed,
        // though its playlist in memory already holds the new tracks.
        ShowError(error.message());
        return false;
    }
    m_project.Change();
    core::WriteLog(QStringLiteral("add music end"));
    return true;
}

// Closing may pass through done as well; stopping twice does no harm, since Stop only repeats the
// same resets.
void TMusicForm::reject()
{
    Stop();
    SmallDialog::reject();
}

void TMusicForm::done(int result)
{
    Stop();
    SmallDialog::done(result);
}

int ShowMusicForm(core::TProject& project, QWidget* parent)
{
    // The backend is chosen before the output is queried and the library created. The form takes
    // ownership of the library and releases it in its destructor.
    platform::audio::ChooseMediaBackend();
    const bool output = platform::audio::AudioOutputAvailable();
    TMusicForm form(project, platform::audio::CreateAudioLibrary(), output, parent);
    return form.exec();
}

} // namespace app
