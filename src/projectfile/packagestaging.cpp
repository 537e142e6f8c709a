// Staging the book: page pictures, page elements and the files their click actions use.
#include "projectfile/packagewriter.h"

#include "core/book/gallery.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/project/project.h"
#include "core/jobsink.h"

#include <QFileInfo>

namespace projectfile {

namespace {

// Drops just the last suffix: "a/page.v2.swf" with ".txt" gives "a/page.v2.txt", and a bare
// "page.swf" gives "./page.txt".
QString withExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    return info.path() + u'/' + info.completeBaseName() + extension;
}

} // namespace

// Element 0 of a page is its picture and goes to stagePagePicture; the later ones go to
// stageElement with a tag made of the book-wide page number and the element's index. After a
// three-page chapter, element 1 of the next chapter's first page gets "3_1".
void PackageWriter::stagePages()
{
    core::TBookEx* book = m_project->book();
    int bookPage = 0; // book-wide, so that the names of element files never meet
    for (int c = 0; c < book->Count(); ++c) {
        core::Tchapter* chapter = book->GetChapter(c);
        // bookPage advances with p, also for a page skipped below, so a tag depends on the page's
        // place and not on how many pages had content.
        for (int p = 0; chapter && p < chapter->Count(); ++p, ++bookPage) {
            core::Tpage* page = chapter->GetPage(p);
            if (!page || page->Count() == 0)
                continue;
            stagePagePicture(page->GetElement(0), c == 0 && p == 0);
            for (int e = 1; e < page->Count(); ++e) {
                if (core::TBaseElem* element = page->GetElement(e))
                    stageElement(*element, QStringLiteral("%1_%2").arg(bookPage).arg(e));
                // Counts to less than half of the scale and starts over with the next chapter:
                // four pages run from 0/8 to 3/8.
                m_sink.ProgressStep(p, 2 * chapter->Count());
            }
        }
    }
}

// Takes null or an element of another kind without doing anything, since the cast then yields null
// and ends the loop.
void PackageWriter::stagePagePicture(core::TBaseElem* element, bool firstPage)
{
    auto* picture = dynamic_cast<core::TActionElem*>(element);
    for (int i = 0; picture && i < picture->Count(); ++i) {
        auto* source = picture->ItemAs<core::Tsrc>(i);
        if (!source)
            continue;
        // Must run before the reference is rewritten below, because the thumbnail's name comes
        // from the picture's present file name. With several sources on the first page, the last
        // one that has a file in its "low" folder wins.
        if (firstPage) {
            const QString thumb = m_work + QStringLiteral("files/images/") + source->lang() + QStringLiteral("/low/")
                + QFileInfo(source->nodevalue()).completeBaseName() + QStringLiteral(".jpg");
            if (QFileInfo::exists(thumb))
                m_thumbnail = thumb;
        }
        // The text file beside the picture travels with it. No field refers to it, so the returned
        // name is dropped.
        const QString text = existingFile(source->nodevalue());
        if (!text.isEmpty())
            StageResource(withExtension(text, QStringLiteral(".txt")));
        source->Setnodevalue(StageResource(source->nodevalue()));
    }
}

// Branches that return have no click action staged: galleries, videos, sounds and unlisted types.
// The others fall through to StageActionFiles at the end, so a new element type with an action
// must not return early.
void PackageWriter::stageElement(core::TBaseElem& element, const QString& tag)
{
    auto stageSource0 = [this](auto& picture) {
        if (core::Tsrc* source = picture.GetSrc(0))
            source->Setnodevalue(StageResource(source->nodevalue()));
    };
    if (auto* img = dynamic_cast<core::Timg*>(&element)) {
        stageSource0(*img);
    } else if (auto* gal = dynamic_cast<core::Tgal*>(&element)) {
        stageGalleryElement(*gal);
        return;
    } else if (auto* area = dynamic_cast<core::Tarea*>(&element)) {
        area->Setsrc(StageResource(area->src()));
    } else if (auto* video = dynamic_cast<core::Tvid*>(&element)) {
        video->Setsrc(StageResource(video->src()));
        return;
    } else if (auto* sounds = dynamic_cast<core::Tsnds*>(&element)) {
        stageSoundsElement(*sounds, tag);
        return;
    } else if (auto* dynamicText = dynamic_cast<core::Tdytxt*>(&element)) {
        dynamicText->Setsrc(StageResource(dynamicText->src()));
    } else if (auto* bubble = dynamic_cast<core::Tbutxt*>(&element)) {
        bubble->Setsrc(StageResource(bubble->src()));
    } else if (auto* gif = dynamic_cast<core::Tgif*>(&element)) {
        // Plain text has no file to stage here but may have an action, so it is let through.
        stageSource0(*gif);
    } else if (!dynamic_cast<core::Ttxt*>(&element)) {
        return;
    }
    if (auto* active = dynamic_cast<core::TActionElem*>(&element))
        StageActionFiles(*active->action(), tag);
}

void PackageWriter::stageGalleryElement(core::Tgal& gallery)
{
    gallery.Setsrc(StageResource(gallery.src()));
    const QString file = existingFile(gallery.xml());
    if (file.isEmpty())
        return;
    core::TGallery photos;
    // A list that cannot be read is staged as it is, with its photo references unchanged.
    if (!readModel(photos, file)) {
        gallery.Setxml(StageResource(gallery.xml()));
        return;
    }
    for (int i = 0; i < photos.Count(); ++i) {
        if (core::Tphoto* photo = photos.GetPhoto(i))
            photo->Setfilename(StageResource(photo->filename()));
    }
    // The photo names were changed in memory, so the list is written out anew and the element
    // pointed at that file.
    const QString target = elementTarget(file, QFileInfo(file).fileName());
    writeModel(photos, target);
    gallery.Setxml(target);
}

void PackageWriter::stageSoundsElement(core::Tsnds& sounds, const QString& tag)
{
    const QString file = existingFile(sounds.src());
    if (file.isEmpty())
        return;
    // The tag keeps the lists of different elements apart: tag "3_1" gives
    // "files/elements/Snd_3_1" plus the extension.
    const QString target = QStringLiteral("files/elements/Snd_") + tag + extensionOf(file);
    core::Tplaylist list;
    if (!readModel(list, file)) {
        sounds.Setsrc(StageResource(sounds.src()));
        return;
    }
    // Both skins take the same steps through getter and setter pointers. They keep their own file
    // names, without the tag, and a skin that is not found leaves its entry as it was.
    for (const auto& [get, set] : { std::pair { &core::Tplaylist::skin, &core::Tplaylist::Setskin },
             std::pair { &core::Tplaylist::miniskin, &core::Tplaylist::Setminiskin } }) {
        const QString skin = existingFile((list.*get)());
        if (skin.isEmpty())
            continue;
        const QString name = QStringLiteral("files/elements/") + QFileInfo(skin).fileName();
        copyIn(skin, name);
        (list.*set)(name);
    }
    for (int n = 0; n < list.Count(); ++n) {
        core::Tmusic* track = list.GetMusic(n);
        const QString song = track ? existingFile(track->src()) : QString();
        if (song.isEmpty())
            continue;
        // Numbered by the track's place in the list, so a missing song leaves a gap: the third
        // track of "3_1" is "Snd_3_1_2" even when the second was skipped.
        const QString name = QStringLiteral("files/elements/Snd_%1_%2%3").arg(tag).arg(n).arg(extensionOf(song));
        copyIn(song, name);
        track->Setsrc(name);
    }
    writeModel(list, target);
    sounds.Setsrc(target);
}

} // namespace projectfile
