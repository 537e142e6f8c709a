/*
 * Creates the recent, tutorial and update widgets and places them in layouts the main window
 * already has. Both button lists are filled from stored files at once; a tutorial refresh goes
 * through the fetcher, whose finished signal rebuilds the buttons from the list file. The update
 * check reports through a callback to ShowUpdateCount. The widgets are created as children of the
 * page widget, while the fetcher and the update notice belong to this object.
 */
#include "app/mainform/welcome/welcomepage.h"

#include "app/mainform/welcome/linkbuttons.h"
#include "app/mainform/welcome/tutorialfetch.h"
#include "app/mainform/welcome/updatenotice.h"
#include "app/updateform.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace app {

namespace {

constexpr int RecentButtons = 5;
constexpr int TutorialButtons = 6;

bool isWebLink(const QString& link)
{
    const QString scheme = QUrl(link).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

TWelcomePage::TWelcomePage(QWidget& page, QBoxLayout& leftColumn, QBoxLayout& row, core::TCatalogXml& catalog,
    const WelcomeFiles& files, const ShelfHost& shelf, std::function<void(const QString&)> openRecent,
    std::function<void(const QString&)> openLink)
    : QObject(nullptr)
    , m_page(page)
    , m_files(files)
    , m_openRecent(std::move(openRecent))
    , m_openLink(std::move(openLink))
    , m_manager(new TProjectManager(&page, catalog, files.catalog, files.userFolder, files.homeFolder, shelf))
    , m_fetcher(new TutorialFetcher(files.tutorials, this))
{
    pnl_recent = new QWidget(&page);
    pnl_recent->setObjectName(QStringLiteral("pnl_recent"));
    pnl_recent->setFixedWidth(LinkCaptionWidth + 20);
    pnl_tutorials = new QWidget(&page);
    pnl_tutorials->setObjectName(QStringLiteral("pnl_tutorials"));
    pnl_tutorials->setFixedWidth(LinkCaptionWidth + 20);
    lb_loading = new QLabel(QStringLiteral("Loading..."), &page);
    lb_loading->setObjectName(QStringLiteral("lb_loading"));
    lb_loading->hide();
    rbt_refresh_tutor = new QPushButton(QStringLiteral("Refresh"), &page);
    rbt_refresh_tutor->setObjectName(QStringLiteral("rbt_refresh_tutor"));
    rbt_refresh_tutor->setFixedWidth(220);
    rbt_num = new QPushButton(&page);
    rbt_num->setObjectName(QStringLiteral("rbt_num"));
    rbt_num->setFixedWidth(220);
    rbt_num->hide();
    connect(rbt_num, &QPushButton::clicked, this, [this] { ShowUpdateForm(); });

    // The recent list under its picture, the tutorials under theirs; the column ends with a stretch.
    auto indexOf = [&leftColumn](const char* name) {
        // Gives the position just after the named widget: found at 2, the answer is 3. Layout
        // items that hold no widget are skipped, and an unknown name gives the end of the column.
        for (int i = 0; i < leftColumn.count(); ++i) {
            if (QWidget* w = leftColumn.itemAt(i)->widget(); w && w->objectName() == QLatin1String(name))
                return i + 1;
        }
        return leftColumn.count();
    };
    leftColumn.insertWidget(indexOf("img_recent"), pnl_recent);
    // Looked up only after the recent panel is in, since that insertion can move the tutorial
    // picture down. Counting up keeps the order of the list: starting at 4, the widgets land at 4,
    // 5, 6 and 7.
    int at = indexOf("img_tutorials");
    for (QWidget* w : std::initializer_list<QWidget*> { pnl_tutorials, lb_loading, rbt_refresh_tutor, rbt_num })
        leftColumn.insertWidget(at++, w);
    // The manager takes the place of the row's stretch.
    if (row.count() > 0 && row.itemAt(row.count() - 1)->spacerItem())
        delete row.takeAt(row.count() - 1);
    row.addWidget(m_manager, 1);

    connect(rbt_refresh_tutor, &QPushButton::clicked, this, &TWelcomePage::RefreshTutorials);
    connect(m_fetcher, &TutorialFetcher::started, lb_loading, &QWidget::show);
    // The stored flag is not looked at: after a failure the file still holds the former links, and
    // the buttons are built from those.
    connect(m_fetcher, &TutorialFetcher::finished, this, [this] {
        lb_loading->hide();
        showTutorials();
    });
    BuildRecentButtons();
    showTutorials();
}

// Defined here because the header only declares UpdateNotice, and unique_ptr needs the complete
// type to delete it.
TWelcomePage::~TWelcomePage() = default;

void TWelcomePage::StartUpdateCheck(const QString& address, const QString& localFile, const QString& downloadFile)
{
    // Ends an earlier check, waiting for its download, before the new one starts. Assignment alone
    // would destroy the old notice last, and its destructor could then remove the new check's file
    // if both use the same name.
    m_update.reset();
    m_update = std::make_unique<UpdateNotice>(
        address, localFile, downloadFile, [this](bool newer, int count) { ShowUpdateCount(newer, count); });
}

int TWelcomePage::ShowUpdateForm() { return app::ShowUpdateForm(m_page.window(), m_files.updateList); }

int TWelcomePage::BuildRecentButtons()
{
    return BuildButtonList(m_files.recentProjects, *pnl_recent, RecentButtons, [this](const QString& path) {
        if (m_openRecent)
            m_openRecent(path);
    });
}

void TWelcomePage::RefreshTutorials()
{
    // No signal is emitted in this case, so the loading label stays hidden.
    if (m_files.tutorialPage.isEmpty())
        return;
    m_fetcher->fetch(m_files.tutorialPage);
}

void TWelcomePage::showTutorials()
{
    const int count = BuildButtonList(m_files.tutorials, *pnl_tutorials, TutorialButtons, [this](const QString& link) {
        // A stored list is a file anyone can edit: only web links are opened.
        if (isWebLink(link) && m_openLink)
            m_openLink(link);
    });
    emit tutorialsShown(count);
}

void TWelcomePage::ShowUpdateCount(bool newer, int count)
{
    rbt_num->setText(QString::number(count));
    // A newer list shows the button even with a count of 0, and a count of 3 shows it even when
    // the list is not newer; only false with 0 hides it.
    rbt_num->setVisible(newer || count > 0);
}

} // namespace app
