#include "import/readfilethread.h"

#include "core/workermessages.h"
#include "import/filekinds.h"
#include "import/filemanager.h"
#include "platform/messages.h"
#include "platform/swf/swfmovie.h"

#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <csignal>

namespace import {
namespace {

using namespace core;
using testsupport::TestSandbox;

// The import dialog as the reader meets it: records the messages and answers the password prompt with
// `typedPassword` (empty: cancelled), the way the dialog leaves it in the first sheet's first entry.
class DialogStandIn {
public:
    // The handler writes to the members below, so m_receiver is declared after them: it is built
    // last and destroyed first. The job is held by reference and must outlive this object.
    explicit DialogStandIn(TFileBook& job)
        : m_receiver([this, &job](unsigned msg, platform::WParam wp, platform::LParam lp) {
            if (msg == CM_PROGRESS_START)
                events << QStringLiteral("start");
            else if (msg == CM_ASK_PDF_PASSWORD) {
                // Both parameters are addresses of the sender's texts, so they are copied before
                // the handler returns. The password is set within the same call, so the reader
                // finds it when its message comes back.
                events << QStringLiteral("ask [%1]").arg(*reinterpret_cast<const QString*>(lp));
                askedFile = *reinterpret_cast<const QString*>(wp);
                job.GetSheet(0)->GetPage(0)->SetPassword(typedPassword);
            } else if (msg == CM_IMPORT_COUNT)
                events << QStringLiteral("count %1").arg(wp);
            else if (msg == CM_PROGRESS_STEP)
                events << QStringLiteral("step %1/%2").arg(wp).arg(lp);
            else if (msg == CM_IMPORT_SIZES)
                events << QStringLiteral("sizes ") + reinterpret_cast<const QStringList*>(wp)->join(u'|');
            else if (msg == CM_PUBLISH_FINISH)
                events << QStringLiteral("finish");
            else if (msg == CM_IMPORT_CANCEL)
                cancels << int(wp);
            return platform::LResult(0);
        })
    {
    }
    platform::WindowHandle handle() const { return m_receiver.handle(); }

