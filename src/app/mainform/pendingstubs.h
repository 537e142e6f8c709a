#pragma once

// TEMPORARY: declarations of routines and of the window frame that are being written on other branches.
// Deleted, with pendingstubs.cpp, when those branches are merged; the includes then name the real headers.

#include <QString>
#include <QWidget>

class QLabel;
class QMenuBar;

namespace core {
class TProject;
void MarkProjectChanged(TProject& project);
}
namespace core::config {
class TCatalogXml;
}

namespace preview {
bool PrepareWorkFolder();
void DeleteWorkFolder();
void PrepareWorkFiles(core::TProject& project);
void RebuildLayoutXml(core::TProject& project);
}

namespace projectfile {
QString ResolveProjectFile(const QString& path);
void AddPublishedEntry(
    core::config::TCatalogXml& catalogue, const QString& catalogueName, const QString& outPath, bool batch);
}

namespace app {

class MainFrame : public QObject {
public:
    explicit MainFrame(QWidget* form);
    QMenuBar* menuBar() const { return m_menuBar; }
    QWidget* bodyArea() const { return m_body; }
    QLabel* titleLabel() const { return m_title; }
    void ApplySkin(bool welcome);
    void Maximise();
    void Restore(int w, int h);
    void SetMaximiseEnabled(bool enabled);

private:
    QWidget* m_form;
    QWidget* m_top = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_body = nullptr;
    QLabel* m_title = nullptr;
};

} // namespace app
