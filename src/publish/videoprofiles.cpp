/*
 * Reads the video converter's profiles from an XML file and answers lookups in the resulting list.
 * Each child element of the root becomes one record, and a ProfileReader notes the first bad
 * number or Boolean while the fields are read, so the record is judged once at the end. Loading is
 * all or nothing: one bad record empties the list. The lookups work on the list they are given and
 * keep no state.
 */
#include "publish/videoprofiles.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace publish {

namespace {

// Reads typed values from one profile element. It holds a reference, so the element must outlive
// it. `problem` keeps the name of the first bad value; later ones do not replace it.
struct ProfileReader {
    const QDomElement& element;
    QString problem;

    QString text(const QString& name) const { return element.firstChildElement(name).text(); }
    // Empty text does not convert, so a missing value is reported just like a malformed one. " 12
    // " gives 12; "12px" gives 0 and records the name.
    qint32 integer(const QString& value, const QString& name)
    {
        bool ok = false;
        const qint32 result = value.trimmed().toInt(&ok);
        if (!ok && problem.isEmpty())
            problem = name;
        return result;
    }
    qint32 attributeInt(const char* name)
    {
        return integer(element.attribute(QLatin1String(name)), QLatin1String(name));
    }
    // Case and surrounding blanks are ignored, so " TRUE " is true; "1" or a missing attribute is
    // recorded as a problem.
    bool attributeBool(const char* name)
    {
        const QString value = element.attribute(QLatin1String(name)).trimmed().toLower();
        if (value != QLatin1String("true") && value != QLatin1String("false") && problem.isEmpty())
            problem = QLatin1String(name);
        return value == QLatin1String("true");
    }
    qint32 paramInt(const QDomElement& params, const char* name)
    {
        // When the parent element is missing too, `params` is null and so is the child, which
        // leads to the same empty text and a recorded problem.
        const QDomElement child = params.firstChildElement(QLatin1String(name));
        return integer(child.isNull() ? QString() : child.text(), QLatin1String(name));
    }
};

} // namespace

bool LoadFormatProfiles(const QString& file, const QString& iconFolder, TFormatList& list, QString* error)
{
    list.clear();
    // Clears the list again because records read before the bad one are already in it. It returns
    // false so that a caller can fail and return in one statement.
    const auto fail = [&](const QString& text) {
        list.clear();
        if (error)
            *error = text;
        return false;
    };
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no profile file: ") + file);
    QDomDocument document;
    QString parseError;
    if (!document.setContent(&in, &parseError))
        return fail(QStringLiteral("the profile file cannot be read: ") + parseError);
    // The tag names are not examined: any element directly under the root is taken as a profile,
    // while comments and text between them are passed over.
    for (QDomElement element = document.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        ProfileReader read { element, {} };
        TFormatInfo info;
        info.ID = read.attributeInt("ID");
        info.Skip = read.attributeBool("Skip");
        info.FormatType = read.attributeInt("FormatType");
        info.Format = element.attribute(QStringLiteral("Format"));
        info.ICON = element.attribute(QStringLiteral("ICON"));
        info.GroupID = read.attributeInt("GroupID");
        info.Enabled = read.attributeBool("Enabled");
        info.Name = read.text(QStringLiteral("Name"));
        info.description = read.text(QStringLiteral("description"));
        // The lists belong to an encoder list: without one the profile offers no choice of them.
        if (!element.firstChildElement(QStringLiteral("VideoEncoderList")).isNull()) {
            info.VideoEncoderList = read.text(QStringLiteral("VideoEncoderList"));
            info.ResolutionList = read.text(QStringLiteral("ResolutionList"));
            info.FrameRateList = read.text(QStringLiteral("FrameRateList"));
            info.VideoBitRateList = read.text(QStringLiteral("VideoBitRateList"));
        }
        info.AudioEncoderlist = read.text(QStringLiteral("AudioEncoderlist"));
        info.SampleRateList = read.text(QStringLiteral("SampleRateList"));
        info.ChannelList = read.text(QStringLiteral("ChannelList"));
        info.AudioBitRateList = read.text(QStringLiteral("AudioBitRateList"));
        const QDomElement params = element.firstChildElement(QStringLiteral("EncParam"));
        info.Interpolation = read.paramInt(params, "Interpolation");
        info.ResizeStyle = read.paramInt(params, "ResizeStyle");
        // Text values are read without a check, so a missing one becomes an empty string and does
        // not fail the load.
        info.VideoEncoder = params.firstChildElement(QStringLiteral("VideoEncoder")).text();
        info.Resolution = params.firstChildElement(QStringLiteral("Resolution")).text();
        info.VideoBitrate = read.paramInt(params, "VideoBitrate");
        info.FrameRate = params.firstChildElement(QStringLiteral("FrameRate")).text();
        info.AudioEncoder = params.firstChildElement(QStringLiteral("AudioEncoder")).text();
        info.Channel = read.paramInt(params, "Channel");
        info.SampleRate = read.paramInt(params, "SampleRate");
        info.AudioBitrate = read.paramInt(params, "AudioBitrate");
        info.Norm = read.paramInt(params, "Norm");
        // Checked after all fields are read, so that the message can use the profile's name.
        // Without a name it shows the ID attribute as written, since info.ID is 0 when that
        // attribute is itself the bad one.
        if (!read.problem.isEmpty()) {
            const QString name = info.Name.isEmpty() ? element.attribute(QStringLiteral("ID")) : info.Name;
            return fail(QStringLiteral("the video profile \"%1\" lacks a valid %2").arg(name, read.problem));
        }
        const QString iconFile = iconFolder + info.ICON + QStringLiteral(".png");
        // A missing icon file is no error; the record keeps a null image.
        if (!info.ICON.isEmpty() && QFileInfo(iconFile).isFile())
            info.icon.load(iconFile);
        list.push_back(std::move(info));
    }
    return true;
}

// With duplicate ids the first record in file order wins.
bool FindFormat(const TFormatList& list, qint32 id, TFormatInfo& out)
{
    for (const TFormatInfo& info : list) {
        if (info.ID == id) {
            out = info;
            return true;
        }
    }
    return false;
}

std::optional<TFormatInfo> DefaultFormat(const TFormatList& list)
{
    TFormatInfo found;
    // The default id has to be enabled and not skipped as well. If 1004 is present but disabled,
    // the search below takes the first usable record in file order.
    if (FindFormat(list, DefaultVideoFormatId, found) && found.Enabled && !found.Skip)
        return found;
    for (const TFormatInfo& info : list) {
        if (info.Enabled && !info.Skip)
            return info;
    }
    return std::nullopt;
}

// Returns positions in `list`, not ids, so they hold only while the list is unchanged. Disabled
// profiles are included. With groups 1, 2, 1 and the last one skipped, group 1 gives just index 0.
std::vector<int> ListedFormats(const TFormatList& list, qint32 groupId)
{
    std::vector<int> listed;
    for (int i = 0; i < int(list.size()); ++i) {
        if (list[i].GroupID == groupId && !list[i].Skip)
            listed.push_back(i);
    }
    return listed;
}

} // namespace publish
