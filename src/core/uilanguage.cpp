/*
 * Loads the interface texts from XML: an index file names the language file, whose constants and
 * menu texts are copied into hash maps while the forms stay a DOM element. LoadFromIndex drives
 * this and has to run before the lookups have anything to give. The free lookup functions go
 * through the global pointer and answer an empty string while it is null. Separately,
 * DropUnreadableInstructions walks a caller's DOM and removes the processing instructions that
 * would not parse again.
 */
#include "core/uilanguage.h"

#include "core/textutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace core {

std::unique_ptr<TUILanguage> GlobalUILanguage;

namespace {

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toLocal8Bit().toStdString()); }

QDomDocument readDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + path);
    QDomDocument document;
    QString message;
    int line = 0;
    if (!document.setContent(file.readAll(), &message, &line))
        fail(QStringLiteral("%1 is not well-formed XML (line %2: %3)").arg(path).arg(line).arg(message));
    return document;
}

// The first element of a name wins, as in a lookup by name in the document.
QHash<QString, QString> textsOf(const QDomElement& section)
{
    QHash<QString, QString> texts;
    // Only direct children count as entries; text() joins the text of everything nested in one, so
    // inner markup is flattened.
    for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!texts.contains(e.tagName()))
            texts.insert(e.tagName(), e.text());
    }
    return texts;
}

// Whether the instruction reads back as written: one of a plain ASCII name and printable ASCII data always
// does; others are tried.
bool readsBack(const QDomProcessingInstruction& pi)
{
    const QString target = pi.target();
    // An empty target, or one that begins with "xml" in any case, is not settled here and goes to
    // the trial parse.
    bool plain = !target.isEmpty() && !target.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
    for (qsizetype i = 0; plain && i < target.size(); ++i) {
        const char16_t c = target[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        // An XML name may not begin with a digit, hyphen or dot, hence the test on i: "a-1" is
        // plain, "1a" goes to the trial parse.
        plain = letter || (i > 0 && ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.'));
    }
    const QString data = pi.data();
    for (qsizetype i = 0; plain && i < data.size(); ++i) {
        const char16_t c = data[i].unicode();
        plain = (c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && c <= 0x7e;
    }
    if (plain)
        return true;
    // The trial adds a minimal root element, because a document without one would fail for that
    // reason alone.
    QDomDocument probe;
    return probe.setContent(QStringLiteral("<?") + target + u' ' + data + QStringLiteral("?><a/>"));
}

} // namespace

QString TUILanguage::GetLanguageFile(const QString& indexPath)
{
    const QDomElement root = readDocument(indexPath).documentElement();
    // Set before the search, so that LoadFromIndex can name the id in its error when nothing
    // matches.
    m_defaultId = root.attribute(QStringLiteral("default"));
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // attribute() gives an empty string for a missing attribute, so without hasAttribute an
        // index with no default would match the first entry that has no id.
        if (e.hasAttribute(QStringLiteral("id")) && e.attribute(QStringLiteral("id")) == m_defaultId) {
            QString relative = e.text().trimmed();
            // Done before the folder test, so that ".." segments written with backslashes are seen
            // there too.
            relative.replace(u'\\', u'/');
            if (relative.isEmpty())
                return QString();
            // The language file lies beside the index or below it: "../" could name a device to read for ever.
            const QString folder = QDir::cleanPath(QFileInfo(indexPath).absolutePath()) + u'/';
            // The slash that ends folder matters to the prefix test: with "/app/lang/", the entry
            // "../lang2/en.xml" cleans to "/app/lang2/en.xml" and is refused, though it begins
            // with "/app/lang".
            const QString file = folder + relative;
            return QDir::cleanPath(file).startsWith(folder) ? file : QString();
        }
    }
    return QString();
}

void TUILanguage::LoadFromIndex(const QString& indexPath)
{
    const QString languageFile = GetLanguageFile(indexPath);
    if (languageFile.isEmpty())
        fail(QStringLiteral("no language file for the id \"%1\" in %2").arg(m_defaultId, indexPath));
    // Kept as a member because m_forms is a handle into this tree, not a copy of it.
    m_document = readDocument(languageFile);
    const QDomElement root = m_document.documentElement();
    // With any other root the element is null, and so are the sections looked up in it: the maps
    // come out empty and nothing is thrown.
    const QDomElement language = root.tagName() == QLatin1String("Language") ? root : QDomElement();
    m_forms = language.firstChildElement(QStringLiteral("Forms"));
    m_constants = textsOf(language.firstChildElement(QStringLiteral("Constants")));
    m_menus = textsOf(language.firstChildElement(QStringLiteral("Menus")));
}

QDomElement TUILanguage::FormElement(const QString& formClassName) const
{
    if (m_forms.isNull() || formClassName.isEmpty())
        return QDomElement();
    return m_forms.firstChildElement(formClassName);
}

QString GetLangConstant(const QString& key)
{
    return GlobalUILanguage ? GlobalUILanguage->GetConstant(key) : QString();
}

QString GetLangMenu(const QString& key) { return GlobalUILanguage ? GlobalUILanguage->GetMenuText(key) : QString(); }

QStringList SplitLangString(const QString& text, const QString& delimiter)
{
    // An empty delimiter never reaches SplitString; the whole text comes back as one piece, even
    // when it is empty.
    return delimiter.isEmpty() ? QStringList { text } : SplitString(text, delimiter);
}

void DropUnreadableInstructions(QDomDocument& document)
{
    // Removal waits until the walk is over, since a node taken out of the tree loses the sibling
    // link the loop follows.
    QList<QDomNode> dropped;
    // A list used as a stack replaces recursion, so deep nesting does not use up the call stack.
    QList<QDomNode> parents { document };
    while (!parents.isEmpty()) {
        const QDomNode parent = parents.takeLast();
        for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isElement())
                parents << n;
            // Qt's DOM shows the XML declaration as an instruction named "xml" directly under the
            // document; it is kept untested.
            if (!n.isProcessingInstruction() || (parent.isDocument() && n.nodeName() == QLatin1String("xml")))
                continue;
            if (!readsBack(n.toProcessingInstruction()))
                dropped << n;
        }
    }
    for (QDomNode& n : dropped)
        n.parentNode().removeChild(n);
}

} // namespace core
