// Making a package's references absolute again and rebuilding the page thumbnails on the page workers.
#include "projectfile/packagereader.h"

#include "core/book/gallery.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/jobsink.h"
#include "core/orllog.h"
#include "core/pageworkers.h"
#include "projectfile/packageerror.h"
#include "projectfile/projectpaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

namespace projectfile {

namespace {

QString jpegName(const QString& path) { return QFileInfo(path).completeBaseName() + QStringLiteral(".jpg"); }

// YouTube and Flickr pictures name online items, not files; still, what they name is no file outside.
bool namesFiles(const core::Timg& picture) { return picture.filetype() != 2 && picture.filetype() != 3; }

template <class Picture, class Restore> void restoreSources(Picture& picture, bool all, Restore restore)
{
    for (int i = 0; i < picture.Count() && (all || i == 0); ++i) {
        if (core::Tsrc* source = picture.GetSrc(i))
            source->Setnodevalue(restore(source->nodevalue()));
    }
}

// The kind of an element in the user's words.
QString elementKind(const core::TBaseElem& element)
{
    static const QHash<QString, QString> words {
        { QStringLiteral("Timg"), QStringLiteral("picture") },
        { QStringLiteral("Tgif"), QStringLiteral("GIF picture") },
        { QStringLiteral("Tvid"), QStringLiteral("video") },
        { QStringLiteral("Tvim"), QStringLiteral("video") },
        { QStringLiteral("Tsnds"), QStringLiteral("music") },
        { QStringLiteral("Tgal"), QStringLiteral("gallery") },
        { QStringLiteral("Tarea"), QStringLiteral("shape") },
        { QStringLiteral("Ttxt"), QStringLiteral("text") },
        { QStringLiteral("Tdytxt"), QStringLiteral("dynamic text") },
        { QStringLiteral("Tbutxt"), QStringLiteral("bubble") },
    };
    return words.value(element.ClassName(), element.ClassName().mid(1));
}

// How the user recognises an element in a warning: its page and its kind, with its caption when it has one.
QString describeElement(int page, const core::TBaseElem& element)
{
    const QString kind = elementKind(element);
    const QString caption = element.caption().trimmed().left(40);
    return caption.isEmpty() ? QStringLiteral("page %1: %2").arg(page).arg(kind)
                             : QStringLiteral("page %1: %2 \"%3\"").arg(page).arg(kind, caption);
}

} // namespace

QString PackageReader::restore(const QString& text)
{
    bool refused = false;
    const QString path = ConfineReference(text, m_work, refused);
    if (refused)
        refuse(text);
    return path;
}

QString PackageReader::keepRelative(const QString& text)
{
    bool refused = false;
    ConfineReference(text, m_work, refused);
    if (!refused)
        return text;
    refuse(text);
    return {};
}

void PackageReader::refuse(const QString& text)
{
    core::WriteLog(QStringLiteral("Dropped a reference outside the work folder (%1): %2").arg(m_current, text));
    ++m_refusals;
    if (!m_refused.contains(m_current))
        m_refused << m_current;
}

PageThumbJob PackageReader::restorePage(core::Tpage& page, int number)
{
    PageThumbJob job;
    core::TBaseElem* first = page.Count() > 0 ? page.GetElement(0) : nullptr;
    if (first)
        m_current = describeElement(number, *first);
    if (first && !dynamic_cast<core::Timg*>(first) && !dynamic_cast<core::Tgif*>(first))
        restoreElement(*first); // a page converted from an old project that begins with another element
    else if (first)
        job = restorePicture(*first);
    for (int e = 1; e < page.Count(); ++e) {
        if (core::TBaseElem* element = page.GetElement(e)) {
            m_current = describeElement(number, *element);
            restoreElement(*element);
        }
    }
    return job;
}

PageThumbJob PackageReader::thumbJob(PageThumbJob::Kind kind, const QString& picture) const
{
    PageThumbJob job;
    job.kind = kind;
    job.picture = picture;
    job.thumb = m_low + jpegName(picture);
    job.reported = true;
    job.snapshotNewer = kind == PageThumbJob::Kind::Movie && m_newerSnapshots.contains(picture);
    return job;
}

// A page whose picture lay outside the project fares as one whose picture is missing: nothing is drawn, and
// the main window is told of a thumbnail that is not there, so that the pages keep their places.
PageThumbJob PackageReader::refusedPicture(const QString& stored) const
{
    PageThumbJob job;
    job.thumb = m_low + jpegName(NormalizeProjectPath(stored));
    job.reported = true;
    return job;
}

PageThumbJob PackageReader::restorePicture(core::TBaseElem& first)
{
    if (auto* picture = dynamic_cast<core::Timg*>(&first)) {
        if (!namesFiles(*picture))
            restoreSources(*picture, true, [this](const QString& t) { return keepRelative(t); });
        if (!namesFiles(*picture) || picture->Count() == 0 || !picture->GetSrc(0))
            return {};
        const QString stored = picture->GetSrc(0)->nodevalue();
        restoreSources(*picture, true, [this](const QString& t) { return restore(t); });
        if (picture->GetSrc(0)->nodevalue().isEmpty())
            return refusedPicture(stored);
        QDir().mkpath(m_low);
        QDir().mkpath(m_high);
        const QString source = picture->GetSrc(0)->nodevalue();
        QString pic = m_high + QFileInfo(source).fileName();
        if (!QFileInfo::exists(pic))
            pic = source; // pages of converted old projects lie elsewhere
        if (picture->filetype() == 1 || QFileInfo(pic).suffix().toLower() == QLatin1String("swf"))
            return thumbJob(PageThumbJob::Kind::Movie, pic);
        if (picture->filetype() == 0 || picture->filetype() == 4)
            return thumbJob(PageThumbJob::Kind::Picture, pic);
        PageThumbJob job; // a page of another kind is told of the thumbnail folder, as ever
        job.thumb = m_low;
        job.reported = true;
        return job;
    }
    if (auto* gif = dynamic_cast<core::Tgif*>(&first)) {
        if (gif->Count() == 0 || !gif->GetSrc(0))
            return {};
        const QString stored = gif->GetSrc(0)->nodevalue();
        restoreSources(*gif, true, [this](const QString& t) { return restore(t); });
        if (gif->GetSrc(0)->nodevalue().isEmpty())
            return refusedPicture(stored);
        QDir().mkpath(m_low);
        QDir().mkpath(m_high);
        return thumbJob(PageThumbJob::Kind::Picture, gif->GetSrc(0)->nodevalue());
    }
    return {};
}

namespace {

class ThumbWorker : public core::PageWorker {
public:
    explicit ThumbWorker(const std::vector<PageThumbJob>& jobs)
        : m_jobs(jobs)
    {
    }
    void Convert(int index) override { DrawPageThumb(m_jobs.at(size_t(index))); }

private:
    const std::vector<PageThumbJob>& m_jobs;
};

} // namespace

void PackageReader::drawThumbs(const std::vector<PageThumbJob>& jobs)
{
    const int total = int(jobs.size());
    // Leaving by a throw stops the workers and waits for them: no file is written after the open ended.
    core::PageWorkers workers(total, m_workers, [&jobs] { return std::make_unique<ThumbWorker>(jobs); });
    const auto stop = [this] { return m_sink.StopRequested(); };
    // The thumbnails ready go to the window together, before a wait and at least every 50 ms: one at a time,
    // the reader would wait for the window's turn on every page.
    QStringList ready;
    QElapsedTimer sinceHandedOver;
    sinceHandedOver.start();
    const auto handOver = [&] {
        if (!ready.isEmpty())
            m_sink.PageThumbs(ready);
        ready.clear();
        sinceHandedOver.restart();
    };
    for (int i = 0; i < total; ++i) {
        if (!workers.IsDone(i) || sinceHandedOver.elapsed() >= 50)
            handOver();
        if (stop() || !workers.WaitFor(i, stop))
            throw PackageCancelled();
        if (jobs[size_t(i)].reported)
            ready << jobs[size_t(i)].thumb;
        m_sink.ProgressPage(i + 1, total);
    }
    handOver();
}

void PackageReader::restoreElement(core::TBaseElem& element)
{
    if (auto* gal = dynamic_cast<core::Tgal*>(&element)) {
        gal->Setsrc(restore(gal->src()));
        gal->Setxml(restore(gal->xml()));
        restoreGalleryFile(gal->xml());
        return;
    }
    if (auto* video = dynamic_cast<core::Tvid*>(&element)) {
        // A Vimeo element's source is the video's id, not a file: it stays as it is, unless it leads out.
        if (!dynamic_cast<core::Tvim*>(video))
            video->Setsrc(restore(video->src()));
        else
            video->Setsrc(keepRelative(video->src()));
        video->Setgui(restore(video->gui()));
        video->Setpreview(restore(video->preview()));
        return;
    }
    if (auto* sounds = dynamic_cast<core::Tsnds*>(&element)) {
        sounds->Setsrc(restore(sounds->src()));
        confinePlaylistFile(sounds->src());
        return;
    }
    if (auto* area = dynamic_cast<core::Tarea*>(&element))
        area->Setsrc(restore(area->src()));
    else if (auto* dynamicText = dynamic_cast<core::Tdytxt*>(&element))
        dynamicText->Setsrc(restore(dynamicText->src()));
    else if (auto* bubble = dynamic_cast<core::Tbutxt*>(&element))
        bubble->Setsrc(restore(bubble->src()));
    else if (auto* gif = dynamic_cast<core::Tgif*>(&element))
        restoreSources(*gif, false, [this](const QString& t) { return restore(t); });
    else if (auto* img = dynamic_cast<core::Timg*>(&element); img && namesFiles(*img))
        restoreSources(*img, false, [this](const QString& t) { return restore(t); });
    else if (img) // the online item's address or id stays as it is, unless it names a file outside
        restoreSources(*img, true, [this](const QString& t) { return keepRelative(t); });
    else if (!dynamic_cast<core::Ttxt*>(&element) && !dynamic_cast<core::Timg*>(&element))
        return;
    if (auto* active = dynamic_cast<core::TActionElem*>(&element))
        RestoreActionPaths(*active->action());
}

void PackageReader::RestoreActionPaths(core::Taction& action)
{
    action.Setgui(restore(action.gui()));
    switch (action.actionid()) {
    case ActionPlayMusic:
        action.Setsrc(restore(action.src()));
        restorePlaylistFile(action.src());
        break;
    case ActionPhotoGallery:
        action.Setsrc(restore(action.src()));
        action.Setgalxml(restore(action.galxml()));
        restoreGalleryFile(action.galxml());
        break;
    case ActionPlayVideo:
    case ActionPlaySwf:
        action.Setsrc(restore(action.src()));
        break;
    default:
        break;
    }
}

void PackageReader::restoreGalleryFile(const QString& file)
{
    if (file.isEmpty() || !IsLocalReference(file) || !QFileInfo(file).isFile())
        return;
    try {
        core::TGallery gallery;
        gallery.LoadFromFile(file);
        for (int i = 0; i < gallery.Count(); ++i) {
            if (core::Tphoto* photo = gallery.GetPhoto(i))
                photo->Setfilename(restore(photo->filename()));
        }
        gallery.SaveToFile(file);
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("gallery %1 not restored: %2").arg(file, QString::fromUtf8(error.what())));
    }
}

