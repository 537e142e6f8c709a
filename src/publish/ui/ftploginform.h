#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"
#include "publish/ftp/ftpclient.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace core::ui {
class BitmapButton;
}

namespace publish::ui {

// "FTP Login on": asks for the FTP account, tests it (connect, log in, PWD, at most 15 s, off the GUI
// thread) and stores it in FtpAccount.ini only when the test passed.
class TFtpLoginForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    explicit TFtpLoginForm(const QString& iniFile, QWidget* parent = nullptr);
    ~TFtpLoginForm() override;

    QLineEdit* rdt_host = nullptr;
    QLineEdit* rdt_user = nullptr;
    QLineEdit* rdt_password = nullptr;
    QLineEdit* rdt_port = nullptr;
    QLabel* lb_connect = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

    // Shows a warning; a message box unless a test puts something else here.
    std::function<void(const QString& text)> warn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tryLogin();
    void loginTested(ftp::FtpError error, const ftp::FtpAccount& account);

    QString m_iniFile;
    QThread* m_test = nullptr;
    core::ui::SkinTitleBar m_titleBar;
};

// 1 when a tested account was stored, 2 on Cancel or the close button.
int ShowFtpLogin(QWidget* parent = nullptr);

} // namespace publish::ui
