#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace publish::ui {

// One output format of the video converter, as the publish dialog shows it.
struct VideoProfile {
    int id = 0;
    QString name;
    QString resolutionList; // comma-separated, may hold "Keep original"
    QString resolution; // the default choice
    QString extension; // of the video file, without the dot
};

// The video formats the publish dialog offers and the picker that changes the current one.
class VideoFormats {
public:
    virtual ~VideoFormats() = default;
    // The format in hand; none when no usable profile exists.
    virtual std::optional<VideoProfile> Current() const = 0;
    // Lets the user pick another format under `anchor`; true when the current one changed.
    virtual bool Pick(QWidget* anchor) = 0;
};

// The program's formats: the converter's profiles from Format.dat and their icons from skin/format/ in the
// program folder; the profile with the default id comes first. No usable profile (or no file): none.
std::unique_ptr<VideoFormats> CreateVideoFormats();
std::unique_ptr<VideoFormats> CreateVideoFormats(const QString& file, const QString& iconFolder);

} // namespace publish::ui
