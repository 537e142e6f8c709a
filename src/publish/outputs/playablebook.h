#pragma once

#include <QString>

namespace core {
class TProject;
}

namespace publish {

struct PublishContext;

// The single book file that the stand-alone program and the Mac bundle carry: like the single SWF output,
// but the staged book also holds the start page, its scripts and the data files' script twins, so that a
// player only unpacks and opens index.html.
void WritePlayableBook(const PublishContext& context, const QString& target);

// Sets project settings for one output and puts the old values back when it goes, on every way out.
class SlideShowSettings {
public:
    // Slide show on, no repeat; with `mini`, also the 400 x 300 mini mode the converter expects.
    SlideShowSettings(core::TProject& project, bool mini);
    ~SlideShowSettings();
    SlideShowSettings(const SlideShowSettings&) = delete;
    SlideShowSettings& operator=(const SlideShowSettings&) = delete;

private:
    core::TProject& m_project;
    bool m_autoPlay, m_repeat, m_mini;
    int m_miniWidth, m_miniHeight;
};

// A private folder under the staging root, deleted with everything in it when this goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const QString& root);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const QString& path() const { return m_path; } // ends with "/"

private:
    QString m_path;
};

} // namespace publish
