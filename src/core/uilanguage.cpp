#include "core/uilanguage.h"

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
    if (!document.setContent(&file, &message, &line))
        fail(QStringLiteral("%1 is not well-formed XML (line %2: %3)").arg(path).arg(line).arg(message));
    return document;
}

// The first element of a name wins, as in a lookup by name in the document.
QHash<QString, QString> textsOf(const QDomElement& section)
{
    QHash<QString, QString> texts;
    for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!texts.contains(e.tagName()))
            texts.insert(e.tagName(), e.text());
    }
    return texts;
}

} // namespace

QString TUILanguage::GetLanguageFile(const QString& indexPath)
{
    m_indexPath = indexPath;
    const QDomElement root = readDocument(indexPath).documentElement();
    m_defaultId = root.attribute(QStringLiteral("default"));
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.hasAttribute(QStringLiteral("id")) && e.attribute(QStringLiteral("id")) == m_defaultId) {
            QString relative = e.text().trimmed();
            relative.replace(u'\\', u'/');
            if (relative.isEmpty())
                return QString();
            return QFileInfo(indexPath).absolutePath() + u'/' + relative;
        }
    }
    return QString();
}

void TUILanguage::LoadFromIndex(const QString& indexPath)
{
    const QString languageFile = GetLanguageFile(indexPath);
    if (languageFile.isEmpty())
        fail(QStringLiteral("no language file for the id \"%1\" in %2").arg(m_defaultId, indexPath));
    m_document = readDocument(languageFile);
    m_languageFile = languageFile;
    const QDomElement root = m_document.documentElement();
    m_language = root.tagName() == QLatin1String("Language") ? root : QDomElement();
    m_forms = m_language.firstChildElement(QStringLiteral("Forms"));
    m_constantsSection = m_language.firstChildElement(QStringLiteral("Constants"));
    m_menusSection = m_language.firstChildElement(QStringLiteral("Menus"));
    m_images = m_language.firstChildElement(QStringLiteral("Images"));
    m_constants = textsOf(m_constantsSection);
    m_menus = textsOf(m_menusSection);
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
    if (delimiter.isEmpty())
        return { text };
    QStringList pieces = text.split(delimiter);
    const QString last = pieces.takeLast();
    pieces.removeAll(QString());
    pieces.append(last);
    return pieces;
}

} // namespace core
