#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"
#include "publish/ftp/ftpupload.h"

#include <QList>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;

namespace core::ui {
class BitmapButton;
}

namespace publish::ftp {
class FtpClient;
struct FtpListEntry;
}

namespace publish::ui {

// "Upload to FTP server": shows the server's folders as a tree, takes the remote folder from it or as typed
// and uploads a local folder's tree there on a worker, with a bar per file. Folders are listed on a worker
// too. The dialog keeps one control connection. Cancel and closing the window abort the transfer or the
// listing and wait for the worker.
class TFTPForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    TFTPForm(const QString& iniFile, const QString& localFolder, bool deleteLocal, QWidget* parent = nullptr);
    ~TFTPForm() override;

    QTreeWidget* vts_tree = nullptr;
    QLineEdit* rdt_directory = nullptr;
    core::ui::BitmapButton* rbt_go = nullptr;
    core::ui::BitmapButton* rbt_upload = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;
    QLabel* lb_status = nullptr;
    QProgressBar* rpb_upload = nullptr;

    // Shows a message; a message box unless a test puts something else here.
    std::function<void(const QString& text)> inform;

    // The remote folder the upload goes into ("/" or "/a/b/").
    QString RemoteFolder() const { return m_remoteFolder; }
    // The folders under "/" and the typed path, listed again.
    void BuildTree();
    // Lists the node's sub-folders under it once and opens it.
    void ExpandNode(QTreeWidgetItem* node);
    void Upload();
    bool isUploading() const { return m_worker != nullptr; }
    const ftp::FtpUploadResult& UploadResult() const { return m_result; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void uploadEnded();
    void setBusy(bool busy);
    void listUnder(QTreeWidgetItem* node, const QString& path);
    bool listOffThread(const QString& path, QList<ftp::FtpListEntry>& entries);
    QString pathOf(const QTreeWidgetItem* node) const;
    void cancelAndWait();

    QString m_localFolder;
    bool m_deleteLocal;
    QString m_remoteFolder = QStringLiteral("/");
    std::unique_ptr<ftp::FtpClient> m_client;
    std::unique_ptr<ftp::FtpUploadJob> m_job;
    QThread* m_worker = nullptr;
    QThread* m_lister = nullptr; // while a folder is listed
    bool m_closed = false;
    ftp::FtpUploadResult m_result;
    core::ui::SkinTitleBar m_titleBar;
};

// The result of the dialog: 1 after a finished upload, 2 on Cancel. The zip flag is not used.
int ShowFtpUpload(const QString& localFolder, bool zip, bool deleteLocal, QWidget* parent = nullptr);

// The message after an upload: finished, or which file broke it off and which entries were not sent.
QString UploadMessage(const ftp::FtpUploadResult& result);

} // namespace publish::ui
