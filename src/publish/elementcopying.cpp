#include "publish/elementcopying.h"

#include "core/book/action.h"
#include "core/book/gallery.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/jobsink.h"
#include "core/orlutils.h"
#include "core/project/project.h"
#include "core/rounding.h"
#include "projectfile/packageerror.h"
#include "projectfile/resourcecollector.h"
#include "publish/mobileelements.h"
#include "publish/pagecopying.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"

#include <QFileInfo>

namespace publish {

namespace {

constexpr int ActionPlayVideo = 7;
constexpr int ActionPlayMusic = 8;
constexpr int ActionPlaySwf = 9;
constexpr int ActionPhotoGallery = 10;

// The desktop copy of the elements of one publication; the package's collector does the copying.
class ElementCopier {
public:
    explicit ElementCopier(PublishContext& context)
        : m_context(context)
        , m_files(context.workFolder, context.stagingRoot, *context.sink)
    {
    }

    void copyElement(core::TBaseElem& element, const QString& key);

private:
    // files/elements/<prefix><ext of the file>, copied; "" when the reference names no local file.
    QString copyAs(const QString& reference, const QString& prefix, bool replace = true)
    {
        const QString file = m_files.existingFile(reference);
        if (file.isEmpty())
            return {};
        const QString name
            = QStringLiteral("files/elements/") + prefix + projectfile::ResourceCollector::extensionOf(file);
        m_files.copyIn(file, name, replace);
        if (core::IsSwfFile(file))
            StageSwfSnapshot(file, m_context.stagingRoot + name);
        return name;
    }
    // Under its own file name, copied unless already staged. Paths taken as stored resolve in the work folder.
    QString copyOwnName(const QString& reference, const QString& prefix = {})
    {
        const QString file = m_files.existingFile(reference);
        return file.isEmpty() ? QString() : copyAs(file, prefix + QFileInfo(file).completeBaseName(), false);
    }
    // A style movie goes under its place's name, which says nothing of the style: the element keeps the
    // movie's base name for the viewer, which draws styles by it. A missing movie leaves both empty (the
    // element shows plain, and the author's path stays out of the book).
    void copyStyle(const QString& reference, const QString& prefix,
        const std::function<void(const QString& src, const QString& style)>& set)
    {
        const QString name = copyAs(reference, prefix);
        set(name, name.isEmpty() ? QString() : QFileInfo(m_files.existingFile(reference)).completeBaseName());
    }
    // The viewer cuts a picture by the mask movie's name: the movie goes into the book under that name, so the
    // reference stays inside the book. A missing movie leaves its name alone, which still names the shape.
    QString copyMask(const QString& reference)
    {
        if (reference.isEmpty())
            return {};
        const QString name = copyOwnName(reference);
        return name.isEmpty() ? QFileInfo(QString(reference).replace(u'\\', u'/')).fileName() : name;
    }
    void copyActionResources(core::Taction& action, const QString& key);
    void copyPlaylist(core::Tplaylist& list, const QString& key);
    void copyGallery(const QString& listFile, const QString& key, const std::function<void(const QString&)>& set);

