#pragma once

// What the player's and the video's tests share: the player of the build's program folder, the single file's
// length trailer and a publication aimed at a staging folder.
#include "publish/publishcontext.h"
#include "support/testsandbox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtEndian>

namespace playertest {

inline QString PlayerProgram() { return testsupport::ProgramFolder() + QStringLiteral("LwmPlayer.exe"); }

inline QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A ZIP archive written by Python's zipfile from `python` (with z open for writing).
inline QByteArray PythonZip(const testsupport::TestSandbox& sandbox, const char* python)
{
    const QString zip = sandbox.root() + QStringLiteral("made.zip");
    QFile::remove(zip);
    QProcess::execute(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); %1; z.close()")
                .arg(QLatin1String(python)),
            zip });
    return testsupport::ReadFile(zip);
}

// A publication of `project` from `workFolder` into `staging` (made here) under `name`, told to `sink`.
inline publish::PublishContext StagedPublication(core::TProject& project, const QString& workFolder,
    const QString& staging, core::JobSink& sink, const QString& name)
{
    publish::PublishContext context;
    context.programFolder = testsupport::ProgramFolder();
    context.workFolder = workFolder;
    context.stagingRoot = staging;
    QDir().mkpath(staging);
    context.project = &project;
    context.sink = &sink;
    context.request.outputName = name;
    return context;
}

} // namespace playertest
