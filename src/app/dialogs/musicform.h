#pragma once

#include "app/dialogs/smalldialog.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QSlider;
class QTreeWidget;

namespace core {
class TProject;
}
namespace core::ui {
class TOrlTrackbar;
}
namespace platform::audio {
class AudioLibrary;
}

namespace app {

// "01:02:05" for 3725 seconds.
QString MusicTimeText(qint64 seconds);

// One row of the music list: the file and the segment that plays, in seconds.
struct MusicTrack {
    QString path;
    qint64 start = 0;
    qint64 end = 0;
    qint64 duration = 0;
    int volume = 50;
    qint64 fadeIn = 3;
    qint64 fadeOut = 3;
};

// The book's background music: the tracks in playing order, each listened to with a position bar that
// repeats its segment. OK writes the playlist; every way out stops the music. Without an audio output the
// tracks are listed and ordered, not played.
class TMusicForm : public SmallDialog {
    Q_OBJECT
public:
    TMusicForm(core::TProject& project, std::unique_ptr<platform::audio::AudioLibrary> library, bool audioOutput,
        QWidget* parent = nullptr);
    ~TMusicForm() override;

    // False (nothing added) for a file the library cannot read or an empty one. length -1: the whole file.
    bool AddTrack(const QString& path, qint64 start, qint64 length);
    const std::vector<MusicTrack>& Tracks() const { return m_tracks; }
    void SelectRow(int row);
    void Play();
    void Stop();
    void Reset();
    // -1 up, +1 down.
    void MoveRow(int step);
    void DeleteRow();
    void AddClick();
    // The library's position report.
    void OnPosition(qint64 microseconds);
    bool Playing() const { return m_playing; }

    QTreeWidget* rlv_music = nullptr;
    core::ui::TOrlTrackbar* rtk_pos = nullptr;
    QLabel* lb_pos = nullptr;
    QLabel* lb_note = nullptr;
    QPushButton* rbt_play = nullptr;
    QPushButton* rbt_stop = nullptr;
    QPushButton* rbt_reset = nullptr;
    QPushButton* rbt_volume = nullptr;
    QSlider* rtk_volume = nullptr;
    QPushButton* rbt_add = nullptr;
    QPushButton* rbt_up = nullptr;
    QPushButton* rbt_down = nullptr;
    QPushButton* rbt_delete = nullptr;
    // The MP3 files chosen to add (none when cancelled); tests replace it.
    std::function<QStringList()> ChooseFiles;
    // Shows what the library reports as an error; tests replace it.
    std::function<void(const QString&)> ShowError;

public slots:
    void reject() override;
    void done(int result) override;

protected:
    bool okClick() override;
    // The volume bar hides when the pointer leaves it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int currentRow() const;
    void updateControls();
    void loadRowIntoBar(int row);
    void seekTo(qint64 seconds);

    core::TProject& m_project;
    std::unique_ptr<platform::audio::AudioLibrary> m_library;
    bool m_canPlay = false;
    std::vector<MusicTrack> m_tracks;
    bool m_playing = false;
    int m_skip = 0;
    int m_lastRow = -1;
    bool m_dragging = false;
    bool m_moved = false;
};

// Edits the project's playlist; 1 after OK (sounds.xml written), else 2.
int ShowMusicForm(core::TProject& project, QWidget* parent = nullptr);

} // namespace app
