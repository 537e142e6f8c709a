/*
 * Walks a book and moves the files its elements use into a package, changing the book in place so
 * that references name package paths. StagePages visits the pages in order; a page's first element
 * goes to stagePagePicture when it is a picture, and other elements go to stageElement, which
 * picks the work by type and passes on click actions to StageActionFiles. Playlists and galleries
 * are read as models, their entries rewritten, and the model written out under a package name. The
 * tag handed down from StagePages keeps the names of different elements apart.
 */
#include "projectfile/elementstager.h"

#include "core/book/action.h"
#include "core/book/gallery.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/jobsink.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "projectfile/projectpaths.h"
#include "projectfile/resourcecollector.h"

#include <QFileInfo>

namespace projectfile {

namespace {

// Only the last suffix is replaced: "a/page.v2.jpg" with ".txt" gives "a/page.v2.txt".
QString withExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    return info.path() + u'/' + info.completeBaseName() + extension;
}

QString element(const QString& name) { return core::ToWebPath(QStringLiteral("files/elements/") + name); }

} // namespace

ElementStager::ElementStager(ResourceCollector& resources, core::JobSink& sink)
    : m_resources(resources)
    , m_sink(sink)
{
}

void ElementStager::StagePages(core::TBookEx& book)
{
    int bookPage = 0; // book-wide, so that the names of element files never meet
    for (int c = 0; c < book.Count(); ++c) {
        core::Tchapter* chapter = book.GetChapter(c);
        // The index advances in the loop header, so a page skipped by continue still uses up its
        // number. With chapters of 2 and 3 pages, the second chapter's first page gets index 2.
        for (int p = 0; chapter && p < chapter->Count(); ++p, ++bookPage) {
            core::Tpage* page = chapter->GetPage(p);
            if (!page || page->Count() == 0)
                continue;
            core::TBaseElem* first = page->GetElement(0);
            // Pages converted from old projects may begin with another element; it carries its files too.
            if (first && !dynamic_cast<core::Timg*>(first) && !dynamic_cast<core::Tgif*>(first))
                stageElement(*first, QStringLiteral("%1_0").arg(bookPage));
            else
                stagePagePicture(first, c == 0 && p == 0);
            // Starts at 1 because element 0 was handled above, where its tag, if it needed one,
            // ended in "_0". The third element of book page 7 gets "7_2".
            for (int e = 1; e < page->Count(); ++e) {
                if (core::TBaseElem* element = page->GetElement(e))
                    stageElement(*element, QStringLiteral("%1_%2").arg(bookPage).arg(e));
                // The total is twice the chapter's page count, so the step stays below half of it:
                // in a chapter of 10 pages, p ends at 9 of 20.
                m_sink.ProgressStep(p, 2 * chapter->Count());
            }
        }
    }
}

void ElementStager::stagePagePicture(core::TBaseElem* element, bool firstPage)
{
    // A null element, or one without a click action, gives a null picture here and the loop below
    // does not run.
    auto* picture = dynamic_cast<core::TActionElem*>(element);
    for (int i = 0; picture && i < picture->Count(); ++i) {
        auto* source = picture->ItemAs<core::Tsrc>(i);
        if (!source)
            continue;
        // The first language's page 1 is the book's picture; a further language's does not replace it.
        if (firstPage && m_thumbnail.isEmpty()) {
            // Built from the source's value before the last line of this loop rewrites it. For
            // language "en" and a source ending in "cover.png" it is
            // "files/images/en/low/cover.jpg", glued straight onto the work folder, which must
            // therefore end in a slash. The path is remembered only when the file exists.
            const QString thumb = m_resources.workFolder() + QStringLiteral("files/images/") + source->lang()
                + QStringLiteral("/low/") + QFileInfo(source->nodevalue()).completeBaseName() + QStringLiteral(".jpg");
            if (QFileInfo::exists(thumb))
                m_thumbnail = thumb;
        }
        // The page text lies beside the picture under the same base name, so it has to be found
        // while the source still names the project's file. No element refers to the text, which is
        // why the returned path is dropped.
        const QString text = m_resources.existingFile(source->nodevalue());
        if (!text.isEmpty())
            m_resources.StageResource(withExtension(text, QStringLiteral(".txt")));
        source->Setnodevalue(m_resources.StageResource(source->nodevalue()));
    }
}

