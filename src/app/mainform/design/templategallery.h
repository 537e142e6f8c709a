#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace core {
class TRecents;
}
namespace core::ui {
class TGroupImageBox;
}

class QLabel;

namespace app {

// The template tab of the design page: the templates by style (order.xml's order) under the most used ones.
// Choosing a picture counts a use of it and hands its group and name to the window (Choose).
class TemplateGallery : public QWidget {
    Q_OBJECT
public:
    explicit TemplateGallery(QWidget* parent = nullptr);
    ~TemplateGallery() override;

    // Reads the style folder and the recent list (created empty when missing).
    void Build(const QString& styleFolder, const QString& recentsPath);
    // Build, put off until the tab first shows or the gallery is first asked for: the window's start does not
    // wait for the template pictures.
    void BuildWhenNeeded(const QString& styleFolder, const QString& recentsPath);
    void FillRecentTemplates();
    // Selects the picture of a template without choosing it.
    void SelectTemplate(const QString& group, const QString& name);
    const core::TRecents& Recents();
    QStringList Groups();

    std::function<void(const QString& group, const QString& name)> Choose;
    // Says which of the book's settings the template just applied replaced; nothing when none.
    void ShowReplaced(const QStringList& settings);

    core::ui::TGroupImageBox* gmb_template = nullptr;
    QLabel* lb_replaced = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildIfPending();
    void itemChosen(int group, const QString& name, const QString& picture);

    std::unique_ptr<core::TRecents> m_recents;
    QStringList m_groups;
    QString m_recentsPath;
    QString m_pendingStyleFolder;
    bool m_pending = false;
};

} // namespace app
