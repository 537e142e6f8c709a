// helpbook <guide folder> <output.pdf>: the build's writer of the program folder's Help.pdf. Each chapter is a
// Markdown file of the folder, taken in name order, starting on a page of its own after a title page listing
// them; pictures are read from beside the chapters and fitted to the page width.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>
#include <cstdio>

namespace helpbook {

// Larger pictures would run off the page or be cut across two; in the layout's points of an A4 page less its
// margins, with room left for a caption line.
constexpr double MaxPictureWidth = 440.0;
constexpr double MaxPictureHeight = 420.0;

QString ReadChapter(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QString ChapterTitle(const QString& markdown, const QString& fallback)
{
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("# ")))
            return line.mid(2).trimmed();
    }
    return fallback;
}

// Loads every picture the text names and fits it to the page; a picture that does not load is an error, so a
// guide never ships with holes in it.
bool PlacePictures(QTextDocument& doc, const QDir& folder, QString& error)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = format.name();
            const QString path = folder.filePath(name);
            if (QFileInfo(name).isAbsolute() || name.contains(QLatin1String(".."))) {
                error = QStringLiteral("picture outside the guide: %1").arg(name);
                return false;
            }
            const QImage image(path);
            if (image.isNull()) {
                error = QStringLiteral("cannot read the picture %1").arg(path);
                return false;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
            const double scale = std::min({ 1.0, MaxPictureWidth / image.width(), MaxPictureHeight / image.height() });
            format.setWidth(image.width() * scale);
            format.setHeight(image.height() * scale);
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return true;
}

// Every top-level heading but the first opens a new page: one chapter, one or more pages of its own.
void BreakBeforeChapters(QTextDocument& doc)
{
    bool first = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        if (first) {
            first = false;
            continue;
        }
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
    }
}

int Run(const QString& guideFolder, const QString& output)
{
    const QDir folder(guideFolder);
    const QStringList chapters = folder.entryList({ QStringLiteral("*.md") }, QDir::Files, QDir::Name);
    if (chapters.isEmpty()) {
        std::fprintf(stderr, "helpbook: no chapters in %s\n", qPrintable(guideFolder));
        return 1;
    }
    QString error;
    QStringList texts;
    QString title = QStringLiteral("# Pagewing 4 User Guide\n\n");
    for (const QString& chapter : chapters) {
        const QString text = ReadChapter(folder.filePath(chapter), error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "helpbook: %s\n", qPrintable(error));
            return 1;
        }
        title += QStringLiteral("%1. %2\n").arg(texts.size() + 1).arg(ChapterTitle(text, chapter));
        texts << text;
    }

    QTextDocument doc;
    doc.setMarkdown(title + QLatin1Char('\n') + texts.join(QStringLiteral("\n\n")));
    if (!PlacePictures(doc, folder, error)) {
        std::fprintf(stderr, "helpbook: %s\n", qPrintable(error));
        return 1;
    }
    BreakBeforeChapters(doc);

    // Written beside its place and renamed, so a failed build never leaves half a guide.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "helpbook: cannot write %s\n", qPrintable(output));
        return 1;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Pagewing 4 User Guide"));
        writer.setCreator(QStringLiteral("Pagewing 4"));
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        doc.print(&writer);
    }
    if (!file.commit()) {
        std::fprintf(stderr, "helpbook: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}

} // namespace helpbook

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no window is shown, so the build needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: helpbook <guide folder> <output.pdf>\n");
        return 2;
    }
    return helpbook::Run(args.at(1), args.at(2));
}
