/*
 * Draws the mobile viewer's page pictures in three sizes on a thread pool while the calling thread
 * goes on with the next pages. Sources and extra work are gathered for the current page, and
 * EndPage turns them into one job and queues the page. Finished pages are taken from the front of
 * that queue on the calling thread, which adds the records and reports the page's end, so both
 * keep page order however the jobs overtake one another. Finish must be called to wait for the
 * rest.
 */
#include "publish/mobilepages.h"

#include "core/bookhelpers/fitting.h"
#include "core/gdiutils.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "platform/swf/swfmovie.h"
#include "core/viewer/mobilelists.h"
#include "publish/publishcontext.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <chrono>
#include <future>

namespace publish {

namespace {

struct Box {
    const char* folder;
    int size;
};
// Largest first: a picture is scaled from the one before it, so another order would enlarge a
// small picture again. A movie is also drawn at the size of the first entry.
constexpr Box Boxes[] = { { "pages", 1600 }, { "medium", 800 }, { "thumbs", 200 } };

QString contentFolder(const PublishContext& context) { return context.stagingRoot + QStringLiteral("mobile/content/"); }

} // namespace

// One page between EndPage and endOldest. Its job works through a plain pointer to it, so it lives
// on the heap, where its address holds while the queue moves the owning pointers.
struct PagePictures::Page {
    int index = 0;
    std::vector<std::pair<QString, QString>> sources; // file, page file name
    // Runs alongside sources: entry i turns nonzero once the pictures of source i are written.
    // Those left at 0, whether failed or skipped, get no record.
    std::vector<char> made;
    std::vector<std::function<void()>> work;
    std::future<void> done; // not valid for a page without pictures
};

// Null records mean that no mobile pictures are wanted: sources are then ignored and just the
// added work runs.
PagePictures::PagePictures(const PublishContext& context, core::TMpages* records, PageEnd pageEnd)
    : m_context(context)
    , m_records(records)
    , m_pageEnd(std::move(pageEnd))
{
    m_pool.setMaxThreadCount(QThread::idealThreadCount());
    if (m_records) {
        // Made once here: the jobs write into them side by side.
        for (const Box& box : Boxes)
            QDir().mkpath(contentFolder(context) + QLatin1String(box.folder));
    }
}

PagePictures::~PagePictures()
{
    // Set before the wait, so that jobs stop at their next item instead of finishing the queue.
    // The wait itself is needed because jobs use this object and its pages. Pages still queued
    // here get no records and no page end.
    m_abandoned = true;
    m_pool.waitForDone();
}

// Asked between items, so a picture already begun is completed. A skipped job still ends normally,
// which lets its page pass through the queue.
bool PagePictures::skipping() const
{
    // The stop flag only: the sink is the calling thread's to ask.
    return m_abandoned || (m_context.stop && m_context.stop->load());
}

void PagePictures::AddSource(const QString& file, const QString& name)
{
    if (m_records)
        m_current.emplace_back(file, name);
}

void PagePictures::AddWork(std::function<void()> work) { m_currentWork.push_back(std::move(work)); }

void PagePictures::EndPage(int pageIndex)
{
    auto page = std::make_unique<Page>();
    page->index = pageIndex;
    // The swaps also leave both gathering lists empty for the next page.
    page->sources.swap(m_current);
    page->work.swap(m_currentWork);
    page->made.assign(page->sources.size(), 0);
    if (!page->sources.empty() || !page->work.empty()) {
        // One job per page: the sources of a page share its file names, so they are made one after another.
        Page* pictures = page.get();
        // A packaged_task can be moved but not copied, while the function given to the pool must
        // be copyable; the shared pointer bridges that and keeps the task alive until it has run.
        auto job = std::make_shared<std::packaged_task<void()>>([this, pictures] {
            for (std::size_t i = 0; i < pictures->sources.size() && !skipping(); ++i) {
                const auto& [file, name] = pictures->sources[i];
                // Caught per source, so one bad picture is logged and the others of the page are
                // still made.
                try {
                    pictures->made[i] = MakeMobilePageImages(m_context, file, name);
                } catch (const std::exception& error) {
                    core::WriteLog(file + QStringLiteral(" is copy error! ") + QString::fromUtf8(error.what()));
                }
            }
            for (std::size_t i = 0; i < pictures->work.size() && !skipping(); ++i) {
                try {
                    pictures->work[i]();
                } catch (const std::exception& error) {
                    core::WriteLog(QStringLiteral("[Publish]: page work failed: ") + QString::fromUtf8(error.what()));
                }
            }
        });
        page->done = job->get_future();
        m_pool.start([job] { (*job)(); });
    }
    m_waiting.push_back(std::move(page));
    // Bounds how far the caller can run ahead: with 8 threads 16 pages may wait, and the 17th
    // makes the caller wait for the oldest. Below the limit the loop takes pages that are done or
    // have no job, and stops at the first unfinished one even if later ones are ready.
    const std::size_t limit = 2 * std::size_t(qMax(1, m_pool.maxThreadCount()));
    while (!m_waiting.empty()
        && (m_waiting.size() > limit || !m_waiting.front()->done.valid()
            || m_waiting.front()->done.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        endOldest();
}

void PagePictures::Finish()
{
    while (!m_waiting.empty())
        endOldest();
}

void PagePictures::endOldest()
{
    const std::unique_ptr<Page> page = std::move(m_waiting.front());
    m_waiting.pop_front();
    // Waits for the job if it still runs. After this the worker no longer touches the page, so
    // made can be read without a lock.
    if (page->done.valid())
        page->done.get();
    for (std::size_t i = 0; i < page->sources.size(); ++i) {
        if (!page->made[i])
            continue;
        core::WriteLog(QStringLiteral("add ") + page->sources[i].first);
        core::TMpage* record = m_records->AddPage();
        // Taken after the add, so ids count the records made and not the pages: the first is 1,
        // and a failed picture leaves no gap.
        record->id = m_records->Count();
        record->shadow = true;
        const QString jpg = QFileInfo(page->sources[i].second).completeBaseName() + QStringLiteral(".jpg");
        record->source = QStringLiteral("content/pages/") + jpg;
        record->thumb = QStringLiteral("content/thumbs/") + jpg;
        record->medium = QStringLiteral("content/medium/") + jpg;
    }
    // Called for a page without pictures or work too, and after its records are added.
    m_pageEnd(page->index);
}

// True only when the three sizes are written. A failed save stops at once, and sizes saved before
// it stay on disk without a record.
bool MakeMobilePageImages(const PublishContext& context, const QString& source, const QString& name)
{
    const QString stem = QFileInfo(name).completeBaseName();
    QString error;
    QImage picture;
    if (core::IsSwfFile(source)) {
        // Drawn at the 1600 box in memory: nothing is written beside the movie in the work folder.
        const platform::swf::SwfInfo movie = platform::swf::InspectSwf(source);
        if (movie.valid)
            picture = platform::swf::RenderSwf(
                movie, core::FitSizeInSquare(movie.stage.width(), movie.stage.height(), Boxes[0].size));
    } else {
        picture = core::LoadImageFile(source, &error);
    }
    if (picture.isNull()) {
        core::WriteLog(QStringLiteral("[Publish]: no mobile picture of ") + source + u' ' + error);
        return false;
    }
    // JPEGs: transparent parts are laid on white, as the import does, instead of turning black.
    picture = core::FlattenOnWhite(picture).convertToFormat(QImage::Format_RGB32);
    // The three sizes are computed from this one and not from the shrunken picture, so rounding
    // does not add up from step to step.
    const QSize original = picture.size();
    for (const Box& box : Boxes) {
        const QString target
            = contentFolder(context) + QLatin1String(box.folder) + u'/' + stem + QStringLiteral(".jpg");
        QDir().mkpath(QFileInfo(target).path());
        // Very long, thin pictures could round down to nothing: 4000 x 5 in the 200 box would be a
        // quarter of a pixel high. Each side is kept at 1 or more, since an empty picture cannot
        // be saved.
        const QSize size = core::FitSizeInSquare(original.width(), original.height(), box.size).expandedTo(QSize(1, 1));
        // Each picture is scaled from the one before: the same result for less work.
        if (size != picture.size())
            picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!core::SaveBitmapByExtension(picture, target)) {
            core::WriteLog(QStringLiteral("[Publish]: cannot write ") + target);
            return false;
        }
    }
    return true;
}

} // namespace publish
