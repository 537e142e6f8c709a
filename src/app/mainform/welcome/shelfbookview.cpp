/*
 * Stacks a bar, with a Back button and a read-only path line, above a movie viewer. ShowBook sets
 * the line and the viewer together and Clear empties both, so the path shown belongs to the movie
 * that was set. A Back click is only passed on as backClicked: closing the book or hiding the view
 * is left to the receiver.
 */
#include "app/mainform/welcome/shelfbookview.h"

#include "platform/ui/shockwaveflashex.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TShelfBookView::TShelfBookView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnl_book_view"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnl_url_back = new QWidget(this);
    pnl_url_back->setObjectName(QStringLiteral("pnl_url_back"));
    auto* bar = new QHBoxLayout(pnl_url_back);
    bar->setContentsMargins(0, 0, 0, 0);
    rbt_back = new QPushButton(QStringLiteral("Back"), pnl_url_back);
    rbt_back->setObjectName(QStringLiteral("rbt_back"));
    rdt_view = new QLineEdit(pnl_url_back);
    rdt_view->setObjectName(QStringLiteral("rdt_view"));
    rdt_view->setReadOnly(true);
    bar->addWidget(rbt_back);
    bar->addWidget(rdt_view, 1);
    layout->addWidget(pnl_url_back);
    swf_view = new platform::ui::TShockwaveFlashEx(this);
    swf_view->setObjectName(QStringLiteral("swf_view"));
    swf_view->SetMenu(true);
    layout->addWidget(swf_view, 1);
    connect(rbt_back, &QPushButton::clicked, this, &TShelfBookView::backClicked);
}

void TShelfBookView::ShowBook(const QString& movie, const QString& shown)
{
    rdt_view->setText(shown);
    swf_view->SetMovie(movie);
}

void TShelfBookView::Clear()
{
    rdt_view->clear();
    // Clearing the path line alone would leave the last movie set in the viewer.
    swf_view->SetMovie(platform::ui::TShockwaveFlashEx::NoMovie());
}

QString TShelfBookView::shownPath() const { return rdt_view->text(); }

} // namespace app
