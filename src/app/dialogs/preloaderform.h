#pragma once

#include "app/dialogs/smalldialog.h"

#include <QStringList>

class QLabel;
class QPushButton;

namespace platform::ui {
class TShockwaveFlashEx;
}

namespace app {

// Steps through the preloaders, playing each one's movie when the program has it.
class TPreloaderForm : public SmallDialog {
    Q_OBJECT
public:
    TPreloaderForm(const QStringList& names, int index, const QString& folder, QWidget* parent = nullptr);

    int Index() const { return m_index; }
    void Step(int by);
    QPushButton* rbt_next = nullptr;
    QPushButton* rbt_previous = nullptr;
    QLabel* lb_name = nullptr;
    platform::ui::TShockwaveFlashEx* swf_preloader = nullptr;

private:
    void showEntry();

    QStringList m_names;
    int m_index;
    QString m_folder;
};

// The index shown when OK closed the dialog, else the one given.
int ShowPreloaderForm(const QStringList& names, int index, const QString& folder, QWidget* parent = nullptr);

} // namespace app
