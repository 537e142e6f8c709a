#include "publish/htmlpages.h"

#include "core/orllog.h"
#include "core/project/project.h"
#include "platform/swf/swfmovie.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace publish {

namespace {

QString readTemplate(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw PublishError(QStringLiteral("missing template: ") + file, "LANG_PUBLISH_MISSING", file);
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line, not a line of its own
    return lines.join(QStringLiteral("\r\n"));
}

QString fillSize(QString text, const PublishContext& context, const QString& name)
{
    const core::TBookEx& book = *context.project->book();
    text.replace(QLatin1String("###width###"), QString::number(book.pagewidth()));
    text.replace(QLatin1String("###height###"), QString::number(book.pageheight()));
    text.replace(QLatin1String("###name###"), name);
    return text;
}

void writePage(const QString& text, const QString& target)
{
    QSaveFile out(target);
    const QByteArray bytes = (text + QStringLiteral("\r\n")).toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw PublishError(QStringLiteral("cannot write ") + target, "LANG_PUBLISH_FAILED", target);
}

QString applyAnalytics(QString text, const QString& google)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9-]+$"));
    const QString id = google.trimmed();
    if (!id.isEmpty() && allowed.match(id).hasMatch())
        return text.replace(QLatin1String("UA-xxxx-yy"), id);
    if (!id.isEmpty())
        core::WriteLog(QStringLiteral("[Publish]: analytics id refused: ") + google);
    const QString open = QStringLiteral("<!-- ga -->");
    const QString close = QStringLiteral("<!-- ga end -->");
    const qsizetype start = text.indexOf(open);
    const qsizetype end = text.indexOf(close);
    if (start < 0 || end < 0 || end < start)
        return text;
    return text.remove(text.mid(start, end + close.size() - start));
}

} // namespace

QString PreloaderMovie(const PublishContext& context)
{
    const QString folder = context.programFolder + QStringLiteral("preloader/");
    // Only the file name counts: the setting comes from a project file.
    const QString chosen = QFileInfo(context.project->Preloader()).completeBaseName();
    const QString movie = folder + chosen + QStringLiteral(".swf");
    return !chosen.isEmpty() && QFileInfo(movie).isFile() ? movie : folder + QStringLiteral("bookcase.swf");
}

void WriteIndexHtml(const PublishContext& context, const QString& templateFile, const QString& target)
{
    QString text = fillSize(readTemplate(templateFile), context, QStringLiteral("book.swf"));
    // a plain name by the reader's own check, so it goes into the page as it is
    text.replace(QLatin1String("###preloader###"), platform::swf::InspectSwf(PreloaderMovie(context)).label);
    writePage(applyAnalytics(text, context.project->Google()), target);
}

void WriteCopyHtml(const PublishContext& context, bool swf)
{
    const QString target = context.workFolder + QStringLiteral("copy.html");
    if (swf) {
        // No web page can show the single file (it holds no start page a browser could reach), so the dialog
        // says how it is opened instead of offering a snippet that would show nothing.
        const QString name = context.request.outputName + QStringLiteral(".swf");
        writePage(QStringLiteral("%1 is the whole book in one file. The program's player opens it: "
                                 "LwmPlayer.exe \"%1\" (\"View it\" does that). To show the book in a web page, "
                                 "publish it as an HTML folder and use that publication's code.")
                      .arg(name),
            target);
        return;
    }
    const QString file = context.programFolder + QStringLiteral("other/copy.html");
    writePage(fillSize(readTemplate(file), context, QStringLiteral("book.swf")), target);
}

} // namespace publish
