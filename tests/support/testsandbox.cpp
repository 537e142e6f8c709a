/*
 * Gives a test its own temporary folder tree and points the environment at it. The folders and
 * variables are in place before the core is initialised, and the destructor finalizes the core
 * before it restores TMPDIR.
 */
#include "support/testsandbox.h"

#include "core/coreinit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString ProgramFolder() { return QStringLiteral(PAGEWING_PROGRAM_FOLDER); }

TestSandbox::TestSandbox()
    : m_dir(std::make_unique<QTemporaryDir>())
    , m_previousTmp(qgetenv("TMPDIR"))
{
    QDir().mkpath(userFolder());
    QDir().mkpath(tempFolder());
    QDir().mkpath(runtimeFolder());
    qputenv("PAGEWING_EXE_FOLDER", ProgramFolder().toUtf8());
    qputenv("PAGEWING_USER_FOLDER", userFolder().toUtf8());
    qputenv("PAGEWING_RUNTIME_DIR", runtimeFolder().toUtf8());
    qputenv("PAGEWING_REGISTRY_FILE", (root() + QStringLiteral("registry.ini")).toUtf8());
    qputenv("TMPDIR", tempFolder().toUtf8());
    qputenv("PAGEWING_OFFLINE", "1"); // the program fetches nothing on its own in tests
    core::InitCore();
}

TestSandbox::~TestSandbox()
{
    // The folders still exist here: m_dir removes them when the members are destroyed, after this
    // body.
    core::FinalizeCore();
    // An unset TMPDIR and an empty one both read as empty, so either ends up unset.
    if (m_previousTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_previousTmp);
}

QString TestSandbox::root() const { return m_dir->path() + u'/'; }

QString TestSandbox::writeFile(const QString& relativePath, const QByteArray& content) const
{
    const QString path = root() + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace testsupport
