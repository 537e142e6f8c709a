#pragma once

#include "app/mainform/hooks.h"
#include "app/mainform/welcome/projectmanager.h"

#include <QObject>
#include <QUrl>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace app {

class TutorialFetcher;

// Where the welcome page reads and writes.
struct WelcomeFiles {
    QString recentProjects; // recentpro.xml
    QString tutorials; // tutorail.xml
    QString catalog; // promanager.xml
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

    void FillCategoryCombo() override { m_manager->FillCategoryCombo(); }
    void ShowProjectManager(const QString& sort) override { m_manager->ShowProjectManager(sort); }
    QString CurrentCategory() const override { return m_manager->CurrentCategory(); }
    void RecentListChanged() override { BuildRecentButtons(); }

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

    WelcomeFiles m_files;
    std::function<void(const QString&)> m_openRecent;
    std::function<void(const QString&)> m_openLink;
    TProjectManager* m_manager;
    TutorialFetcher* m_fetcher;
    QWidget* pnl_recent;
    QWidget* pnl_tutorials;
    QLabel* lb_loading;
    QPushButton* rbt_refresh_tutor;
    QPushButton* rbt_num;
};

} // namespace app
