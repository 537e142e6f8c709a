#pragma once

#include "pageeditor/ui/dialogs/editordialog.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace core {
class TFlickrRequest;
}

namespace pageeditor::ui {

// A Flickr picture (kind 0), YouTube video (1) or Vimeo video (2) from a pasted id or address. Flickr asks
// the service without blocking: OK waits disabled beside a busy note, Cancel abandons the request.
class TAddOLMediafrm : public TEditorDialog {
    Q_OBJECT
public:
    TAddOLMediafrm(int kind, const QString& flickrEndpoint, QWidget* parent = nullptr);
    ~TAddOLMediafrm() override;

    QLabel* lblPrompt = nullptr;
    QLineEdit* edtValue = nullptr;
    QLabel* lblBusy = nullptr;

    QString value() const { return m_value; }
    bool isBusy() const;

protected:
    bool Accept() override;

private:
    void flickrAnswered(bool ok, const QString& address);

    int m_kind;
    QString m_endpoint;
    QString m_value;
    std::unique_ptr<core::TFlickrRequest> m_request;
};

// 1 with value replaced by the resolved address or id; 2 (value untouched) when cancelled or unchanged.
int ShowAddOnlineMediaDialog(int kind, QString& value, int mode, QWidget* parent = nullptr);

} // namespace pageeditor::ui
