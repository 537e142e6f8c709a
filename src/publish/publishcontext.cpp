/*
 * Answers what the publishing steps ask of their shared context and request: whether a stop was
 * asked for, where progress goes and which path is meant. The sink and the stop flag are both
 * optional; with neither, progress calls do nothing and CheckStop passes. The context's folders
 * are joined as plain strings, so they must already end with "/".
 */
#include "publish/publishcontext.h"

#include "core/jobsink.h"
#include "core/uilanguage.h"
#include "publish/publisherror.h"

#include <QFileInfo>

namespace publish {

bool PublishContext::Stopped() const { return (stop && stop->load()) || (sink && sink->StopRequested()); }

void PublishContext::CheckStop() const
{
    if (Stopped())
        throw PublishCancelled();
}

void PublishContext::Text(const char* key) const
{
    if (sink)
        sink->ProgressText(textPrefix + core::GetLangConstant(QLatin1String(key)));
}

void PublishContext::Step(int percent) const
{
    if (sink)
        sink->ProgressStep(percent, 100);
}

QString PublishRequest::OutputPath() const
{
    QString folder = outputFolder;
    // The chosen folder may come with or without its slash: "/books" and "/books/" with the name
    // "a" both give "/books/a/".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + outputName + u'/';
}

QString PublishContext::TocFile() const
{
    return (importFolder.isEmpty() ? workFolder : importFolder) + QStringLiteral("files/data/toc.xml");
}

QString PublishContext::RequireProgramFile(const QString& relativePath) const
{
    const QString path = programFolder + relativePath;
    if (!QFileInfo::exists(path))
        throw PublishError(QStringLiteral("missing program file: ") + path, "LANG_PUBLISH_MISSING", path);
    return path;
}

bool IsSafeOutputName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace publish
