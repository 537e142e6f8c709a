#pragma once

#include "core/ui/baseform.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWebEngineView;

namespace platform::ui {
class TShockwaveFlashEx;
}

namespace preview::ui {

// The preview window: the book as the reader sees it on a desktop (our viewer playing the work folder's
// book.swf), on a phone and on a tablet (the mobile viewer from the preview server, always over loopback).
// The addresses a real phone would open are listed; the server answers other machines only while the user
// lets it. Closing it stops the server.
class TPreviewForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    // `port` is the server's, negative when it could not start; `addresses` the machine's IPv4 addresses.
    TPreviewForm(const QString& workFolder, int port, const QStringList& addresses, QWidget* parent = nullptr);
    ~TPreviewForm() override;

    enum class View { None, Html, Phone, Pad };
    void ShowView(View view);
    View CurrentView() const { return m_view; }
    // Lets phones on this network reach the server, or only this machine again; false when that failed.
    bool SetSharing(bool shared);

    // The warning box, replaced by tests.
    std::function<void(const QString& text, const QString& title)> Warn;

    platform::ui::TShockwaveFlashEx* htmlView() const { return swf_html; }
    QWebEngineView* phoneView() const { return wb_phone; }
    QWebEngineView* padView() const { return wb_pad; }
    QComboBox* phoneAddresses() const { return rcb_phone; }
    QComboBox* padAddresses() const { return rcb_pad; }
    QCheckBox* shareBox() const { return rck_share; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildDevicePage(const char* name, QComboBox*& addresses, QWebEngineView*& view, QSize screen);
    void swf_htmlFlashCall(const QString& request);
    void emptyViews(View keep);

    QString m_workFolder;
    int m_port;
    QStringList m_addresses;
    View m_view = View::None;

    QStackedWidget* rpc_preview = nullptr;
    QPushButton* rbt_html = nullptr;
    QPushButton* rbt_phone = nullptr;
    QPushButton* rbt_pad = nullptr;
    QPushButton* rbt_close = nullptr;
    platform::ui::TShockwaveFlashEx* swf_html = nullptr;
    QWebEngineView* wb_phone = nullptr;
    QWebEngineView* wb_pad = nullptr;
    QComboBox* rcb_phone = nullptr;
    QComboBox* rcb_pad = nullptr;
    QCheckBox* rck_share = nullptr;
    QLabel* lb_port = nullptr;
};

// The window's size: its design size fitted into a square of 70 % of the larger screen side.
QSize PreviewWindowSize(const QSize& design, const QSize& screen);

} // namespace preview::ui
