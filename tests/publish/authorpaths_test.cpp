#include "core/book/bookcase.h"
#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/bookpayload.h"
#include "core/folderzip.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "projectfixture.h"
#include "publish/publishthread.h"
#include "publishfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <filesystem>

namespace publishtest {
namespace {

using publish::PublishFormat;
using publish::PublishResult;

// Copies bytes [offset, offset + size) of `file` into `to`.
bool extractRange(const QString& file, qint64 offset, qint64 size, const QString& to)
{
    QFile in(file);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !in.seek(offset) || !out.open(QIODevice::WriteOnly))
        return false;
    return out.write(in.read(size)) == size;
}

class AuthorPathsTest : public PublishTest {
protected:
    // Every file under `folder`, and inside every archive it holds (a ZIP, a single book file, a program
    // file), that contains one of `needles`: "<file>: <needle>".
    QStringList filesNaming(const QString& folder, const QList<QByteArray>& needles, int depth = 0)
    {
        QStringList found;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = in.readAll();
            for (const QByteArray& needle : needles) {
                if (bytes.contains(needle))
                    found << QDir(folder).relativeFilePath(file) + QStringLiteral(": ") + QString::fromUtf8(needle);
            }
            if (depth < 2)
                found += insideArchive(file, needles, depth);
        }
        return found;
    }

    QStringList insideArchive(const QString& file, const QList<QByteArray>& needles, int depth)
    {
        const QString scratch = path(QStringLiteral("scan/%1/").arg(++m_archives));
        QDir().mkpath(scratch);
        QString zip = file;
        core::BookPayload payload;
        qint64 offset = 0, size = 0;
        if (file.endsWith(QLatin1String(".zip"))) {
        } else if (core::ReadBookPayload(file, payload)) {
            offset = payload.zipOffset;
            size = payload.zipSize;
        } else if (!core::ReadSingleBookFile(file, offset, size)) {
            return {};
        }
        if (size > 0) {
            zip = scratch + QStringLiteral("book.zip");
            if (!extractRange(file, offset, size, zip))
                return { file + QStringLiteral(": the archive cannot be copied out") };
        }
        if (!core::UnzipToFolder(zip, scratch + QStringLiteral("content/")))
            return { file + QStringLiteral(": unreadable archive") };
        QStringList found;
        for (const QString& hit : filesNaming(scratch + QStringLiteral("content/"), needles, depth + 1))
            found << QFileInfo(file).fileName() + QStringLiteral(" > ") + hit;
        return found;
    }

    // A copy of the build's program folder at a path of the sandbox, made the roots' program folder: what
    // the program writes of its own folder shows as that path. Returns it.
    QString useProgramFolderCopy()
    {
        const QString program = path(QStringLiteral("opt/pagewing-program/"));
        std::error_code error;
        QDir().mkpath(program);
        std::filesystem::copy(QFile::encodeName(testsupport::ProgramFolder()).toStdString(),
            QFile::encodeName(program).toStdString(), std::filesystem::copy_options::recursive, error);
        EXPECT_FALSE(error) << error.message();
        qputenv("PAGEWING_EXE_FOLDER", program.toUtf8());
        core::InitPathGetter();
        return program;
    }

    int m_archives = 0;
};

