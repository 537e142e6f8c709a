/*
 * Hands paths and addresses to the desktop's opener, making file paths absolute first.
 */
#include "core/shellopen.h"

#include "core/orlutils.h"
#include "core/startupreport.h"
#include "core/xdgopen.h"
#include "platform/registry.h"

#include <QFileInfo>

namespace core {

namespace {

// An empty path stays empty; QFileInfo would otherwise turn it into the current folder.
QString absolute(const QString& path) { return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath(); }

} // namespace

void OpenInExplorer(const QString& path, bool Select)
{
    const QString target = absolute(path);
    // With its trailing separator, "/a/b/" would give "/a/b" itself instead of the holding folder
    // "/a".
    XdgOpen(Select ? QFileInfo(ExcludeTrailingSeparator(target)).absolutePath() : target);
}

void OpenPath(const QString& path, bool Direct) { XdgOpen(absolute(path)); }

bool OpenUrlInBrowser(const QString& URL) { return XdgOpen(URL.trimmed()); }

QString GetDefaultBrowserPath()
{
    return BrowserPathFromCommand(platform::RegReadString(
        platform::RegistryRoot::ClassesRoot, QStringLiteral("HTTP\\shell\\open\\command"), QString()));
}

} // namespace core
