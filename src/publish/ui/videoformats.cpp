/*
 * Keeps the list of video profiles and the one in hand, and lets the user change it through a
 * popup picker. The profiles are loaded once, at construction; Current converts the chosen record
 * to the short form the dialog uses. Pick turns the popup into a blocking call by running a local
 * event loop until the picker hides.
 */
#include "publish/ui/videoformats.h"

#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/workermessages.h"
#include "platform/messages.h"
#include "publish/ui/formatpicker.h"
#include "publish/videoprofiles.h"

#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>

namespace publish::ui {

namespace {

// The values are matched by position, so their order must follow the members of VideoProfile;
// Format ends up as the extension.
VideoProfile profileOf(const TFormatInfo& info)
{
    return { info.ID, info.Name, info.ResolutionList, info.Resolution, info.Format };
}

class ProgramVideoFormats : public VideoFormats {
public:
    ProgramVideoFormats(const QString& file, const QString& iconFolder)
    {
        QString error;
        // A failed load is only logged. The list is then empty, so there is no current format and
        // Pick returns false at once.
        if (!LoadFormatProfiles(file, iconFolder, m_profiles, &error))
            core::WriteLog(QStringLiteral("[VideoFormats]: ") + error);
        m_current = DefaultFormat(m_profiles);
    }
    std::optional<VideoProfile> Current() const override
    {
        return m_current ? std::optional<VideoProfile>(profileOf(*m_current)) : std::nullopt;
    }
    bool Pick(QWidget* anchor) override
    {
        if (!m_current)
            return false;
        bool chosen = false;
        QEventLoop loop;
        const platform::MessageReceiver notify([&](unsigned msg, platform::WParam, platform::LParam) {
            if (msg == core::CM_ITEM_CHOSEN)
                chosen = true;
            return platform::LResult(0);
        });
        // The picker gets a copy, so closing it without a choice leaves m_current as it was.
        TFormatInfo current = *m_current;
        // Declared after the loop and the receiver, the picker is destroyed before them, and they
        // still exist if its destruction sends events.
        TformatFrm picker(m_profiles, current, notify.handle(), anchor);
        picker.installEventFilter(&m_closeWatch);
        m_closeWatch.loop = &loop;
        picker.ShowFormatList();
        // If the picker is already hidden, its Hide event has passed and nothing would end the
        // loop.
        if (picker.isVisible())
            loop.exec();
        if (chosen)
            m_current = current;
        return chosen;
    }

private:
    // Ends the wait when the picker hides, however it was closed.
    struct CloseWatch : QObject {
        QEventLoop* loop = nullptr;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && loop)
                loop->quit();
            // The event is only observed; false lets it go on to the picker.
            return false;
        }
    } m_closeWatch;
    TFormatList m_profiles;
    std::optional<TFormatInfo> m_current;
};

} // namespace

std::unique_ptr<VideoFormats> CreateVideoFormats()
{
    const QString program = core::IncludeTrailingSeparator(core::ExeFolder());
    return CreateVideoFormats(program + QStringLiteral("Format.dat"), program + QStringLiteral("skin/format/"));
}

std::unique_ptr<VideoFormats> CreateVideoFormats(const QString& file, const QString& iconFolder)
{
    return std::make_unique<ProgramVideoFormats>(file, iconFolder);
}

} // namespace publish::ui
