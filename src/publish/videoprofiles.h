#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace publish {

// One output format of the video converter, as Format.dat describes it. "Format" is the file extension
// without its dot; the video file is the target + "." + Format.
struct TFormatInfo {
    qint32 ID = 0;
    qint32 GroupID = 0;
    bool Skip = false;
    qint32 FormatType = 0;
    QString Format;
    QString ICON;
    QImage icon; // skin/format/<ICON>.png, when there is one
    bool Enabled = false;
    QString Name, description;
    QString VideoEncoderList, ResolutionList, FrameRateList, VideoBitRateList;
    QString VideoEncoder, Resolution;
    qint32 VideoBitrate = 0;
    QString FrameRate;
    QString AudioEncoderlist, SampleRateList, ChannelList, AudioBitRateList;
    QString AudioEncoder;
    qint32 SampleRate = 0, Channel = 0, AudioBitrate = 0;
    qint32 Interpolation = 0, ResizeStyle = 0, Norm = 0;
};

using TFormatList = std::vector<TFormatInfo>;

// The profile the publish dialog starts with.
constexpr qint32 DefaultVideoFormatId = 1004;

// Fills `list` from the profile file, one record per child of the root in document order; icons come from
// `iconFolder` (<program>/skin/format/). Every integer and Boolean must be there: a missing or malformed one
// fails the whole file with `error` naming the profile, leaving the list empty, as does a missing file.
bool LoadFormatProfiles(const QString& file, const QString& iconFolder, TFormatList& list, QString* error = nullptr);
// The profile with that id; `out` stays as it was when there is none.
bool FindFormat(const TFormatList& list, qint32 id, TFormatInfo& out);
// The profile a video starts with: the default id, else the first enabled profile the picker shows; none
// when there is no such profile (then no video can be made).
std::optional<TFormatInfo> DefaultFormat(const TFormatList& list);
// The indexes of the profiles the picker lists for a group: its members that are not skipped, in file order.
std::vector<int> ListedFormats(const TFormatList& list, qint32 groupId);

} // namespace publish
