/*
 * Turns the elements lying on the book's pages into the mobile viewer's three lists: buttons,
 * videos and texts. One walk over the pages hands each element with its page number to a
 * collector, which picks the list by the element's class, places the record and resolves the files
 * it refers to. The lists stay in memory until the walk ends, so a stop between two pages leaves
 * the three list files untouched, though pictures drawn from SWF files by then remain.
 */
#include "core/book/action.h"
#include "core/book/book.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/textelems.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/onlinemedia.h"
#include "core/orlutils.h"
#include "core/project/project.h"
#include "core/swfsnapshot.h"
#include "core/viewer/mobilelists.h"
#include "core/viewer/mobilemenus.h"
#include "preview/previewsteps.h"

#include <QDir>
#include <QFileInfo>

namespace preview {

namespace {

struct Lists {
    core::TMbutton buttons;
    core::TMvideo videos;
    core::TMtext texts;
};

// Holds references to the book and the folders, so it must not outlive either. Records gather
// through record() and reach the disk only in write().
class ElementRecords {
public:
    ElementRecords(const core::TBookEx& book, const PreviewFolders& folders)
        : m_book(book)
        , m_folders(folders)
    {
    }

    void record(const core::TBaseElem& element, int number);
    void write();

private:
    // Takes the record a list has just added, gives it the element's position relative to the page
    // size, and returns the same pointer so that the caller can fill in the rest.
    template <class R> R* place(R* record, const core::TBaseElem& element, int number) const
    {
        core::PlaceMobileRecord(*record, element, number, m_book.pagewidth(), m_book.pageheight());
        return record;
    }
    QString picture(const QString& reference) const;
    QString media(const QString& reference) const;

    const core::TBookEx& m_book;
    const PreviewFolders& m_folders;
    Lists m_lists;
};

// Empty when the element has no children or when its first child is not a source.
QString firstSource(const core::TActionElem& element)
{
    const auto* source = element.Count() > 0 ? element.ItemAs<core::Tsrc>(0) : nullptr;
    return source ? source->nodevalue() : QString();
}

// A picture the phone can show: an SWF drawn once into the served content/images/, any other local file by
// its address in the work folder; a missing file or an address as it is.
QString ElementRecords::picture(const QString& reference) const
{
    const QString file = core::GetAbsoluteResourcePath(reference, m_folders.work);
    if (file.isEmpty() || core::IsUrl(file) || !QFileInfo(file).isFile())
        return file;
    if (!core::IsSwfFile(file))
        return PreviewAddressOf(file);
    // Only the last suffix goes: "clip.v2.swf" becomes "content/images/clip.v2.jpg". The address
    // returned has a leading "/" because mobile/ is the root that is served. When the snapshot
    // fails, the resolved path of the SWF is returned instead.
    const QString name
        = QStringLiteral("content/images/") + QFileInfo(file).completeBaseName() + QStringLiteral(".jpg");
    QDir().mkpath(m_folders.mobile() + QStringLiteral("content/images"));
    return core::SnapshotSwfAtStage(file, m_folders.mobile() + name) ? u'/' + name : file;
}

// Differs from picture() in two ways: an SWF is not drawn, and what is no local file comes back as
// the reference was written, not as the resolved path.
QString ElementRecords::media(const QString& reference) const
{
    const QString file = core::GetAbsoluteResourcePath(reference, m_folders.work);
    return !file.isEmpty() && !core::IsUrl(file) && QFileInfo(file).isFile() ? PreviewAddressOf(file) : reference;
}

// The first class that fits decides the list; an element of none of these classes leaves no
// record. The number is the page's, not the element's.
void ElementRecords::record(const core::TBaseElem& element, int number)
{
    // Adds a placed button and returns it, since images still need a mask and areas a shape.
    auto button = [&](const QString& image, const QString& destination) {
        core::TMbutton* record = place(m_lists.buttons.AddButton(), element, number);
        record->image = image;
        record->destination = destination;
        return record;
    };
    if (const auto* img = dynamic_cast<const core::Timg*>(&element)) {
        // An image element with this flag becomes a video record carrying only the id taken from
        // its first source; no button is made for it.
        if (img->yt())
            place(m_lists.videos.AddVideo(), element, number)->youtubeId = core::GetYouTubeId(firstSource(*img));
        else
            button(picture(firstSource(*img)), img->action()->url())->mask = core::MobileStyleName(img->mask());
    } else if (const auto* gif = dynamic_cast<const core::Tgif*>(&element)) {
        // Goes through media(), so the file is served as it is.
        button(media(firstSource(*gif)), gif->action()->url());
    } else if (const auto* area = dynamic_cast<const core::Tarea*>(&element)) {
        core::ApplyShapeToMobileButton(*area, *button(picture(area->src()), area->action()->url()));
    } else if (const auto* video = dynamic_cast<const core::Tvid*>(&element)) {
        core::TMvideo* record = place(m_lists.videos.AddVideo(), element, number);
        record->url = media(video->src());
        record->autoPlay = video->autoplay();
        record->autoRepeat = video->loop();
        record->stopWhenFlip = video->onlywhenactive();
    } else if (const auto* text = dynamic_cast<const core::Ttxt*>(&element)) {
        core::ApplyTextToMobileText(*text, *place(m_lists.texts.AddText(), element, number));
    }
}

// Saves all three lists, whatever they hold, so that lists from an earlier preview do not linger.
void ElementRecords::write()
{
    m_lists.buttons.SaveToFile(m_folders.data() + QStringLiteral("buttons.xml"));
    m_lists.videos.SaveToFile(m_folders.data() + QStringLiteral("videos.xml"));
    m_lists.texts.SaveToFile(m_folders.data() + QStringLiteral("texts.xml"));
}

} // namespace

void WritePreviewElements(const core::TProject& project, const PreviewFolders& folders, const std::atomic<bool>& stop)
{
    const core::TBookEx& book = *project.book();
    ElementRecords records(book, folders);
    ForEachPreviewPage(book, stop, [&](int number, const core::Tpage& page) {
        // Element 0 is the page's own picture, which the pages step handles. A page with three
        // elements gives records for 1 and 2; a page with none or one gives nothing.
        for (int e = 1; e < page.Count(); ++e) {
            if (const core::TBaseElem* element = page.GetElement(e))
                records.record(*element, number);
        }
    });
    records.write();
}

} // namespace preview