    QStringList events; // sent messages, in order
    QList<int> cancels; // posted
    QString typedPassword;
    QString askedFile;

private:
    platform::MessageReceiver m_receiver;
};

// An unlimited wait would lock up, with the reader waiting for its sent messages to be handled
// here and this thread waiting for the reader. The last call delivers posted messages still queued
// when the reader ends.
void runToEnd(QThread& thread)
{
    thread.start();
    while (!thread.wait(5))
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The password goes to the first entry alone; with no files the sheet stays empty and the password
// is dropped.
std::unique_ptr<TFileBook> jobOf(const QStringList& files, const QString& password = QString())
{
    auto job = std::make_unique<TFileBook>();
    TFileSheet* sheet = job->AddSheet();
    sheet->SetLanguage(QStringLiteral("en"));
    for (const QString& file : files) {
        TFilePage* page = sheet->AddPage();
        page->SetFileName(file);
        page->SetPrivateName(file);
    }
    if (sheet->Count() > 0)
        sheet->GetPage(0)->SetPassword(password);
    return job;
}

class ReadFileThreadTest : public ::testing::Test {
protected:
    QString pdfOf(const char* name, const std::vector<importtest::TestPage>& pages)
    {
        return importtest::WriteFile(m_sandbox.root() + QLatin1String(name), importtest::BuildPdf(pages));
    }
    QString picture(const char* name, int width, int height, const char* format)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = m_sandbox.root() + QLatin1String(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    TestSandbox m_sandbox;
};

// Pages 1 and 3 share the default 612 x 792, so three pages give two sizes, each named after the
// first page that has it.
TEST_F(ReadFileThreadTest, PlainPdfReportsCountPreviewAndSizesInOrder)
{
    const QString pdf = pdfOf("plain.pdf", { {}, { 842, 595, 0, {} }, {} });
    auto job = jobOf({ pdf });
    DialogStandIn dialog(*job);
    TReadFileThread reader(dialog.handle(), KindPdf, job.get(), { QStringLiteral("Custom") });
    runToEnd(reader);
    EXPECT_EQ(dialog.events,
        QStringList({ "start", "count 3", "step 0/0", "sizes Custom|612 x 792(Page1)|842 x 595(Page2)", "finish" }));
    EXPECT_TRUE(dialog.cancels.isEmpty());
}

// An empty typed password means cancelled: the reader posts 0 and sends neither count nor sizes.
// The right stored password causes no prompt, and a wrong one is passed along with it, as in "ask
// [guess]". No items are handed in, yet the list begins with Custom.
TEST_F(ReadFileThreadTest, PasswordPrompt)
{
    const QString plain = pdfOf("plain.pdf", { {}, {} });
    const QString locked = m_sandbox.root() + QStringLiteral("locked.pdf");
    ASSERT_TRUE(importtest::EncryptPdf(plain, locked, QStringLiteral("open sesame")));
    const struct {
        const char* what;
        const char* stored;
        const char* typed;
        QStringList events;
        QList<int> cancels;
    } cases[] = {
        { "the right password typed", "", "open sesame",
            { "start", "ask []", "count 2", "step 0/0", "sizes Custom|612 x 792(Page1)", "finish" }, {} },
        { "a wrong stored password, then the right one", "guess", "open sesame",
            { "start", "ask [guess]", "count 2", "step 0/0", "sizes Custom|612 x 792(Page1)", "finish" }, {} },
        { "the prompt cancelled", "", "", { "start", "ask []", "finish" }, { 0 } },
        { "the stored password opens it", "open sesame", "unused",
            { "start", "count 2", "step 0/0", "sizes Custom|612 x 792(Page1)", "finish" }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto job = jobOf({ locked }, QLatin1String(c.stored));
        DialogStandIn dialog(*job);
        dialog.typedPassword = QLatin1String(c.typed);
        TReadFileThread reader(dialog.handle(), KindPdf, job.get(), {});
        runToEnd(reader);
        EXPECT_EQ(dialog.events, c.events);
        EXPECT_EQ(dialog.cancels, c.cancels);
        if (dialog.events.size() > 1 && dialog.events.at(1).startsWith(QLatin1String("ask"))) {
            EXPECT_EQ(dialog.askedFile, locked);
        }
    }
}

// One file is the first 40 bytes of a real document, the other plain words. The posted 255 marks a
// refused file, unlike the 0 of a cancelled prompt.
TEST_F(ReadFileThreadTest, FileThatIsNoPdfIsRefusedWithoutAPrompt)
{
    const QString damaged = importtest::WriteFile(
        m_sandbox.root() + QStringLiteral("damaged.pdf"), importtest::BuildPdf({ {} }).left(40));
    const QString text = m_sandbox.writeFile(QStringLiteral("text.pdf"), "only some words\n");
    for (const QString& file : { damaged, text }) {
        SCOPED_TRACE(file.toStdString());
        auto job = jobOf({ file });
        DialogStandIn dialog(*job);
        dialog.typedPassword = QStringLiteral("never asked");
        TReadFileThread reader(dialog.handle(), KindPdf, job.get(), {});
        runToEnd(reader);
        EXPECT_EQ(dialog.events, QStringList({ "start", "finish" }));
        EXPECT_EQ(dialog.cancels, QList<int>({ 255 }));
    }
}

// The count covers all five files, even the broken one, while 800 x 600 is listed once for two
// pictures. The movie holds a 10 x 10 JPEG but reports its own 640 x 480. Unreadable entries are
// given by index from zero.
TEST_F(ReadFileThreadTest, PicturesGiveTheirDistinctSizesAndAnUnreadableOneIsSkipped)
{
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImage(10, 10, QImage::Format_RGB32).save(&jpeg, "JPEG");
    const QString movie = m_sandbox.root() + QStringLiteral("movie.swf");
    ASSERT_TRUE(platform::swf::WriteBitmapPageSwf(movie, QSize(640, 480), jpeg.data()));
    const QStringList files = {
        picture("a.png", 800, 600, "PNG"),
        picture("b.jpg", 800, 600, "JPEG"),
        m_sandbox.writeFile(QStringLiteral("broken.png"), "\x89PNG\r\n\x1a\n but nothing more"),
        picture("c.bmp", 1024, 768, "BMP"),
        movie,
    };
    auto job = jobOf(files);
    DialogStandIn dialog(*job);
    TReadFileThread reader(dialog.handle(), KindPicture, job.get(), {});
    runToEnd(reader);
    EXPECT_EQ(dialog.events,
        QStringList({ "start", "count 5", "step 0/0", "sizes Custom|800 x 600|1024 x 768|640 x 480", "finish" }));
    EXPECT_EQ(reader.UnreadableEntries(), QList<int>({ 2 }));
}

// A size the dialog already lists keeps its place and is not added again. Index 3 is the sizes
// event, after start, count and step.
TEST_F(ReadFileThreadTest, PictureSizesJoinTheDialogsItems)
{
    auto job = jobOf({ picture("a.png", 800, 600, "PNG"), picture("b.png", 300, 200, "PNG") });
    DialogStandIn dialog(*job);
    TReadFileThread reader(dialog.handle(), KindPicture, job.get(), { "Custom", "300 x 200" });
    runToEnd(reader);
    EXPECT_EQ(dialog.events.at(3), QStringLiteral("sizes Custom|300 x 200|800 x 600"));
}

TEST_F(ReadFileThreadTest, StoppingEndsAHangingToolAtOnce)
{
    const QString pidFile = m_sandbox.root() + QStringLiteral("pdfinfo.pid");
    // The script notes its process number and then becomes the sleep through exec, so the number
    // belongs to the process that hangs.
    const QString tool = m_sandbox.writeFile(
        QStringLiteral("tools/pdfinfo"), "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    auto job = jobOf({ pdfOf("any.pdf", { {} }) });
    DialogStandIn dialog(*job);
    TReadFileThread reader(dialog.handle(), KindPdf, job.get(), {}, m_sandbox.root() + QStringLiteral("tools/"));
    reader.start();
    // Allows about 4 seconds (400 times 10 ms) for the tool to start, handling the reader's start
    // message meanwhile.
    for (int i = 0; i < 400 && !QFile::exists(pidFile); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_TRUE(QFile::exists(pidFile));
    QElapsedTimer clock;
    clock.start();
    reader.Terminate();
    while (!reader.wait(5))
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(dialog.events, QStringList({ "start", "finish" }));
    EXPECT_TRUE(dialog.cancels.isEmpty());
    const pid_t pid = pid_t(testsupport::ReadFile(pidFile).trimmed().toInt());
    // Unreadable text converts to 0, and kill would then address the test's own process group and
    // succeed.
    ASSERT_GT(pid, 0);
    // Signal 0 delivers nothing and just asks whether the process exists; an ended child not yet
    // collected would still count.
    EXPECT_NE(::kill(pid, 0), 0) << "the tool is gone";
}

} // namespace
} // namespace import