void ElementStager::stageElement(core::TBaseElem& element, const QString& tag)
{
    // Generic so that Timg and Tgif can share it; only the source at index 0 is staged here, while
    // stagePagePicture goes through them all.
    auto stageSource0 = [this](auto& picture) {
        // An online picture converted from an old project may have no source at all.
        if (core::Tsrc* source = picture.Count() > 0 ? picture.GetSrc(0) : nullptr)
            source->Setnodevalue(m_resources.StageResource(source->nodevalue()));
    };
    // Branches that return are finished with the element; those that fall through go on to its
    // click action at the end. A plain text has no file of its own but still reaches that step,
    // and a type not named here is left untouched.
    if (auto* img = dynamic_cast<core::Timg*>(&element)) {
        stageSource0(*img);
    } else if (auto* gal = dynamic_cast<core::Tgal*>(&element)) {
        stageGalleryElement(*gal);
        return;
    } else if (auto* area = dynamic_cast<core::Tarea*>(&element)) {
        area->Setsrc(m_resources.StageResource(area->src()));
    } else if (auto* video = dynamic_cast<core::Tvid*>(&element)) {
        // A Vimeo element's source is the video's id, not a file.
        if (!dynamic_cast<core::Tvim*>(video))
            video->Setsrc(m_resources.StageResource(video->src()));
        // The poster travels with the package: an open takes no file from outside it.
        video->Setpreview(m_resources.StageResource(video->preview()));
        return;
    } else if (auto* sounds = dynamic_cast<core::Tsnds*>(&element)) {
        stageSoundsElement(*sounds, tag);
        return;
    } else if (auto* dynamicText = dynamic_cast<core::Tdytxt*>(&element)) {
        dynamicText->Setsrc(m_resources.StageResource(dynamicText->src()));
    } else if (auto* bubble = dynamic_cast<core::Tbutxt*>(&element)) {
        bubble->Setsrc(m_resources.StageResource(bubble->src()));
    } else if (auto* gif = dynamic_cast<core::Tgif*>(&element)) {
        stageSource0(*gif);
    } else if (!dynamic_cast<core::Ttxt*>(&element)) {
        return;
    }
    if (auto* active = dynamic_cast<core::TActionElem*>(&element))
        StageActionFiles(*active->action(), tag);
}

// The gallery's own source is staged in every case. Its photo list is rewritten only if it exists
// and can be read as a model.
void ElementStager::stageGalleryElement(core::Tgal& gallery)
{
    gallery.Setsrc(m_resources.StageResource(gallery.src()));
    const QString file = m_resources.existingFile(gallery.xml());
    if (file.isEmpty())
        return;
    core::TGallery photos;
    // A list that cannot be read is carried over as an ordinary file, with its contents unchanged.
    if (!ResourceCollector::readModel(photos, file)) {
        gallery.Setxml(m_resources.StageResource(gallery.xml()));
        return;
    }
    for (int i = 0; i < photos.Count(); ++i) {
        if (core::Tphoto* photo = photos.GetPhoto(i))
            photo->Setfilename(m_resources.StageResource(photo->filename()));
    }
    // Written after the loop, so that the list in the package already holds the photos' new paths.
    const QString target = m_resources.elementTarget(file, QFileInfo(file).fileName());
    m_resources.writeModel(photos, target);
    gallery.Setxml(target);
}

void ElementStager::stageSoundsElement(core::Tsnds& sounds, const QString& tag)
{
    // The source may be a playlist or something else, such as a plain sound file; only the attempt
    // to read it as a playlist tells which. If that fails, the file is staged as it is.
    const QString file = m_resources.existingFile(sounds.src());
    if (file.isEmpty())
        return;
    const QString target = QStringLiteral("files/elements/Snd_") + tag + ResourceCollector::extensionOf(file);
    core::Tplaylist list;
    if (!ResourceCollector::readModel(list, file)) {
        sounds.Setsrc(m_resources.StageResource(sounds.src()));
        return;
    }
    // Pairs of getter and setter let one loop body serve both skins. Skins keep their own file
    // names here, while tracks are renamed after the tag.
    for (const auto& [get, set] : { std::pair { &core::Tplaylist::skin, &core::Tplaylist::Setskin },
             std::pair { &core::Tplaylist::miniskin, &core::Tplaylist::Setminiskin } }) {
        const QString skin = m_resources.existingFile((list.*get)());
        if (skin.isEmpty())
            continue;
        const QString name = QStringLiteral("files/elements/") + QFileInfo(skin).fileName();
        m_resources.copyIn(skin, name);
        (list.*set)(name);
    }
    for (int n = 0; n < list.Count(); ++n) {
        core::Tmusic* track = list.GetMusic(n);
        const QString song = track ? m_resources.existingFile(track->src()) : QString();
        if (song.isEmpty())
            continue;
        // With tag "3_2" the third track, an mp3, becomes "Snd_3_2_2.mp3". The track index keeps
        // it apart from the playlist, which is "Snd_3_2" plus its extension. Tracks that are
        // skipped still count.
        const QString name
            = QStringLiteral("files/elements/Snd_%1_%2%3").arg(tag).arg(n).arg(ResourceCollector::extensionOf(song));
        m_resources.copyIn(song, name);
        track->Setsrc(name);
    }
    m_resources.writeModel(list, target);
    sounds.Setsrc(target);
}