// What the page editor leaves in a book beside the sample's resources: the program folder's style movies in
// `mask` and `srcorg` of a masked picture and of a video with its player skin. And a bookcase picture that
// was deleted since it was picked.
void addEditorStyles(core::TProject& project, const QString& program, const QString& home)
{
    core::Tpage* page = project.book()->GetChapter(1)->GetPage(0);
    auto masked = std::make_unique<core::Timg>();
    auto source = std::make_unique<core::Tsrc>();
    source->Setnodevalue(importtest::WritePicture(home + QStringLiteral("pictures/face.jpg"), 40, 40));
    masked->AddSrc(std::move(source));
    masked->Setmask(program + QStringLiteral("elements/image/Mask/star.swf"));
    masked->Setsrcorg(masked->mask());
    page->AddElement(std::move(masked));
    auto film = std::make_unique<core::Tvid>();
    QDir().mkpath(home + QStringLiteral("media"));
    QFile clip(home + QStringLiteral("media/film.mp4"));
    EXPECT_TRUE(clip.open(QIODevice::WriteOnly) && clip.write("MP4") == 3);
    film->Setsrc(clip.fileName());
    film->Setgui(program + QStringLiteral("elements/Player/Basic/player01.swf"));
    film->Setsrcorg(film->gui());
    page->AddElement(std::move(film));
    core::Titem* moved = project.BookCase()->AddItem();
    moved->Settitle(QStringLiteral("A book whose picture was moved"));
    moved->Setthumbnail(home + QStringLiteral("shelf/moved.jpg"));
}

// The author's machine shows in paths: the program folder, the project file, the work folder in the
// temporary folder, the folders the pictures, music and media came from. None of them may reach a reader.
TEST_F(AuthorPathsTest, NoPublishedFormatCarriesAPathOfTheAuthorsMachine)
{
    const QString program = useProgramFolderCopy();
    const QString home = path(QStringLiteral("home/author/"));
    importtest::SampleProject sample = importtest::BuildSampleProject(home, QString());
    core::TProject& project = *sample.project;
    project.SetProjectName(home + QStringLiteral("Books/Trip.pw"));
    addEditorStyles(project, program, home);
    QList<QByteArray> needles;
    for (const QString& folder : { QDir::cleanPath(program), QDir::cleanPath(home),
             QDir::cleanPath(core::UserDataFolder()), QDir::tempPath(), path(QStringLiteral("out")) }) {
        for (const QByteArray& form : { folder.toUtf8(), QUrl::toPercentEncoding(folder, "/"),
                 QByteArray(folder.toUtf8()).replace('/', "\\/") }) {
            if (!needles.contains(form))
                needles << form;
        }
    }

    struct Row {
        const char* what;
        PublishFormat format;
        bool mobile, zip;
    };
    const Row rows[] = {
        { "HTML folder with its mobile version and ZIP", PublishFormat::Html, true, true },
        { "mobile folder", PublishFormat::Mobile, true, false },
        { "single book file", PublishFormat::SingleSwf, false, true },
        { "stand-alone program", PublishFormat::Exe, false, false },
        { "screen saver", PublishFormat::ScreenSaver, false, false },
        { "Mac bundle", PublishFormat::MacApp, false, false },
        { "video", PublishFormat::Video, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        publish::PublishRequest ask = request(QStringLiteral("trip"), row.format);
        QDir(ask.OutputPath()).removeRecursively();
        ask.mobile = row.mobile;
        ask.zip = row.zip;
        if (row.format == PublishFormat::Video) {
            ask.videoFormatId = 1004;
            ask.videoExtension = QStringLiteral("mp4");
            ask.videoSize = QStringLiteral("160x120");
            project.book()->Setslidedelay(0.5);
            // ffmpeg reads the background music: a real one in place of the sample's stand-in bytes
            QProcess::execute(QStringLiteral("ffmpeg"),
                { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                    QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=1"),
                    QStringLiteral("-f"), QStringLiteral("mp3"), path(QStringLiteral("home/author/bg/song.mp3")) });
        }
        testsupport::RecordingSink sink;
        publish::TPublishThread thread(project, ask, sink);
        thread.start();
        thread.wait();
        ASSERT_EQ(thread.Result(), PublishResult::Done)
            << thread.ErrorText().toStdString()
            << testsupport::ReadFile(core::LogFolder() + QStringLiteral("/log1.txt")).right(2000).toStdString();
        ASSERT_FALSE(QDir(ask.OutputPath()).isEmpty());
        const QStringList found = filesNaming(ask.OutputPath(), needles);
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace publishtest
