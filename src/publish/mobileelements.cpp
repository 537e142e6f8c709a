/*
 * Turns page elements into the records of the mobile viewer's buttons, videos, texts and sounds,
 * and brings their files into the mobile content folder. Record is called per element and sorts it
 * by its type into one of four lists held in memory, copying its file on the way. Write then saves
 * the lists as the viewer's data files, so it belongs after the last Record. Before that it takes
 * over some sound settings from the sounds.xml already in the data folder, which the save
 * replaces.
 */
#include "publish/mobileelements.h"

#include "core/book/action.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/onlinemedia.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/project/project.h"
#include "core/swfsnapshot.h"
#include "core/viewer/mobilelists.h"
#include "core/viewer/mobilemenus.h"
#include "core/viewer/mobilesounds.h"
#include "publish/publishcontext.h"
#include "publish/stagingfiles.h"

#include <QDir>
#include <QFileInfo>

namespace publish {

// Defined here and not in the header, so that users of the class need none of the viewer's model
// headers.
struct MobileElements::Lists {
    core::TMbutton buttons;
    core::TMvideo videos;
    core::TMtext texts;
    core::TMSsounds sounds;
};

namespace {

// Sets the record's page and place from the element and hands the same record back, so that a call
// can be chained onto a fresh Add. Page indexes count from 0 and the record's pages from 1: index
// 0 is placed on page 1.
template <class R> R* place(R* record, const core::TBaseElem& element, int pageIndex, const core::TBookEx& book)
{
    core::PlaceMobileRecord(*record, element, pageIndex + 1, book.pagewidth(), book.pageheight());
    return record;
}

// The element's first child as a source, or an empty string when there are no children or the
// first is of another kind. An empty string leads to no picture further on.
QString firstSource(const core::TActionElem& element)
{
    const auto* source = element.Count() > 0 ? element.ItemAs<core::Tsrc>(0) : nullptr;
    return source ? source->nodevalue() : QString();
}

} // namespace

MobileElements::MobileElements(const PublishContext& context)
    : m_context(context)
    , m_lists(std::make_unique<Lists>())
{
}

// Must stay in this file: destroying the unique_ptr needs the full Lists type, which the header
// merely declares.
MobileElements::~MobileElements() = default;

// content/<name> for a local file copied there (an SWF drawn as a JPEG); an address as it is; "" for none.
QString MobileElements::copyIn(const QString& reference, const QString& name)
{
    // The reference is made absolute against the work folder before the tests, so a relative path
    // is checked where the book's files lie and not in the process's current folder.
    const QString file = core::GetAbsoluteResourcePath(reference, m_context.workFolder);
    if (core::IsUrl(file))
        return file;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return {};
    // Files go under this root, but the returned path is relative to it, as the viewer's records
    // need it: content/images/Image_7, say, without the mobile/ in front.
    const QString root = m_context.stagingRoot + QStringLiteral("mobile/");
    if (core::IsSwfFile(file)) {
        // The name arrives without an extension, so the picture gets .jpg in the same folder:
        // content/images/Image_7 becomes content/images/Image_7.jpg. If the drawing fails the
        // result is empty, as for a missing file.
        const QString picture
            = QFileInfo(name).path() + u'/' + QFileInfo(name).completeBaseName() + QStringLiteral(".jpg");
        QDir().mkpath(QFileInfo(root + picture).path());
        return core::SnapshotSwfAtStage(file, root + picture) ? picture : QString();
    }
    const QString target = name + core::LowerExtension(file);
    CopyFileOver(file, root + target);
    return target;
}

// The casts are tried in turn and the first that fits decides, so an element yields at most one
// record; a type not named here yields none. The key becomes part of the file names under
// content/, so two elements of the same kind sharing a key would write to the same name.
void MobileElements::Record(const core::TBaseElem& element, int pageIndex, const QString& key)
{
    const core::TBookEx& book = *m_context.project->book();
    // A button needs a picture, but for a shape the viewer draws by its style's name.
    auto button = [&](const QString& image, const QString& destination = {},
                      const core::Tarea* shape = nullptr) -> core::TMbutton* {
        // Tested before AddButton, because a record once added stays in the list. Callers get null
        // here and must check it before setting further fields.
        if (image.isEmpty() && !(shape && !core::MobileStyleName(shape->src(), shape->style()).isEmpty()))
            return nullptr;
        core::TMbutton* record = place(m_lists->buttons.AddButton(), element, pageIndex, book);
        // The shape comes first, so that the image, destination and caption set below have the
        // last word over whatever it fills in.
        if (shape)
            core::ApplyShapeToMobileButton(*shape, *record);
        record->image = image;
        record->destination = destination;
        // the element's caption shows when the reader's finger or pointer rests on it
        if (!element.caption().isEmpty()) {
            record->rollover = QStringLiteral("text");
            record->rolloverText = element.caption();
        }
        return record;
    };
    if (const auto* img = dynamic_cast<const core::Timg*>(&element)) {
        // An image flagged this way becomes a video record holding the id taken from its source
        // address; no file is copied and no button is made.
        if (img->yt())
            place(m_lists->videos.AddVideo(), element, pageIndex, book)->youtubeId
                = core::GetYouTubeId(firstSource(*img));
        else if (core::TMbutton* record
            = button(copyIn(firstSource(*img), QStringLiteral("content/images/Image_") + key), img->action()->url()))
            record->mask = core::MobileStyleName(img->mask());
    } else if (const auto* gif = dynamic_cast<const core::Tgif*>(&element)) {
        button(copyIn(firstSource(*gif), QStringLiteral("content/images/Gif_") + key), gif->action()->url());
    } else if (const auto* area = dynamic_cast<const core::Tarea*>(&element)) {
        // An address is not used as the picture of a shape. The image stays empty, and the button
        // is then made only if the shape's style has a name in the viewer.
        const QString image
            = core::IsUrl(area->src()) ? QString() : copyIn(area->src(), QStringLiteral("content/images/Area_") + key);
        button(image, area->action()->url(), area);
    } else if (const auto* video = dynamic_cast<const core::Tvid*>(&element)) {
        const QString url = copyIn(video->src(), QStringLiteral("content/videos/Vid_") + key);
        core::TMvideo* record = place(m_lists->videos.AddVideo(), element, pageIndex, book);
        record->autoPlay = video->autoplay();
        record->autoRepeat = video->loop();
        record->stopWhenFlip = video->onlywhenactive();
        // When nothing was copied in, the record keeps the reference as it stands in the element,
        // so a video element gets its record either way.
        record->url = url.isEmpty() ? video->src() : url;
    } else if (const auto* sounds = dynamic_cast<const core::Tsnds*>(&element)) {
        const QString file = core::GetAbsoluteResourcePath(sounds->src(), m_context.workFolder);
        core::Tplaylist list;
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return;
        // An unreadable playlist costs this one sound, with a line in the log, and not the whole
        // publication. The record is added after the load for that reason: a failed load leaves
        // none behind.
        try {
            list.LoadFromFile(file);
        } catch (const std::exception&) {
            return core::WriteLog(QStringLiteral("[Publish]: playlist not read: ") + file);
        }
        core::TMSsound* record = m_lists->sounds.pages->AddSound();
        record->pageNumber = pageIndex + 1;
        // Only the first track is taken, which is why its file name ends in a fixed "_0". A
        // playlist without tracks leaves a record with its page number and no address set.
        if (const core::Tmusic* track = list.GetMusic(0))
            record->url = copyIn(track->src(), QStringLiteral("content/audios/Snd_") + key + QStringLiteral("_0"));
    } else if (const auto* text = dynamic_cast<const core::Ttxt*>(&element)) {
        core::ApplyTextToMobileText(*text, *place(m_lists->texts.AddText(), element, pageIndex, book));
    }
}

// The switches must be read before the saves, since the last one replaces the very sounds.xml they
// come from. A list with no records is written as well.
void MobileElements::Write()
{
    const QString data = m_context.stagingRoot + QStringLiteral("mobile/data/");
    keepViewerSwitches(data + QStringLiteral("sounds.xml"));
    WriteModelFile(m_lists->buttons, data + QStringLiteral("buttons.xml"));
    WriteModelFile(m_lists->videos, data + QStringLiteral("videos.xml"));
    WriteModelFile(m_lists->texts, data + QStringLiteral("texts.xml"));
    WriteModelFile(m_lists->sounds, data + QStringLiteral("sounds.xml"));
}

// The unpacked viewer's sounds.xml holds its own switches (background, page-turn and click sounds); the
// book's file keeps them and brings only the page sounds.
void MobileElements::keepViewerSwitches(const QString& viewerFile)
{
    if (!QFileInfo(viewerFile).isFile())
        return;
    // Loaded into a model of its own, so that a file failing halfway leaves the collected page
    // sounds and their settings untouched.
    core::TMSsounds viewer;
    try {
        viewer.LoadFromFile(viewerFile);
    } catch (const std::exception&) {
        return core::WriteLog(QStringLiteral("[Publish]: the viewer's sounds.xml not read: ") + viewerFile);
    }
    core::TMSsounds& sounds = m_lists->sounds;
    sounds.background->enable = viewer.background->enable;
    sounds.flipping->enable = viewer.flipping->enable;
    sounds.flipping->url = viewer.flipping->url;
    sounds.click->enable = viewer.click->enable;
    sounds.click->url = viewer.click->url;
}

} // namespace publish