// The tracks of a music element's playlist stay relative; those that lead out are dropped.
void PackageReader::confinePlaylistFile(const QString& file)
{
    if (file.isEmpty() || !IsLocalReference(file) || !QFileInfo(file).isFile())
        return;
    try {
        core::Tplaylist list;
        list.LoadFromFile(file);
        const int before = m_refusals;
        list.Setskin(keepRelative(list.skin()));
        list.Setminiskin(keepRelative(list.miniskin()));
        for (int i = 0; i < list.Count(); ++i) {
            if (core::Tmusic* track = list.GetMusic(i))
                track->Setsrc(keepRelative(track->src()));
        }
        if (m_refusals != before)
            list.SaveToFile(file);
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("playlist %1 not checked: %2").arg(file, QString::fromUtf8(error.what())));
    }
}

void PackageReader::restorePlaylistFile(const QString& file)
{
    if (file.isEmpty() || !IsLocalReference(file) || !QFileInfo(file).isFile())
        return;
    try {
        core::Tplaylist list;
        list.LoadFromFile(file);
        list.Setskin(restore(list.skin()));
        list.Setminiskin(restore(list.miniskin()));
        for (int i = 0; i < list.Count(); ++i) {
            if (core::Tmusic* track = list.GetMusic(i))
                track->Setsrc(restore(track->src()));
        }
        list.SaveToFile(file);
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("playlist %1 not restored: %2").arg(file, QString::fromUtf8(error.what())));
    }
}

} // namespace projectfile
