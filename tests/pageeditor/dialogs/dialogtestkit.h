#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace dialogtest {

// Runs fn on the next modal dialog once it is shown (from inside its event loop).
inline void WhenModal(std::function<void(QWidget&)> fn)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            fn(*modal);
        }
    });
    timer->start();
}

// A dialog whose warnings are recorded and whose file choosers answer with the given files.
template <class Dialog> class Hooked : public Dialog {
public:
    using Dialog::Dialog;
    QStringList warnings;
    QStringList extras;
    QStringList files;
    void Warn(const QString& key, const QString& extra = QString()) override
    {
        warnings.append(key);
        extras.append(extra);
    }
    QStringList ChooseFiles(const QString&, bool many) override { return many ? files : files.mid(0, 1); }
};

} // namespace dialogtest
