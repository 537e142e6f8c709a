#include "platform/imagework.h"
#include "support/addresslimit.h"

#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using testsupport::SoftAddressLimit;

TEST(ImageWorkTest, WithoutALimitTheWorkRunsOnTheCallingThread)
{
    ASSERT_FALSE(platform::AddressSpaceLimited()) << "the test runs under ulimit -v";
    QThread* ranOn = nullptr;
    EXPECT_TRUE(platform::RunImageWork([&] { ranOn = QThread::currentThread(); }));
    EXPECT_EQ(ranOn, QThread::currentThread());
}

// Under the limit the work runs where Qt keeps a big conversion on one thread, and what it throws comes back.
TEST(ImageWorkTest, UnderALimitTheWorkRunsOnOnePoolThread)
{
    const SoftAddressLimit limit(qint64(1) << 30);
    ASSERT_TRUE(limit.isSet());
    ASSERT_TRUE(platform::AddressSpaceLimited());

    bool inPool = false;
    QImage converted;
    EXPECT_TRUE(platform::RunImageWork([&] {
        inPool = QThreadPool::globalInstance()->contains(QThread::currentThread());
        QImage big(3000, 3000, QImage::Format_ARGB32_Premultiplied);
        big.fill(Qt::blue);
        converted = big.convertToFormat(QImage::Format_RGB32);
    }));
    EXPECT_TRUE(inPool);
    EXPECT_EQ(converted.pixelColor(2999, 2999), QColor(Qt::blue));

    EXPECT_THROW(platform::RunImageWork([] { throw std::runtime_error("no picture"); }), std::runtime_error);
}

// When no pool thread takes the work in time (here every thread is busy; a thread that cannot start leaves
// it waiting the same way) the caller is told, and the work does not run later behind its back.
TEST(ImageWorkTest, UnderALimitWorkNoThreadTakesIsGivenUp)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore started, release;
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i)
        pool->start([&] {
            started.release();
            release.acquire();
        });
    ASSERT_TRUE(started.tryAcquire(threads, 10000));

    std::atomic<bool> ran = false;
    {
        const SoftAddressLimit limit(qint64(1) << 30);
        ASSERT_TRUE(limit.isSet());
        EXPECT_FALSE(platform::RunImageWork([&] { ran = true; }, 200ms));
    }
    release.release(threads);
    pool->waitForDone();
    EXPECT_FALSE(ran);
}

} // namespace
