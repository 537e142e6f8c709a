#pragma once

#include "app/mainform/hooks.h"
#include "app/mainform/welcome/projectmanager.h"

#include <QObject>
#include <QUrl>

#include <memory>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace app {

class TutorialFetcher;
class UpdateNotice;

// Where the welcome page reads and writes.
struct WelcomeFiles {
    QString recentProjects; // recentpro.xml
    QString tutorials; // tutorail.xml
    QString catalog; // promanager.xml
    QString updateList; // update.xml
    QString userFolder;
    QString homeFolder;
    QUrl tutorialPage; // empty: nothing is fetched
};

// The welcome page's own parts, put into the page the main window built: the recent projects and the
// tutorial links in its left column, the project manager beside it, and the count of newer versions.
class TWelcomePage : public QObject, public WelcomeHook {
    Q_OBJECT
public:
    TWelcomePage(QWidget& page, QBoxLayout& leftColumn, QBoxLayout& row, core::TCatalogXml& catalog,
        const WelcomeFiles& files, const ShelfHost& shelf, std::function<void(const QString&)> openRecent,
        std::function<void(const QString&)> openLink);
    ~TWelcomePage() override;

    void FillCategoryCombo() override { m_manager->FillCategoryCombo(); }
    void ShowProjectManager(const QString& sort) override { m_manager->ShowProjectManager(sort); }
    QString CurrentCategory() const override { return m_manager->CurrentCategory(); }
    void RecentListChanged() override { BuildRecentButtons(); }
    bool shelfAvailable() const override { return true; }
    void EditSelectedBook() override { m_manager->rbt_edit_projectClick(); }
    void PreviewSelectedBook() override { m_manager->rbt_preview_projectClick(); }
    bool updateAvailable() const override { return true; }
    int ShowUpdateForm() override;
    bool previewAvailable() const override { return bool(m_preview); }
    void ShowPreview(core::TProject& project) override
    {
        if (m_preview)
            m_preview(project);
    }
    // The phone and tablet preview of the open project.
    void SetPreview(std::function<void(core::TProject&)> preview) { m_preview = std::move(preview); }

    // Looks for newer versions in the background; the count shows when the list has arrived.
    void StartUpdateCheck(const QString& address, const QString& localFile, const QString& downloadFile);
    UpdateNotice* updateNotice() const { return m_update.get(); }

    // The recent buttons, rebuilt with the main window's recent submenus.
    int BuildRecentButtons();
    // Fetches the tutorial page again; the buttons show the stored links meanwhile and after a failure.
    void RefreshTutorials();
    // rbt_num shows the number of newer versions, and only when there is something to show.
    void ShowUpdateCount(bool newer, int count);

    TProjectManager* manager() const { return m_manager; }
    QWidget* recentPanel() const { return pnl_recent; }
    QWidget* tutorialPanel() const { return pnl_tutorials; }
    QPushButton* updateCountButton() const { return rbt_num; }
    TutorialFetcher* tutorialFetcher() const { return m_fetcher; }

signals:
    void tutorialsShown(int count);

private:
    void showTutorials();

    QWidget& m_page;
    WelcomeFiles m_files;
    std::unique_ptr<UpdateNotice> m_update;
    std::function<void(const QString&)> m_openRecent;
    std::function<void(const QString&)> m_openLink;
    std::function<void(core::TProject&)> m_preview;
    TProjectManager* m_manager;
    TutorialFetcher* m_fetcher;
    QWidget* pnl_recent;
    QWidget* pnl_tutorials;
    QLabel* lb_loading;
    QPushButton* rbt_refresh_tutor;
    QPushButton* rbt_num;
};

} // namespace app
