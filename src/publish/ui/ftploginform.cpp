/*
 * Asks for a host, user, password and port, tries them on a worker thread and ends with mrOk once
 * the account has been tested and stored. The constructor fills the fields from the ini file,
 * tryLogin checks them and starts the worker, and loginTested takes the result back on the GUI
 * thread. A failed check, test or save shows a warning and leaves the dialog open for another try.
 * m_test is non-null just while a test is pending.
 */
#include "publish/ui/ftploginform.h"

#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"
#include "publish/ftp/ftpclient.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QThread>
#include <QVBoxLayout>

namespace publish::ui {

namespace {

QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(QLatin1String(name));
    return line;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* text = new QLabel(caption, parent);
    text->setObjectName(QLatin1String(name));
    return text;
}

} // namespace

TFtpLoginForm::TFtpLoginForm(const QString& iniFile, QWidget* parent)
    : TBaseForm(parent)
    , m_iniFile(iniFile)
{
    setObjectName(QStringLiteral("frmLoginFtp"));
    setWindowTitle(QStringLiteral("FTP Login on"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("FTP Login on"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { reject(); });

    // The object names match the member names, so findChild can reach the fields.
    rdt_host = edit(content, "rdt_host");
    rdt_user = edit(content, "rdt_user");
    rdt_password = edit(content, "rdt_password");
    rdt_password->setEchoMode(QLineEdit::Password);
    rdt_port = edit(content, "rdt_port");
    rdt_port->setText(QStringLiteral("21"));
    lb_connect = label(content, "lb_connect", core::GetLangConstant(QStringLiteral("LANG_CONNECT_SERVER")));
    lb_connect->hide();
    auto* fields = new QFormLayout;
    fields->addRow(label(content, "lb_host", QStringLiteral("FTP Server Path")), rdt_host);
    fields->addRow(label(content, "lb_user", QStringLiteral("Username")), rdt_user);
    fields->addRow(label(content, "lb_password", QStringLiteral("Password")), rdt_password);
    fields->addRow(label(content, "lb_port", QStringLiteral("Port")), rdt_port);
    auto* column = new QVBoxLayout(content);
    column->addLayout(fields);
    column->addWidget(lb_connect);
    // The call sets rbt_ok and rbt_cancel, so the connects below must come after it.
    column->addLayout(core::ui::MakeOkCancelRow(content, rbt_ok, rbt_cancel));
    connect(rbt_ok, &QAbstractButton::clicked, this, &TFtpLoginForm::tryLogin);
    connect(rbt_cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    warn = [this](const QString& text) { QMessageBox::warning(this, QStringLiteral("Orlanta Leafwright"), text); };
    const ftp::FtpAccount stored = ftp::LoadFtpAccount(m_iniFile);
    rdt_host->setText(stored.host);
    rdt_user->setText(stored.user);
    rdt_password->setText(stored.password);
    // Without a stored host the port keeps the 21 set above.
    if (!stored.host.isEmpty())
        rdt_port->setText(QString::number(stored.port));
    resize(340, 210);
    finishCreate();
}

TFtpLoginForm::~TFtpLoginForm()
{
    // Closing the dialog does not stop a running test, so the destructor blocks until the thread
    // ends; deleting a running QThread would crash. After a handled test m_test is null and there
    // is nothing to wait for.
    if (m_test) {
        m_test->wait();
        delete m_test;
    }
}

void TFtpLoginForm::tryLogin()
{
    ftp::FtpAccount account;
    account.host = rdt_host->text().trimmed();
    account.user = rdt_user->text().trimmed();
    account.password = rdt_password->text().trimmed();
    bool portOk = false;
    account.port = rdt_port->text().trimmed().toInt(&portOk);
    // The port must be a number from 1 to 65535: "abc" leaves portOk false, and "70000" parses but
    // is too large. Either gives the warning, and no thread is started.
    if (account.host.isEmpty() || account.user.isEmpty() || !portOk || account.port <= 0 || account.port > 65535)
        return warn(core::GetLangConstant(QStringLiteral("LANG_VALUE_BLANK")));
    lb_connect->show();
    // OK stays disabled until loginTested, so a second click cannot overwrite m_test.
    rbt_ok->setEnabled(false);
    auto error = std::make_shared<ftp::FtpError>(ftp::FtpError::None);
    // The worker gets its own copy of the account and shares only the error holder, so it touches
    // no widget or member of the form.
    m_test = QThread::create([account, error] {
        ftp::FtpClient client(account);
        client.TestLogin(15);
        *error = client.Error();
    });
    // With the form as context this runs on the GUI thread after the worker has written the error,
    // so reading it needs no lock.
    connect(m_test, &QThread::finished, this, [this, error, account] {
        m_test->deleteLater();
        m_test = nullptr;
        loginTested(*error, account);
    });
    m_test->start();
}

void TFtpLoginForm::loginTested(ftp::FtpError error, const ftp::FtpAccount& account)
{
    lb_connect->hide();
    rbt_ok->setEnabled(true);
    // A TLS failure has its own message; other errors and a failed save share one.
    if (error == ftp::FtpError::Tls)
        return warn(core::GetLangConstant(QStringLiteral("LANG_FTP_TLS")));
    // A value with a line break could not be stored whole.
    if (error != ftp::FtpError::None || !ftp::SaveFtpAccount(m_iniFile, account))
        return warn(core::GetLangConstant(QStringLiteral("LANG_VALUE_INVALID")));
    done(core::ui::mrOk);
}

bool TFtpLoginForm::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the title panel are passed on as if they came from the img_topcenter label.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

int ShowFtpLogin(QWidget* parent)
{
    TFtpLoginForm form(core::GetFtpAccountIniPath(), parent);
    // Results other than mrOk, such as the 0 of QDialog's own reject, become mrCancel.
    return form.exec() == core::ui::mrOk ? core::ui::mrOk : core::ui::mrCancel;
}

} // namespace publish::ui
