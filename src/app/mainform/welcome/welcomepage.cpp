#include "app/mainform/welcome/welcomepage.h"

#include "app/mainform/welcome/linkbuttons.h"
#include "app/mainform/welcome/tutorialfetch.h"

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
    : QObject(&page)
    , m_files(files)
    , m_openRecent(std::move(openRecent))
    , m_openLink(std::move(openLink))
    , m_manager(new TProjectManager(&page, catalog, files.catalog, files.userFolder, files.homeFolder, shelf))
    , m_fetcher(new TutorialFetcher(files.tutorials, this))
{
    pnl_recent = new QWidget(&page);
    pnl_recent->setObjectName(QStringLiteral("pnl_recent"));
    pnl_recent->setFixedWidth(LinkCaptionWidth + 24);
    pnl_tutorials = new QWidget(&page);
    pnl_tutorials->setObjectName(QStringLiteral("pnl_tutorials"));
    pnl_tutorials->setFixedWidth(LinkCaptionWidth + 24);
    lb_loading = new QLabel(QStringLiteral("Loading..."), &page);
    lb_loading->setObjectName(QStringLiteral("lb_loading"));
    lb_loading->hide();
    rbt_refresh_tutor = new QPushButton(QStringLiteral("Refresh"), &page);
    rbt_refresh_tutor->setObjectName(QStringLiteral("rbt_refresh_tutor"));
    rbt_num = new QPushButton(&page);
    rbt_num->setObjectName(QStringLiteral("rbt_num"));
    rbt_num->hide();

    // The recent list under its picture, the tutorials under theirs; the column ends with a stretch.
    const int end = leftColumn.count() > 0 ? leftColumn.count() - 1 : 0;
    int at = qMin(end, 5); // after the picture of the recent list
    leftColumn.insertWidget(at++, pnl_recent);
    leftColumn.insertWidget(++at, pnl_tutorials);
    leftColumn.insertWidget(++at, lb_loading);
    leftColumn.insertWidget(++at, rbt_refresh_tutor);
    leftColumn.insertWidget(++at, rbt_num);
    // The manager takes the place of the row's stretch.
    if (row.count() > 0 && row.itemAt(row.count() - 1)->spacerItem())
        delete row.takeAt(row.count() - 1);
    row.addWidget(m_manager, 1);

    connect(rbt_refresh_tutor, &QPushButton::clicked, this, &TWelcomePage::RefreshTutorials);
    connect(m_fetcher, &TutorialFetcher::started, lb_loading, &QWidget::show);
    connect(m_fetcher, &TutorialFetcher::finished, this, [this] {
        lb_loading->hide();
        showTutorials();
    });
    BuildRecentButtons();
    showTutorials();
}

int TWelcomePage::BuildRecentButtons()
{
    return BuildButtonList(m_files.recentProjects, *pnl_recent, RecentButtons, [this](const QString& path) {
        if (m_openRecent)
            m_openRecent(path);
    });
}

void TWelcomePage::RefreshTutorials()
{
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
    rbt_num->setVisible(newer || count > 0);
}

} // namespace app