    PublishContext& m_context;
    projectfile::ResourceCollector m_files;
};

// A path of this or another machine's file system, as against a name inside the book or a web address.
bool namesMachineFile(QString reference)
{
    reference.replace(u'\\', u'/');
    return reference.startsWith(u'/') || reference.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
        || (reference.size() > 2 && reference[0].isLetter() && reference[1] == u':' && reference[2] == u'/');
}

// The copy's name in the book. A local file that is missing names nothing, so that no path of the author's
// machine reaches the book; an address, or a name inside the book, stays as it is.
void setCopied(const QString& reference, const QString& name, const std::function<void(const QString&)>& set)
{
    if (!name.isEmpty())
        set(name);
    else if (namesMachineFile(reference))
        set(QString());
}

void ElementCopier::copyElement(core::TBaseElem& element, const QString& key)
{
    // The editor's note of the style movie it picked, a path of the program folder: no reader of a book uses it.
    element.Setsrcorg(QString());
    if (auto* img = dynamic_cast<core::Timg*>(&element)) {
        // An online picture converted from an old project may have no source at all.
        if (core::Tsrc* source = img->Count() > 0 ? img->GetSrc(0) : nullptr)
            setCopied(source->nodevalue(), copyAs(source->nodevalue(), QStringLiteral("Image_") + key),
                [source](const QString& n) { source->Setnodevalue(n); });
        img->Setmask(copyMask(img->mask()));
    } else if (auto* gif = dynamic_cast<core::Tgif*>(&element)) {
        if (core::Tsrc* source = gif->Count() > 0 ? gif->GetSrc(0) : nullptr)
            setCopied(source->nodevalue(), copyAs(source->nodevalue(), QStringLiteral("Gif_") + key),
                [source](const QString& n) { source->Setnodevalue(n); });
        gif->Setmask(copyMask(gif->mask()));
    } else if (auto* gallery = dynamic_cast<core::Tgal*>(&element)) {
        setCopied(gallery->src(), copyAs(gallery->src(), QStringLiteral("Gallery_") + key),
            [gallery](const QString& n) { gallery->Setsrc(n); });
        copyGallery(gallery->xml(), key, [gallery](const QString& n) { gallery->Setxml(n); });
        return;
    } else if (auto* area = dynamic_cast<core::Tarea*>(&element)) {
        copyStyle(area->src(), QStringLiteral("Area_") + key, [area](const QString& src, const QString& style) {
            area->Setsrc(src);
            area->Setstyle(style);
        });
    } else if (auto* video = dynamic_cast<core::Tvid*>(&element)) {
        // A Vimeo element's source is the video's id, never a file to copy.
        if (!dynamic_cast<core::Tvim*>(video))
            setCopied(video->src(), copyAs(video->src(), QStringLiteral("Vid_") + key),
                [video](const QString& n) { video->Setsrc(n); });
        setCopied(video->gui(), copyOwnName(video->gui()), [video](const QString& n) { video->Setgui(n); });
        // the poster shown before the video plays would otherwise name the author's file
        setCopied(video->preview(), copyAs(video->preview(), QStringLiteral("Preview_") + key),
            [video](const QString& n) { video->Setpreview(n); });
        return;
    } else if (auto* sounds = dynamic_cast<core::Tsnds*>(&element)) {
        const QString file = m_files.existingFile(sounds->src());
        core::Tplaylist list;
        if (file.isEmpty() || !projectfile::ResourceCollector::readModel(list, file))
            return;
        copyPlaylist(list, key);
        const QString name
            = QStringLiteral("files/elements/Snd_") + key + projectfile::ResourceCollector::extensionOf(file);
        m_files.writeModel(list, name);
        sounds->Setsrc(name);
        return;
    } else if (auto* dynamicText = dynamic_cast<core::Tdytxt*>(&element)) {
        copyStyle(dynamicText->src(), QStringLiteral("Dytxt_") + key,
            [dynamicText](const QString& src, const QString& style) {
                dynamicText->Setsrc(src);
                dynamicText->Setstyle(style);
            });
    } else if (auto* bubble = dynamic_cast<core::Tbutxt*>(&element)) {
        copyStyle(bubble->src(), QStringLiteral("Butxt_") + key, [bubble](const QString& src, const QString& style) {
            bubble->Setsrc(src);
            bubble->Setstyle(style);
        });
    } else if (!dynamic_cast<core::Ttxt*>(&element)) {
        return;
    }
    if (auto* active = dynamic_cast<core::TActionElem*>(&element))
        copyActionResources(*active->action(), key);
}

void ElementCopier::copyActionResources(core::Taction& action, const QString& key)
{
    setCopied(action.gui(), copyOwnName(action.gui()), [&action](const QString& n) { action.Setgui(n); });
    switch (action.actionid()) {
    case ActionPlayVideo:
    case ActionPlaySwf: {
        const QString prefix = action.actionid() == ActionPlayVideo ? QStringLiteral("Vid_") : QStringLiteral("Swf_");
        setCopied(action.src(), copyAs(action.src(), prefix + key), [&action](const QString& n) { action.Setsrc(n); });
        break;
    }
    case ActionPlayMusic: {
        const QString file = m_files.existingFile(action.src());
        if (file.isEmpty())
            break;
        core::Tplaylist list;
        if (projectfile::ResourceCollector::readModel(list, file))
            copyPlaylist(list, key);
        const QString name = QStringLiteral("files/elements/") + QFileInfo(file).fileName();
        m_files.writeModel(list, name);
        action.Setsrc(name);
        break;
    }
    case ActionPhotoGallery:
        setCopied(action.src(), copyOwnName(action.src()), [&action](const QString& n) { action.Setsrc(n); });
        copyGallery(action.galxml(), key, [&action](const QString& n) { action.Setgalxml(n); });
        break;
    default:
        break;
    }
}

void ElementCopier::copyPlaylist(core::Tplaylist& list, const QString& key)
{
    setCopied(
        list.skin(), copyOwnName(list.skin(), QStringLiteral("Skin_")), [&list](const QString& n) { list.Setskin(n); });
    setCopied(list.miniskin(), copyOwnName(list.miniskin(), QStringLiteral("MiniSkin_")),
        [&list](const QString& n) { list.Setminiskin(n); });
    for (int k = 0; k < list.Count(); ++k) {
        if (core::Tmusic* track = list.GetMusic(k))
            setCopied(track->src(), copyAs(track->src(), QStringLiteral("Snd_%1_%2").arg(key).arg(k)),
                [track](const QString& n) { track->Setsrc(n); });
    }
}

void ElementCopier::copyGallery(
    const QString& listFile, const QString& key, const std::function<void(const QString&)>& set)
{
    const QString file = m_files.existingFile(listFile);
    core::TGallery photos;
    if (file.isEmpty() || !projectfile::ResourceCollector::readModel(photos, file))
        return;
    for (int k = 0; k < photos.Count(); ++k) {
        if (core::Tphoto* photo = photos.GetPhoto(k))
            setCopied(photo->filename(), copyAs(photo->filename(), QStringLiteral("Gallery_%1_%2").arg(key).arg(k)),
                [photo](const QString& n) { photo->Setfilename(n); });
    }
    const QString name
        = QStringLiteral("files/elements/Gallery_") + key + projectfile::ResourceCollector::extensionOf(file);
    m_files.writeModel(photos, name);
    set(name);
}

} // namespace

void CopyPublishElements(PublishContext& context)
{
    std::unique_ptr<ElementCopier> copier = context.DesktopCopy() ? std::make_unique<ElementCopier>(context) : nullptr;
    std::unique_ptr<MobileElements> mobile
        = context.request.mobile ? std::make_unique<MobileElements>(context) : nullptr;
    core::TBookEx& book = *context.project->book();
    const int total = context.project->GetPageCount();
    int pageIndex = 0;
    try {
        for (int c = 0; c < book.Count(); ++c) {
            core::Tchapter* chapter = book.GetChapter(c);
            for (int p = 0; chapter && p < chapter->Count(); ++p) {
                core::Tpage* page = chapter->GetPage(p);
                for (int e = 1; page && e < page->Count(); ++e) {
                    core::TBaseElem* element = page->GetElement(e);
                    const QString key = QStringLiteral("%1_%2").arg(pageIndex).arg(e);
                    if (element && mobile)
                        mobile->Record(*element, pageIndex, key); // reads the references before they are rewritten
                    if (element && copier)
                        copier->copyElement(*element, key);
                }
                ++pageIndex;
                context.CheckStop();
                context.sink->ProgressStep(int(core::RoundHalfEven(pageIndex * 35.0 / total)) + 15, 100);
            }
        }
    } catch (const projectfile::PackageCancelled&) {
        throw PublishCancelled();
    } catch (const projectfile::PackageError& failure) {
        throw PublishError(QString::fromUtf8(failure.what()));
    }
    if (mobile)
        mobile->Write();
}

} // namespace publish
