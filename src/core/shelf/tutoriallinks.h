#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace core {

// One link of the tutorial page: the text shown and the address opened.
struct TutorialLink {
    QString title;
    QString href;
    bool operator==(const TutorialLink&) const = default;
};

// The anchors of a web page in document order, read leniently: the title attribute, else the link's text
// (tags dropped, entities decoded, blanks folded); addresses resolved against the page's. Only http and https
// links are kept, since a stored link is later handed to the desktop to open.
QList<TutorialLink> ReadTutorialLinks(const QByteArray& html, const QUrl& pageUrl);

// Writes the links as tutorail.xml, through a temporary file. With no links the old file stays (an empty or
// changed page must not wipe what the welcome page shows offline); false then, and on a write failure.
bool StoreTutorialLinks(const QList<TutorialLink>& links, const QString& file);

} // namespace core
