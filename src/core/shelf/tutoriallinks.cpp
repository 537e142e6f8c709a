/*
 * Turns the bytes of a web page into a list of titled links and stores such a list as an XML file.
 * The page is searched with regular expressions rather than parsed: an anchor match yields its tag
 * and inner HTML, the helpers pull out attributes and decode them, and the result is resolved
 * against the page's address. Anchors without a usable http or https address drop out on the way.
 * Storing is a separate step that reports failure by its result and the log, not by an exception.
 */
#include "core/shelf/tutoriallinks.h"

#include "core/config/textxml.h"
#include "core/orllog.h"

#include <QHash>
#include <QRegularExpression>

namespace core {

namespace {

// The name must stand at the start or after a blank, so asking for "href" does not hit
// "data-href". It goes into the pattern unescaped and so must hold no regex characters.
QString attribute(const QString& tag, const QString& name)
{
    // Quoted with either quote, or bare up to a blank or the tag's end.
    const QRegularExpression pattern(
        QStringLiteral(R"re((?:^|\s)%1\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(tag);
    if (!match.hasMatch())
        return {};
    // Only the group of the quoting style found has a start of 0 or more; the others have -1.
    // Testing the start instead of the text lets href="" count as found but empty.
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedStart(group) >= 0)
            return match.captured(group);
    }
    return {};
}

// Works in one pass over the source, so decoded text is not decoded again: "&amp;lt;" becomes
// "&lt;", not "<". Unknown names stay as written.
QString decodeEntities(const QString& text)
{
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    static const QHash<QString, QString> named {
        { QStringLiteral("amp"), QStringLiteral("&") },
        { QStringLiteral("lt"), QStringLiteral("<") },
        { QStringLiteral("gt"), QStringLiteral(">") },
        { QStringLiteral("quot"), QStringLiteral("\"") },
        { QStringLiteral("apos"), QStringLiteral("'") },
        { QStringLiteral("nbsp"), QStringLiteral(" ") },
    };
    QString out;
    qsizetype done = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        QString replacement = match.captured(0);
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
            const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // Zero, surrogates and values above the Unicode range are not characters; such a
            // reference keeps its literal text.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        } else if (named.contains(name.toLower())) {
            replacement = named.value(name.toLower());
        }
        out += text.mid(done, match.capturedStart() - done) + replacement;
        done = match.capturedEnd();
    }
    return out + text.mid(done);
}

// The text of a piece of HTML: tags dropped, entities decoded, blanks folded.
QString plainText(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    // A blank replaces the tag so that "one<br>two" does not run together. Tags go before entities
    // are decoded, else a decoded "&lt;b&gt;" would be dropped as a tag.
    text.replace(tag, QStringLiteral(" "));
    return decodeEntities(text).simplified();
}

} // namespace

QList<TutorialLink> ReadTutorialLinks(const QByteArray& html, const QUrl& pageUrl)
{
    const QString text = QString::fromUtf8(html);
    // The blank required after "<a" keeps out tags such as <abbr>, and the lazy middle part stops
    // at the first closing tag.
    static const QRegularExpression anchor(QStringLiteral(R"(<a(\s[^>]*)?>(.*?)</a\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<TutorialLink> links;
    auto it = anchor.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString tag = match.captured(1);
        const QString href = decodeEntities(attribute(tag, QStringLiteral("href"))).trimmed();
        if (href.isEmpty())
            continue;
        // The scheme is checked after resolving, because a relative address gets its scheme from
        // the page.
        const QUrl url = pageUrl.resolved(QUrl(href.trimmed()));
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            continue;
        QString title = decodeEntities(attribute(tag, QStringLiteral("title"))).simplified();
        if (title.isEmpty())
            title = plainText(match.captured(2));
        // An anchor around a picture alone has no text, so the address serves as title.
        if (title.isEmpty())
            title = url.toString();
        links << TutorialLink { title, url.toString(QUrl::FullyEncoded) };
    }
    return links;
}

bool StoreTutorialLinks(const QList<TutorialLink>& links, const QString& file)
{
    if (links.isEmpty())
        return false;
    TTextXml list;
    for (const TutorialLink& link : links) {
        TTextXmlItem* item = list.AddItem();
        item->Text = link.title;
        item->Path = link.href;
    }
    try {
        list.SaveToFile(file); // through a temporary file
    } catch (const std::exception& error) {
        WriteLog(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

} // namespace core
