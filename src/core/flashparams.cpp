/*
 * Writes and reads the XML of external-interface calls. The merger appends each argument to one
 * string of ready markup, which GetXml wraps in the invoke element. The parser does its whole work
 * in the constructor and fills its members only after the request has been read to its end, so its
 * getters show either a complete request or nothing.
 */
#include "core/flashparams.h"

#include "core/orllog.h"

#include <QXmlStreamReader>

namespace core {

namespace {

// Text content escapes & < >; an attribute value also escapes the quote.
QString escaped(const QString& text, bool attribute = false)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// An empty text gives the short form: "" becomes <string/>, while "a<b" becomes
// <string>a&lt;b</string>.
QString element(const char* name, const QString& text)
{
    const QLatin1String tag(name);
    if (text.isEmpty())
        return u'<' + tag + QLatin1String("/>");
    return u'<' + tag + u'>' + escaped(text) + QLatin1String("</") + tag + u'>';
}

} // namespace

TFlashParamMerger::TFlashParamMerger(const QString& functionName)
    : m_name(functionName)
{
    if (m_name.isEmpty())
        WriteLog(QStringLiteral("No support space name function."));
}

void TFlashParamMerger::AddString(const QString& text) { m_arguments += element("string", text); }
void TFlashParamMerger::AddNumber(const QString& formatted) { m_arguments += element("number", formatted); }
void TFlashParamMerger::AddBoolean(bool value)
{
    // The value is the tag itself, which the parser skips: "a", true, "b" read back as two
    // arguments, "a" and "b".
    m_arguments += value ? QLatin1String("<true/>") : QLatin1String("<false/>");
}

// Leaves the collected arguments in place, so it can be called again after more are added.
QString TFlashParamMerger::GetXml() const
{
    if (m_name.isEmpty())
        return {};
    const QString arguments = m_arguments.isEmpty()
        ? QStringLiteral("<arguments/>")
        : QStringLiteral("<arguments>") + m_arguments + QStringLiteral("</arguments>");
    return QStringLiteral("<invoke name=\"") + escaped(m_name, true) + QStringLiteral("\" returntype=\"xml\">")
        + arguments + QStringLiteral("</invoke>");
}

TFlashParamParser::TFlashParamParser(const QString& request)
{
    QXmlStreamReader xml(request);
    QString name;
    QStringList arguments;
    bool sawInvoke = false, sawArguments = false, inArguments = false;
    // Number of open elements: invoke is at 1, arguments at 2, the values at 3.
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 1) {
                if (xml.name() != QLatin1String("invoke"))
                    return;
                sawInvoke = true;
                name = xml.attributes().value(QLatin1String("name")).toString();
            } else if (depth == 2 && xml.name() == QLatin1String("arguments")) {
                sawArguments = inArguments = true;
            } else if (depth == 3 && inArguments
                && (xml.name() == QLatin1String("string") || xml.name() == QLatin1String("number"))) {
                // readElementText fails on nested elements; such a value is not a text value.
                const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
                // readElementText has already consumed the end tag, so the branch for end elements
                // will not count it.
                --depth;
                arguments << text;
            }
        } else if (xml.isEndElement()) {
            // Tested before the decrement, so 2 means that a direct child of invoke is closing.
            if (depth == 2)
                inArguments = false;
            --depth;
        }
    }
    // A truncated request also ends in hasError; the values gathered until then are dropped.
    if (xml.hasError() || !sawInvoke || !sawArguments)
        return;
    m_name = name;
    m_arguments = arguments;
}

} // namespace core
