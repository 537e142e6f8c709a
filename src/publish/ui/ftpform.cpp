/*
 * Runs the FTP dialog: a tree of remote folders to pick from, and the upload into the chosen one.
 * Folders are listed on one thread while a local event loop keeps the dialog alive; the upload
 * runs on another and reports back through calls posted to the dialog's thread. Both use the one
 * m_client, so BuildTree, ExpandNode and Upload return at once while either is running. Every way
 * out goes through cancelAndWait, which ends the threads before the connection and the members go.
 */
#include "publish/ui/ftpform.h"

#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"
#include "publish/ftp/ftpclient.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace publish::ui {

namespace {

QString lang(const char* key) { return core::GetLangConstant(QLatin1String(key)); }

core::ui::BitmapButton* ftpButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* made = new core::ui::BitmapButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setText(caption);
    return made;
}

} // namespace

TFTPForm::TFTPForm(const QString& iniFile, const QString& localFolder, bool deleteLocal, QWidget* parent)
    : TBaseForm(parent)
    , m_localFolder(localFolder)
    , m_deleteLocal(deleteLocal)
    , m_client(std::make_unique<ftp::FtpClient>(ftp::LoadFtpAccount(iniFile)))
{
    setObjectName(QStringLiteral("frmFTP"));
    setWindowTitle(QStringLiteral("Upload to FTP server"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("Upload to FTP server"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { reject(); });

    vts_tree = new QTreeWidget(content);
    vts_tree->setObjectName(QStringLiteral("vts_tree"));
    vts_tree->setHeaderHidden(true);
    auto* directory = new QLabel(QStringLiteral("Directory"), content);
    directory->setObjectName(QStringLiteral("lb_directory"));
    rdt_directory = new QLineEdit(QStringLiteral("/"), content);
    rdt_directory->setObjectName(QStringLiteral("rdt_directory"));
    rbt_go = ftpButton(content, "rbt_go", QStringLiteral("Go"));
    rbt_upload = ftpButton(content, "rbt_upload", QStringLiteral("Upload"));
    rbt_cancel = ftpButton(content, "rbt_cancel", QStringLiteral("Cancel"));
    lb_status = new QLabel(content);
    lb_status->setObjectName(QStringLiteral("lb_status"));
    rpb_upload = new QProgressBar(content);
    rpb_upload->setObjectName(QStringLiteral("rpb_upload"));
    rpb_upload->setRange(0, 100);
    lb_status->hide();
    rpb_upload->hide();

    auto* column = new QVBoxLayout(content);
    column->addWidget(vts_tree, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(directory);
    row->addWidget(rdt_directory, 1);
    row->addWidget(rbt_go);
    column->addLayout(row);
    column->addWidget(lb_status);
    column->addWidget(rpb_upload);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(rbt_upload);
    buttons->addWidget(rbt_cancel);
    column->addLayout(buttons);

    connect(vts_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        // Clearing the tree can leave no current item; the chosen folder is then kept as it is.
        if (!node)
            return;
        m_remoteFolder = pathOf(node);
        rdt_directory->setText(m_remoteFolder);
    });
    connect(vts_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { ExpandNode(node); });
    // An open folder shows the open picture, a closed one the closed picture.
    connect(vts_tree, &QTreeWidget::itemExpanded, this,
        [this](QTreeWidgetItem* node) { node->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon)); });
    connect(vts_tree, &QTreeWidget::itemCollapsed, this,
        [this](QTreeWidgetItem* node) { node->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon)); });
    connect(rbt_go, &QAbstractButton::clicked, this, [this] {
        // When the field still shows the selected node's path, Go just opens that node; any other
        // text rebuilds the tree along the typed path.
        if (QTreeWidgetItem* node = vts_tree->currentItem(); node && pathOf(node) == rdt_directory->text().trimmed())
            ExpandNode(node);
        else
            BuildTree();
    });
    // textEdited comes from typing only, so the setText calls here and in the tree handler do not
    // lead back into this slot. An emptied field turns into "/".
    connect(rdt_directory, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.trimmed().isEmpty())
            rdt_directory->setText(QStringLiteral("/"));
        m_remoteFolder = rdt_directory->text().trimmed();
    });
    connect(rbt_upload, &QAbstractButton::clicked, this, &TFTPForm::Upload);
    connect(rbt_cancel, &QAbstractButton::clicked, this, &TFTPForm::reject);
    inform
        = [this](const QString& text) { QMessageBox::information(this, QStringLiteral("Orlanta Leafwright"), text); };
    resize(420, 380);
    finishCreate();
}

// The worker threads use this object and its client, so they must have ended before the members
// are destroyed.
TFTPForm::~TFTPForm() { cancelAndWait(); }

