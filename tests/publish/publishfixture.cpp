#include "publishfixture.h"

#include "core/pathgetter.h"
#include "core/shellcopy.h"
#include "core/uilanguage.h"
#include "projectfixture.h"
#include "publish/htmloutput.h"
#include "publish/publisherror.h"
#include "support/pagemovie.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace publishtest {

// The call is noted before the stop check, so a routine reached after a stop still appears in the
// list, although CheckStop then ends it.
void StandInRoutines::record(publish::PublishContext& context, const QString& call)
{
    if (calls)
        *calls << call;
    context.CheckStop();
}

void StandInRoutines::HtmlPublishFiles(publish::PublishContext& context)
{
    record(context, QStringLiteral("html"));
    // A set `html` replaces the small book and its step altogether, yet the call has been recorded
    // by then, so the order of calls can be checked either way.
    if (html)
        return html(context);
    const QString root = context.stagingRoot;
    QDir().mkpath(root + QStringLiteral("files/data"));
    QFile index(root + QStringLiteral("index.html"));
    index.open(QIODevice::WriteOnly);
    index.write("<html></html>");
    index.close();
    // This file is not closed by hand as the index is; QFile's destructor flushes and closes it on
    // return, before the caller can go on to copy it.
    QFile book(root + QStringLiteral("files/data/book.xml"));
    book.open(QIODevice::WriteOnly);
    book.write("<book/>");
    context.Step(50);
}

void StandInRoutines::WriteCopyHtml(publish::PublishContext& context, bool swf)
{
    record(context, swf ? QStringLiteral("copy swf") : QStringLiteral("copy html"));
}

void StandInRoutines::EXEPublishFiles(publish::PublishContext& context, const QString& extension)
{
    record(context, QStringLiteral("exe ") + extension);
}

// Paths are relative to the folder and the map is sorted, so two snapshots compare equal whatever
// order the file system lists entries in. Hidden entries count, empty folders show up as "<dir>",
// and a file that can't be opened gives "?" instead of dropping out.
QMap<QString, QByteArray> TreeOf(const QString& folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QString entry = it.next();
        QFile file(entry);
        tree.insert(base.relativeFilePath(entry),
            it.fileInfo().isDir() ? QByteArray("<dir>") : (file.open(QIODevice::ReadOnly) ? file.readAll() : "?"));
    }
    return tree;
}

QStringList StagingFoldersIn(const QString& tempFolder)
{
    return QDir(tempFolder).entryList({ QStringLiteral("{*}") }, QDir::Dirs | QDir::NoDotAndDotDot);
}

QStringList Texts(const QStringList& keys)
{
    QStringList texts;
    for (const QString& key : keys)
        texts << core::GetLangConstant(key);
    return texts;
}

void PublishTest::SetUp()
{
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
}

void PublishTest::TearDown() { core::GlobalUILanguage.reset(); }

publish::PublishRequest PublishTest::request(const QString& name, publish::PublishFormat format) const
{
    publish::PublishRequest request;
    request.outputFolder = path(QStringLiteral("out"));
    request.outputName = name;
    request.format = format;
    // The output folder has to exist before the run for tests that snapshot it or make it
    // read-only. The other options, such as zip and batch, keep their defaults until a test
    // changes them.
    QDir().mkpath(request.outputFolder);
    return request;
}

QString PublishTest::useProgramFolderWithConverter()
{
    const QString program = path(QStringLiteral("program/"));
    QDir().mkpath(program);
    QFile::copy(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), program + QStringLiteral("Orlswf.dll"));
    // The variable is set before InitPathGetter runs, so that the path roots are set up with this
    // folder and not the real one.
    qputenv("PAGEWING_EXE_FOLDER", program.toUtf8());
    core::InitPathGetter();
    writeProgramFolder();
    return program;
}

QString PublishTest::writeProgramFolder()
{
    const QString program = path(QStringLiteral("program/"));
    // The sandbox's writeFile takes paths relative to its root, while the QDir and movie calls
    // below need the full path in `program`; both mean the same folder.
    m_sandbox.writeFile(QStringLiteral("program/other/index.html"), "<title>###width###</title>\n");
    m_sandbox.writeFile(QStringLiteral("program/other/copy.html"), "<iframe src=\"###name###\">\n");
    m_sandbox.writeFile(QStringLiteral("program/js/main.js"), "start();");
    QDir().mkpath(program + QStringLiteral("preloader"));
    WritePageMovie(program + QStringLiteral("other/framework.swf"), QSize(10, 10));
    WritePageMovie(program + QStringLiteral("preloader/bookcase.swf"), QSize(400, 300));
    QDir().mkpath(program + QStringLiteral("templates"));
    core::ShellCopyFiles(testsupport::ProgramFolder() + QStringLiteral("templates/"),
        program + QStringLiteral("templates/"), QStringLiteral("*.*"));
    return program;
}

void PublishTest::aimAtStaging(publish::PublishContext& context, const QString& program,
    const importtest::SampleProject& sample, testsupport::RecordingSink& sink) const
{
    context.programFolder = program;
    context.workFolder = sample.work;
    context.stagingRoot = path(QStringLiteral("staging/"));
    QDir().mkpath(context.stagingRoot);
    // The context only borrows the project and the sink as plain pointers, so the sample and the
    // sink must outlive it.
    context.project = sample.project.get();
    context.sink = &sink;
    context.request.outputName = QStringLiteral("demo");
}

QString PublishTest::stageHtmlWithMobile(
    core::TProject& project, const QString& program, const QString& workFolder, testsupport::RecordingSink& sink) const
{
    publish::PublishContext context;
    context.programFolder = program;
    context.workFolder = workFolder;
    context.stagingRoot = path(QStringLiteral("staging/"));
    context.request.outputName = QStringLiteral("demo");
    context.request.mobile = true;
    context.request.format = publish::PublishFormat::Html;
    context.project = &project;
    context.sink = &sink;
    QDir().mkpath(context.stagingRoot);
    // The real routines run here directly on the test's thread, with no publishing thread around
    // them: the result stays in the staging folder and is not copied to an output folder.
    publish::ProgramRoutines().HtmlPublishFiles(context);
    return context.stagingRoot;
}

} // namespace publishtest