void ElementStager::StageActionFiles(core::Taction& action, const QString& tag)
{
    // Empty texts, addresses and missing files keep their reference, as everywhere in the package.
    if (const QString gui = m_resources.existingFile(action.gui()); !gui.isEmpty()) {
        // The new reference is set first and read back as the copy's target, so the two cannot
        // differ. The source file was already resolved into a local, so overwriting the action's
        // value loses nothing.
        action.Setgui(element(QFileInfo(gui).fileName()));
        m_resources.copyIn(gui, action.gui(), false);
    }
    switch (action.actionid()) {
    case ActionPlayMusic:
        stageMusicAction(action, tag);
        break;
    case ActionPhotoGallery:
        stageGalleryAction(action, tag);
        break;
    case ActionPlayVideo:
    case ActionPlaySwf:
        if (const QString file = m_resources.existingFile(action.src()); !file.isEmpty()) {
            const QString prefix
                = action.actionid() == ActionPlayVideo ? QStringLiteral("Vid_") : QStringLiteral("Swf_");
            action.Setsrc(element(prefix + tag + ResourceCollector::extensionOf(file)));
            m_resources.copyIn(file, action.src());
        }
        break;
    default:
        break;
    }
}

// Works like stageSoundsElement but for a click action. Both name tracks "Snd_<tag>_<n>", which
// does not clash, because stageElement returns after a sounds element and never stages an action
// under the same tag.
void ElementStager::stageMusicAction(core::Taction& action, const QString& tag)
{
    const QString file = m_resources.existingFile(action.src());
    if (file.isEmpty())
        return;
    core::Tplaylist list;
    if (!ResourceCollector::readModel(list, file)) {
        action.Setsrc(m_resources.StageResource(action.src()));
        return;
    }
    // The prefixes keep a skin and a mini skin with the same file name apart: "a.swf" becomes
    // "Skin_a.swf" and "MiniSkin_a.swf".
    const struct {
        QString (core::Tplaylist::*get)() const;
        void (core::Tplaylist::*set)(const QString&);
        QString prefix;
    } skins[] = { { &core::Tplaylist::skin, &core::Tplaylist::Setskin, QStringLiteral("Skin_") },
        { &core::Tplaylist::miniskin, &core::Tplaylist::Setminiskin, QStringLiteral("MiniSkin_") } };
    for (const auto& skin : skins) {
        const QString skinFile = m_resources.existingFile((list.*skin.get)());
        if (skinFile.isEmpty())
            continue;
        (list.*skin.set)(element(skin.prefix + QFileInfo(skinFile).fileName()));
        m_resources.copyIn(skinFile, (list.*skin.get)(), false);
    }
    for (int n = 0; n < list.Count(); ++n) {
        core::Tmusic* track = list.GetMusic(n);
        const QString song = track ? m_resources.existingFile(track->src()) : QString();
        if (song.isEmpty())
            continue;
        track->Setsrc(element(QStringLiteral("Snd_%1_%2%3").arg(tag).arg(n).arg(ResourceCollector::extensionOf(song))));
        m_resources.copyIn(song, track->src());
    }
    // The source file was resolved at the top, so the action can now take the package path, which
    // also serves as the target the changed list is written to.
    action.Setsrc(core::ToWebPath(m_resources.elementTarget(file, QFileInfo(file).fileName())));
    m_resources.writeModel(list, action.src());
}

// Here the action's source is the player skin and galxml is the photo list. The skin is staged
// even when there is no list.
void ElementStager::stageGalleryAction(core::Taction& action, const QString& tag)
{
    if (const QString skin = m_resources.existingFile(action.src()); !skin.isEmpty()) {
        action.Setsrc(element(QFileInfo(skin).fileName()));
        m_resources.copyIn(skin, action.src(), false);
    }
    const QString file = m_resources.existingFile(action.galxml());
    if (file.isEmpty())
        return;
    core::TGallery gallery;
    if (!ResourceCollector::readModel(gallery, file)) {
        action.Setgalxml(m_resources.StageResource(action.galxml()));
        return;
    }
    for (int n = 0; n < gallery.Count(); ++n) {
        core::Tphoto* photo = gallery.GetPhoto(n);
        const QString picture = photo ? m_resources.existingFile(photo->filename()) : QString();
        if (picture.isEmpty())
            continue;
        // For tag "3_2" the first photo, a jpg, becomes "Gallery_3_2_0.jpg", while the list below
        // becomes "Gallery_3_2" plus its own extension.
        photo->Setfilename(
            element(QStringLiteral("Gallery_%1_%2%3").arg(tag).arg(n).arg(ResourceCollector::extensionOf(picture))));
        m_resources.copyIn(picture, photo->filename());
    }
    action.Setgalxml(element(QStringLiteral("Gallery_") + tag + ResourceCollector::extensionOf(file)));
    m_resources.writeModel(gallery, action.galxml());
}

} // namespace projectfile