// Joins the names from the node up to the top item, whose own "/" is left out: b below a gives
// "/a/b/", and the top item or null gives "/".
QString TFTPForm::pathOf(const QTreeWidgetItem* node) const
{
    QStringList pieces;
    for (const QTreeWidgetItem* at = node; at && at->parent(); at = at->parent())
        pieces.prepend(at->text(0));
    return pieces.isEmpty() ? QStringLiteral("/") : u'/' + pieces.join(u'/') + u'/';
}

// The listing runs on a worker (bounded in size and time by the client) while the dialog keeps painting and
// answers Cancel; the tree and the buttons wait meanwhile.
bool TFTPForm::listOffThread(const QString& path, QList<ftp::FtpListEntry>& entries)
{
    bool listed = false;
    QEventLoop waiting;
    // The thread writes to entries and listed by reference; that holds because wait() below
    // returns before either goes out of scope.
    m_lister = QThread::create([this, path, &entries, &listed] { listed = m_client->List(path, entries); });
    // The signal is queued to this thread, so a listing that ends before exec() starts still ends
    // the loop.
    connect(m_lister, &QThread::finished, &waiting, &QEventLoop::quit);
    // The local loop goes on delivering clicks, so the controls that could start other work are
    // switched off. Cancel stays enabled.
    for (QWidget* control : std::initializer_list<QWidget*> { vts_tree, rbt_go, rdt_directory, rbt_upload })
        control->setEnabled(false);
    m_lister->start();
    waiting.exec();
    // finished is emitted shortly before the thread really ends, and a QThread must not be deleted
    // while it runs.
    m_lister->wait();
    delete m_lister;
    m_lister = nullptr;
    for (QWidget* control : std::initializer_list<QWidget*> { vts_tree, rbt_go, rdt_directory, rbt_upload })
        control->setEnabled(true);
    // A dialog closed meanwhile counts as a failed listing, so that the callers stop building the
    // tree.
    return listed && !m_closed;
}

// Adds the subfolders of path below the node; plain files are left out. A failed listing throws,
// and BuildTree and ExpandNode catch it to show their message.
void TFTPForm::listUnder(QTreeWidgetItem* node, const QString& path)
{
    QList<ftp::FtpListEntry> entries;
    if (!listOffThread(path, entries))
        throw std::runtime_error(m_client->ErrorText().toStdString());
    for (const ftp::FtpListEntry& entry : entries) {
        if (entry.isDir)
            (new QTreeWidgetItem(node, { entry.name }))->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    }
    // Set only after success, so ExpandNode lists a folder once but tries again after a failure.
    node->setData(0, Qt::UserRole, true); // listed
}

void TFTPForm::BuildTree()
{
    if (m_lister || isUploading())
        return;
    vts_tree->clear();
    auto* root = new QTreeWidgetItem(vts_tree, { QStringLiteral("/") });
    // Read before the tree changes, because selecting a node below overwrites the field through
    // currentItemChanged.
    const QString typed = rdt_directory->text().trimmed();
    try {
        listUnder(root, QStringLiteral("/"));
        // Each level of the typed folder opens below its parent.
        QTreeWidgetItem* parent = root;
        for (const QString& step : ftp::RemoteFolderSteps(typed)) {
            QTreeWidgetItem* child = nullptr;
            for (int i = 0; i < parent->childCount() && !child; ++i) {
                // Each step is a full path, and its last part is compared with the names of the
                // nodes already listed under the parent.
                if (parent->child(i)->text(0) == step.section(u'/', -1))
                    child = parent->child(i);
            }
            // The walk stops at the first folder the server does not have. With "/a/new" typed and
            // only "/a" present, "/a" is opened and selected.
            if (!child)
                break;
            parent->setExpanded(true);
            listUnder(child, step);
            parent = child;
        }
        parent->setExpanded(true);
        vts_tree->setCurrentItem(parent);
    } catch (const std::exception&) {
        // No message once the dialog is closing: the listing failed because the user left.
        if (!m_closed)
            inform(lang("LANG_BUTREE_ERROR"));
        return;
    }
    // The typed folder stays, whether the server has it yet or not: the upload makes it.
    m_remoteFolder = typed.isEmpty() ? QStringLiteral("/") : typed;
    // Undoes what selecting the node put into the field: "/a/" becomes "/a/new" again.
    rdt_directory->setText(m_remoteFolder);
    root->setExpanded(true);
}

void TFTPForm::ExpandNode(QTreeWidgetItem* node)
{
    if (!node || isUploading() || m_lister)
        return;
    try {
        if (!node->data(0, Qt::UserRole).toBool())
            listUnder(node, pathOf(node));
    } catch (const std::exception&) {
        if (!m_closed)
            inform(lang("LANG_BUTREE_ERROR"));
        return;
    }
    node->setExpanded(true);
}

