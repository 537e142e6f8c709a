#pragma once

#include <QString>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace core {
class TMpages;
}

namespace publish {

struct PublishContext;

// The pictures made from the staged pages, on every core while later pages are copied: each page's mobile
// pictures and the other work given for it (its small picture), one job a page. Pages end in book order: a
// page's records are added and its end reported only once its job is done, so records, ids and steps are
// those of a run page by page. A page without records (no mobile version) or work ends at once.
class PagePictures {
public:
    using PageEnd = std::function<void(int pageIndex)>;
    // `records` may be null. `pageEnd` runs on the calling thread and may raise (a stop).
    PagePictures(const PublishContext& context, core::TMpages* records, PageEnd pageEnd);
    // Waits for the job in hand of each page (the pages not begun are skipped); adds no records.
    ~PagePictures();

    // One source of the page in hand, with its page file name; its record follows when its pictures are made.
    void AddSource(const QString& file, const QString& name);
    // Other work on the page in hand, done in its job after its mobile pictures, in the order given.
    void AddWork(std::function<void()> work);
    // Starts the pictures of the page in hand and ends the earliest pages while too many wait.
    void EndPage(int pageIndex);
    // Ends every page still waiting.
    void Finish();

private:
    struct Page;
    void endOldest();
    bool skipping() const;

    const PublishContext& m_context;
    core::TMpages* m_records;
    PageEnd m_pageEnd;
    std::vector<std::pair<QString, QString>> m_current;
    std::vector<std::function<void()>> m_currentWork;
    std::deque<std::unique_ptr<Page>> m_waiting;
    std::atomic<bool> m_abandoned { false };
    QThreadPool m_pool;
};

// The mobile pictures of a page source (an SWF is drawn at the 1600 box, in memory) under
// mobile/content/{pages,medium,thumbs}/<name stem>.jpg, fitted into 1600, 800 and 200, transparent parts on
// white. False when there is no picture to make them from. Any thread.
bool MakeMobilePageImages(const PublishContext& context, const QString& source, const QString& name);

} // namespace publish
