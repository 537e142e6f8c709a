/*
 * Holds the rules behind the publish dialog as free functions without any widgets: proposing names
 * and sizes, checking input before a start, sorting batch files by kind and working out which path
 * to show afterwards. The checks return the language key of the first problem, or an empty string
 * when there is none, and leave the message to the caller. Apart from making a missing output
 * folder and saving the list of recent publications, they change nothing on disk.
 */
#include "publish/ui/publishformlogic.h"

#include "core/config/textxml.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

namespace publish::ui {

// Files and folders both count as taken: with "Book" and "Book1" present the result is "Book2".
// The name is not reserved, so it may be taken by the time it is used.
QString DefaultOutputName(const QString& folder, const QString& base)
{
    const QString root = core::IncludeTrailingSeparator(folder);
    const QString stem = base.isEmpty() ? QStringLiteral("Book") : base;
    QString name = stem;
    for (int n = 1; QFileInfo::exists(root + name); ++n)
        name = stem + QString::number(n);
    return name;
}

ResolutionChoice ChooseResolution(
    const QString& resolutionList, const QString& defaultResolution, const QString& pageSize)
{
    ResolutionChoice choice;
    // Splitting an empty string would give one empty entry, hence the test.
    if (!resolutionList.isEmpty())
        choice.items = resolutionList.split(u',');
    choice.index = int(choice.items.indexOf(defaultResolution));
    // The page size wins over the profile's default. With "640x480,800x600", default 640x480 and
    // page 800x600 the index is 1; a page of 500x700 leaves it at 0, though the text still reads
    // 500x700. If neither is listed the index is -1.
    if (const qsizetype page = choice.items.indexOf(pageSize); page >= 0)
        choice.index = int(page);
    choice.text = pageSize;
    return choice;
}

QString VideoSizeText(const QString& boxText, const QString& pageSize)
{
    return boxText == QLatin1String("Keep original") ? pageSize : boxText;
}

bool IsValidVideoSize(const QString& text)
{
    // Four digits at most keep toInt from overflowing. "1920x1080" passes, "1920 x 1080" fails
    // here, and "8x600" fails the range test below, whose limits are inclusive.
    static const QRegularExpression size(QStringLiteral("^(\\d{1,4})x(\\d{1,4})$"));
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    return width >= 16 && width <= 7680 && height >= 16 && height <= 7680;
}

QString CheckOutputFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // A relative path is refused because its meaning would depend on the current directory.
    if (folder.trimmed().isEmpty() || !QDir::isAbsolutePath(folder) || !info.isDir())
        return QStringLiteral("LANG_OUTPUT_NO_FOLDER");
    if (!info.isWritable())
        return QStringLiteral("LANG_OUTPUT_READONLY");
    return {};
}

QString CheckStart(const QString& folder, const QString& name, bool videoMode, const QString& videoSize)
{
    if (QString folderProblem = CheckOutputFolder(folder); !folderProblem.isEmpty())
        return folderProblem;
    // The folder is checked first, so with several mistakes the user hears about that one. The
    // video size is ignored outside video mode.
    if (!IsSafeOutputName(name))
        return QStringLiteral("LANG_NAME_INVALID");
    if (videoMode && !IsValidVideoSize(videoSize))
        return QStringLiteral("LANG_VIDEO_SIZE_INVALID");
    return {};
}

bool MakeMissingOutputFolder(const QString& folder)
{
    const QString path = folder.trimmed();
    // False also means that there was nothing to make, as when the path exists already, so callers
    // cannot read it as a failure.
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || QFileInfo::exists(path))
        return false;
    if (!QDir().mkpath(path)) {
        core::WriteLog(QStringLiteral("output folder not made: ") + path);
        return false;
    }
    return true;
}

bool OutputFolderHoldsFiles(const QString& folder, const QString& name)
{
    const QDir output(core::IncludeTrailingSeparator(folder) + name);
    // Hidden and system entries count as content, while "." and ".." must be left out or no folder
    // would be empty. A missing folder holds nothing.
    return output.exists() && !output.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

BatchFileKind BatchKindOf(const QString& path)
{
    QString extension = QFileInfo(path).suffix();
    for (QChar& c : extension) {
        // Only A to Z are lowered, by adding 32 (65 becomes 97), so "Report.PDF" counts as a PDF.
        // The content is not looked at.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    if (extension == QLatin1String("pdf"))
        return BatchFileKind::Pdf;
    static const QStringList office = { QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("ppt"),
        QStringLiteral("pptx"), QStringLiteral("xls"), QStringLiteral("xlsx") };
    return office.contains(extension) ? BatchFileKind::Office : BatchFileKind::Other;
}

QString OutputDialogPath(const PublishRequest& request, const QString& videoExtension)
{
    const QString folder = request.OutputPath();
    // A batch has no single main file, so its folder stands for the whole result.
    if (request.batch)
        return folder;
    const QString book = folder + request.outputName;
    switch (request.format) {
    case PublishFormat::Html:
        return folder + QStringLiteral("index.html");
    case PublishFormat::SingleSwf:
        return book + QStringLiteral(".swf");
    case PublishFormat::Exe:
        return book + QStringLiteral(".exe");
    case PublishFormat::ScreenSaver:
        return book + QStringLiteral(".scr");
    case PublishFormat::Video:
        return book + u'.' + videoExtension;
    case PublishFormat::Mobile:
    case PublishFormat::MacApp:
        // These two yield the folder plus the output name, with no extension added.
        break;
    }
    return book;
}

QString FolderOfOutput(const QString& outputPath)
{
    // A path ending in "/" is already a folder; "/out/Book/index.html" gives "/out/Book/".
    return outputPath.endsWith(u'/') ? outputPath : QFileInfo(outputPath).path() + u'/';
}

bool AddRecentPublication(const PublishRequest& request)
{
    const QString path = core::GetRecentPublishedPath();
    try {
        core::TTextXml list;
        // The first publication has no list to load and starts an empty one. If loading throws,
        // the save is skipped and the existing file stays as it was; the failure is logged and
        // returned instead of reaching the caller as an exception.
        if (QFileInfo::exists(path))
            list.LoadFromFile(path);
        core::AddRecentEntry(list, core::IncludeTrailingSeparator(request.outputFolder) + request.outputName);
        list.SaveToFile(path);
        return true;
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("recent publications not saved: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace publish::ui
