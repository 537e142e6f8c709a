#include "publish/ui/outputform.h"

#include "core/folderzip.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/shellopen.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/sendmail.h"
#include "core/uilanguage.h"
#include "platform/processrunner.h"
#include "publish/publishthread.h"
#include "publish/ui/publishformlogic.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace publish::ui {

namespace {

core::ui::BitmapButton* outputButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* result = new core::ui::BitmapButton(parent);
    result->setObjectName(QLatin1String(name));
    result->setText(caption);
    return result;
}

constexpr int FullHeight = 330;

} // namespace

void OutputActions::Open(const QString& path) { core::OpenPath(path, false); }
void OutputActions::OpenFolder(const QString& folder) { core::OpenInExplorer(folder, false); }

bool OutputActions::Start(const QString& program, const QStringList& arguments)
{
    platform::ProcessRun run;
    run.program = program;
    run.arguments = arguments;
    run.workingFolder = QFileInfo(program).path();
    return platform::StartDetached(run);
}

int OutputActions::SendMail(QWidget* owner, const QStringList& files)
{
    return core::ui::SendMailWithAttachments(owner, files);
}

TOutputForm::TOutputForm(const QString& outputPath, OutputActions& actions, const QString& archive, QWidget* parent)
    : TBaseForm(parent)
    , m_outputPath(outputPath)
    , m_archive(archive)
    , m_actions(actions)
{
    setObjectName(QStringLiteral("frmOutput"));
    setWindowTitle(QStringLiteral("Publish Successfully"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("Publish Successfully"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrOk); });

    tdt_html = new QPlainTextEdit(content);
    tdt_html->setObjectName(QStringLiteral("tdt_html"));
    tdt_html->setReadOnly(true);
    tdt_html->setFixedHeight(120);
    rbt_copy = outputButton(content, "rbt_copy", QStringLiteral("Copy HTML Code"));
    rgb_next = new QGroupBox(QStringLiteral("What to do next?"), content);
    rgb_next->setObjectName(QStringLiteral("rgb_next"));
    rbt_email = outputButton(rgb_next, "rbt_email", QStringLiteral("Email"));
    rbt_view = outputButton(rgb_next, "rbt_view", QStringLiteral("View it"));
    rbt_folder = outputButton(rgb_next, "rbt_folder", QStringLiteral("Open folder"));
    auto* next = new QHBoxLayout(rgb_next);
    next->addWidget(rbt_email);
    next->addWidget(rbt_view);
    next->addWidget(rbt_folder);
    rbt_ok = outputButton(content, "rbt_ok", QStringLiteral("Close"));

    auto* column = new QVBoxLayout(content);
    column->addWidget(tdt_html);
    auto* copyRow = new QHBoxLayout;
    copyRow->addStretch();
    copyRow->addWidget(rbt_copy);
    column->addLayout(copyRow);
    column->addWidget(rgb_next);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(rbt_ok);
    column->addLayout(closeRow);

    connect(rbt_copy, &QAbstractButton::clicked, this, &TOutputForm::rbt_copyClick);
    connect(rbt_email, &QAbstractButton::clicked, this, &TOutputForm::rbt_emailClick);
    connect(rbt_view, &QAbstractButton::clicked, this, &TOutputForm::rbt_viewClick);
    connect(rbt_folder, &QAbstractButton::clicked, this, &TOutputForm::rbt_folderClick);
    connect(rbt_ok, &QAbstractButton::clicked, this, [this] { done(core::ui::mrOk); });
    resize(440, FullHeight);
    loadSnippet();
    finishCreate();
}

// The snippet belongs to this publication only: it is read once and the file goes. It is shown as text,
// never rendered.
void TOutputForm::loadSnippet()
{
    QFile snippet(core::GetWorkCopyHtmlPath());
    if (snippet.open(QIODevice::ReadOnly)) {
        tdt_html->setPlainText(QString::fromUtf8(snippet.readAll()));
        snippet.close();
        if (!snippet.remove())
            core::WriteLog(QStringLiteral("[Output]: the snippet could not be deleted: ") + snippet.fileName());
        // The single file has no code to copy, only the sentence saying how it is opened.
        rbt_copy->setVisible(!isSingleBookFile());
        return;
    }
    tdt_html->hide();
    rbt_copy->hide();
    resize(width(), FullHeight - tdt_html->height() - 2);
}

void TOutputForm::rbt_copyClick()
{
    tdt_html->selectAll();
    QApplication::clipboard()->setText(tdt_html->toPlainText());
}

bool TOutputForm::isSingleBookFile() const { return m_outputPath.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive); }

// The archive is made outside the publication (a folder packed into itself would hold part of itself) and
// is kept until the work folder goes: the mail program may read it after the hand-over returned. It is named
// after the book (the publication's folder), as the reader will see it.
QString TOutputForm::makeMailArchive()
{
    const QString folder = FolderOfOutput(m_outputPath);
    const QString name = ZipNameOf(QFileInfo(core::ExcludeTrailingSeparator(folder)).fileName());
    const QString mailFolder = core::IncludeTrailingSeparator(core::GetWorkFolder(true)) + QStringLiteral("mail/")
        + core::NewGuidString() + u'/';
    const QString archive = mailFolder + name;
    if (!QDir().mkpath(mailFolder) || !core::ZipFolder(1, folder, archive, 0)) {
        core::WriteLog(QStringLiteral("[Output]: the mail archive could not be made: ") + archive);
        return {};
    }
    return archive;
}

void TOutputForm::rbt_emailClick()
{
    if (!m_archive.isEmpty() && QFileInfo(m_archive).isFile())
        m_attachment = m_archive;
    else if (m_outputPath.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        m_attachment = m_outputPath;
    else
        m_attachment = makeMailArchive();
    if (m_attachment.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Orlanta Leafwright"),
            core::GetLangConstant(QStringLiteral("LANG_MAIL_ARCHIVE_FAILED")));
        return;
    }
    m_actions.SendMail(this, { m_attachment });
}

// Our player programs are started as they are and the single book file by the program's player; other files go
// to their programs; anything else (a folder, the name of a mobile or Mac publication, a file that is not
// there) opens the folder.
void TOutputForm::rbt_viewClick()
{
    const QFileInfo file(m_outputPath);
    if (m_outputPath.endsWith(u'/') || !file.isFile() || file.suffix().isEmpty()) {
        m_actions.OpenFolder(FolderOfOutput(m_outputPath));
        return;
    }
    const QString extension = file.suffix().toLower();
    if (extension == QLatin1String("exe") || extension == QLatin1String("scr"))
        m_actions.Start(file.absoluteFilePath());
    else if (isSingleBookFile()) // no other program opens it: our player does
        m_actions.Start(core::IncludeTrailingSeparator(core::ExeFolder()) + QStringLiteral("LwmPlayer.exe"),
            { file.absoluteFilePath() });
    else
        m_actions.Open(file.absoluteFilePath());
}

void TOutputForm::rbt_folderClick() { m_actions.OpenFolder(FolderOfOutput(m_outputPath)); }

bool TOutputForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

int ShowOutputForm(const QString& outputPath, const QString& archive, QWidget* parent)
{
    OutputActions actions;
    TOutputForm form(outputPath, actions, archive, parent);
    form.exec();
    return core::ui::mrOk;
}

} // namespace publish::ui