void TFTPForm::setBusy(bool busy)
{
    vts_tree->setEnabled(!busy);
    rbt_go->setEnabled(!busy);
    rdt_directory->setEnabled(!busy);
    rbt_upload->setVisible(!busy);
    // The status line stays visible after an upload as long as it holds text, so the last file
    // remains readable.
    lb_status->setVisible(busy || !lb_status->text().isEmpty());
    rpb_upload->setVisible(busy);
}

void TFTPForm::Upload()
{
    if (isUploading() || m_lister)
        return;
    m_job = std::make_unique<ftp::FtpUploadJob>(*m_client, m_localFolder, m_remoteFolder, m_deleteLocal);
    // The job calls these on the worker thread. Widgets may be touched only on the dialog's
    // thread, so the work is posted there.
    m_job->onFile = [this](const QString& file) {
        QMetaObject::invokeMethod(this, [this, file] {
            lb_status->setText(lang("LANG_UPLOAD") + file);
            rpb_upload->setValue(0);
        });
    };
    m_job->onProgress
        = [this](int percent) { QMetaObject::invokeMethod(this, [this, percent] { rpb_upload->setValue(percent); }); };
    setBusy(true);
    // The thread keeps a bare pointer to the job, so m_job must not be replaced while it runs; the
    // check at the top prevents that.
    ftp::FtpUploadJob* job = m_job.get();
    m_worker = QThread::create([this, job] { m_result = job->Run(); });
    connect(m_worker, &QThread::finished, this, &TFTPForm::uploadEnded);
    m_worker->start();
}

void TFTPForm::uploadEnded()
{
    // cancelAndWait may have deleted the worker already while its finished signal was still
    // queued; there is nothing left to do then.
    if (!m_worker)
        return;
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    // The controls come back before the message is shown, so after a failure the dialog stays open
    // and ready for another try.
    setBusy(false);
    // A cancelled upload ends without a message.
    if (m_result.cancelled)
        return;
    inform(UploadMessage(m_result));
    if (m_result.sent)
        done(core::ui::mrOk);
}

// Reached from reject, closeEvent and the destructor, often more than once for one dialog, so it
// has to work when nothing is running any more. It blocks until the threads have ended.
void TFTPForm::cancelAndWait()
{
    // Set before the waiting, so that a listing that wakes up sees the dialog as closed.
    m_closed = true;
    if (m_job)
        m_job->Cancel();
    if (m_lister) {
        // The listing's own loop ends it and cleans up; only the connection must be free before it goes.
        m_client->Cancel();
        m_lister->wait();
    }
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
    }
    // Only after both waits, because the threads use this connection until they end.
    m_client->Disconnect();
}

void TFTPForm::reject()
{
    cancelAndWait();
    done(core::ui::mrCancel);
}

void TFTPForm::closeEvent(QCloseEvent* event)
{
    cancelAndWait();
    TBaseForm::closeEvent(event);
}

void TFTPForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event); // loads the skin
    // The skin has pictures for the dialog buttons only; Go and Upload look like them.
    for (core::ui::BitmapButton* same : { rbt_go, rbt_upload })
        same->setPictures(rbt_cancel->normalPicture(), rbt_cancel->pressedPicture(), rbt_cancel->hotPicture());
}

bool TFTPForm::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the top panel are passed to the base class as if they came from the img_topcenter
    // label, which is looked up by name.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

// A finished upload gives only the success text. Otherwise the failed file and its error come
// first, as in "a.jpg (timeout)", followed by the skipped files on lines of their own; either part
// may be missing.
QString UploadMessage(const ftp::FtpUploadResult& result)
{
    if (result.sent)
        return lang("LANG_UPLOAD_FINISH");
    QString text;
    if (!result.failedFile.isEmpty() || !result.error.isEmpty())
        text = lang("LANG_UPLOAD_FAILED") + result.failedFile + QStringLiteral(" (") + result.error + u')';
    if (!result.skipped.isEmpty()) {
        if (!text.isEmpty())
            text += u'\n';
        text += lang("LANG_UPLOAD_SKIPPED") + u'\n' + result.skipped.join(u'\n');
    }
    return text;
}

int ShowFtpUpload(const QString& localFolder, bool /*zip*/, bool deleteLocal, QWidget* parent)
{
    TFTPForm form(core::GetFtpAccountIniPath(), localFolder, deleteLocal, parent);
    // Listed once the dialog is up, so that its modality keeps the other windows still meanwhile.
    QTimer::singleShot(0, &form, [&form] { form.BuildTree(); });
    // Any other result of the dialog is turned into mrCancel, so callers see just two values.
    return form.exec() == core::ui::mrOk ? core::ui::mrOk : core::ui::mrCancel;
}

} // namespace publish::ui
