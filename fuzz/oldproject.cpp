#include "fuzz/fuzzentries.h"

#include "core/jobsink.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "projectfile/oldprojectfile.h"
#include "projectfile/oldprojectopener.h"
#include "projectfile/packageerror.h"

#include "core/model/modelerror.h"

#include <QDir>

namespace fuzz {

// An old single-file project opened into a work folder: failing is fine, writing anywhere else is not.
QString OldProject(QByteArrayView input)
{
    Prepare();
    // The input is written over in place; the opener writes only into the work folder, emptied below.
    static const QString sandbox = Scratch(QStringLiteral("oldproject"));
    const QString path = sandbox + QStringLiteral("input.pw");
    if (const QString problem = WriteInput(path, input); !problem.isEmpty())
        return problem;
    if (!projectfile::OldProjectFile::IsOldProjectFile(path))
        return {};
    static const QString work = core::GetWorkFolder(true);
    // Emptied by the last input's walk below, unless something there could not be removed.
    static bool clean = true;
    if (!clean)
        Empty(work);
    core::JobSink sink;
    core::TProject project;
    projectfile::TProjectOpener opener(project, work, sink);
    try {
        opener.Open(path);
        opener.ApplyTo();
    } catch (const projectfile::PackageError&) {
    } catch (const core::ModelError&) {
    }
    static const QString temp = QDir::tempPath() + u'/';
    QStringList stray = StrayPathsEmptying(temp, work, clean);
    stray.removeOne(QDir::cleanPath(work));
    if (!stray.isEmpty())
        return QStringLiteral("written outside the work folder: ") + stray.join(QStringLiteral(", "));
    return {};
}

} // namespace fuzz
