#pragma once

#include "app/dialogs/smalldialog.h"

class QLineEdit;

namespace app {

// The address the viewer's download button offers.
class TDownNavForm : public SmallDialog {
    Q_OBJECT
public:
    explicit TDownNavForm(const QString& url, QWidget* parent = nullptr);
    QLineEdit* rdt_url = nullptr;
};

// The edited address on 1, else the one given.
int ShowDownNavForm(QString& url, QWidget* parent = nullptr);

} // namespace app
