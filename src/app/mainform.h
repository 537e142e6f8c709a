#pragma once

#include <QWidget>

#include <memory>

namespace platform {
class CopyDataServer;
}

namespace app {

// The program's main window. It owns the open project and the program's lists; while it exists, a second
// start finds it by its window class "TMainForm".
class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Opens the project file named by the first command-line argument, before the message loop starts.
    void OpenCommandLineFile(const QStringList& arguments);
    bool OpenProjectFile(const QString& fileName, int flags);

private:
    std::unique_ptr<platform::CopyDataServer> m_secondStartServer;
};

} // namespace app
