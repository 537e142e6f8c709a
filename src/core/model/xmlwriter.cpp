/*
 * Turns a sequence of start, attribute, text, CDATA and end calls into UTF-8 in one growing
 * buffer. A start tag stays open, with its attributes held back, until content or an end call
 * arrives, which is how an empty element gets its short form. A flag recording whether text came
 * just before decides where indentation may go. Text passes through writeEscaped, which drops
 * forbidden characters, and then put, which encodes in place.
 */
#include "core/model/xmlwriter.h"

#include <QList>

#include <algorithm>

namespace core {

namespace {

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Plain BMP characters outside the surrogate range: the text needs no filtering when all are of this kind.
bool IsPlainXmlUnit(QChar c)
{
    // Both halves of a valid surrogate pair fail this test, so text with characters beyond the BMP
    // takes the slower path through XmlSafe, which keeps them.
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0xD800) || u == 0x9 || u == 0xA || u == 0xD || (u >= 0xE000 && u <= 0xFFFD);
}

QString XmlSafe(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (IsXmlChar(c))
            result.append(QString::fromUcs4(&c, 1));
    }
    return result;
}

// Returns the position after the last byte and writes no terminator. U+20AC, for example, becomes
// E2 82 AC.
char* PutUtf8(char* p, char32_t c)
{
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    } else {
        *p++ = char(0xF0 | (c >> 18));
        *p++ = char(0x80 | ((c >> 12) & 0x3F));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    return p;
}

char* PutLatin1(char* p, const char* text)
{
    while (*text)
        *p++ = *text++;
    return p;
}

// UTF-8 of the text with the escapes of QXmlStreamWriter: markup characters always, tab, line feed and
// carriage return only inside attribute values. `p` has room for 6 bytes a unit.
char* PutEscaped(char* p, QStringView text, bool escapeWhitespace, bool escape)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            if (escape) {
                switch (u) {
                case '<':
                    p = PutLatin1(p, "&lt;");
                    continue;
                case '>':
                    p = PutLatin1(p, "&gt;");
                    continue;
                case '&':
                    p = PutLatin1(p, "&amp;");
                    continue;
                // At six bytes this is the longest replacement, which sets the room needed per
                // unit.
                case '"':
                    p = PutLatin1(p, "&quot;");
                    continue;
                case '\t':
                case '\n':
                case '\r':
                    // A parser turns raw whitespace of these kinds in an attribute value into
                    // spaces; character references survive.
                    if (escapeWhitespace) {
                        p = PutLatin1(p, u == '\t' ? "&#9;" : u == '\n' ? "&#10;" : "&#13;");
                        continue;
                    }
                    break;
                default:
                    break;
                }
            }
            *p++ = char(u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // A pair takes two units but yields one four-byte sequence, so the low half is
            // skipped: D83D DE00 gives F0 9F 98 80.
            p = PutUtf8(p, QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else {
            p = PutUtf8(p, QChar::isSurrogate(u) ? char32_t(QChar::ReplacementCharacter) : char32_t(u));
        }
    }
    return p;
}

} // namespace

XmlWriter::XmlWriter(bool indented)
    : m_indented(indented)
{
}

void XmlWriter::startDocument()
{
    bool had;
    finishStartElement(false, had);
    m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

void XmlWriter::startElement(const QString& name)
{
    bool had;
    finishStartElement(false, had);
    // Indenting right after text would add whitespace to that text. With no text before it, the
    // root also gets a line feed, at level 0.
    if (!had && m_indented)
        indent(int(m_tags.size()));
    m_tags.push_back(name);
    m_out += '<';
    writeRaw(name);
    m_inStartElement = m_lastWasStartElement = true;
}

void XmlWriter::attribute(const QString& name, const QString& value)
{
    // Attributes wait in m_pending because a later call may still replace a value, which is
    // impossible once the bytes are out.
    for (auto& [n, v] : m_pending) {
        if (n == name) {
            v = value;
            return;
        }
    }
    m_pending.emplace_back(name, value);
}

void XmlWriter::flushAttributes()
{
    for (const auto& [name, value] : m_pending) {
        m_out += ' ';
        writeRaw(name);
        m_out += "=\"";
        writeEscaped(value, true);
        m_out += '"';
    }
    m_pending.clear();
}

void XmlWriter::finishStartElement(bool contents, bool& hadSomethingWritten)
{
    // The old flag is read before it is overwritten, and both happen even when no start tag is
    // open, since callers need to know what came directly before.
    hadSomethingWritten = m_wroteSomething;
    m_wroteSomething = contents;
    if (!m_inStartElement)
        return;
    flushAttributes();
    m_out += '>';
    m_inStartElement = false;
}

void XmlWriter::characters(const QString& text)
{
    bool had;
    // Even empty text closes the start tag, so the element ends as <a></a> and not <a/>.
    finishStartElement(true, had);
    writeEscaped(text, false);
}

void XmlWriter::cdata(const QString& text)
{
    bool had;
    finishStartElement(true, had);
    m_out += "<![CDATA[";
    // Filtering must precede the search below, because dropping a forbidden character between "]]"
    // and ">" can create a new terminator.
    const QString safe = std::all_of(text.cbegin(), text.cend(), IsPlainXmlUnit) ? text : XmlSafe(text);
    QStringView rest = safe;
    // A terminator inside the text is split over two sections: a]]>b becomes
    // <![CDATA[a]]]]><![CDATA[>b]]>.
    for (qsizetype at; (at = rest.indexOf(QLatin1String("]]>"))) >= 0; rest = rest.sliced(at + 3)) {
        writeRaw(rest.first(at));
        m_out += "]]]]><![CDATA[>";
    }
    writeRaw(rest);
    m_out += "]]>";
}

void XmlWriter::endElement()
{
    if (m_tags.empty())
        return;
    if (m_inStartElement) {
        flushAttributes();
        m_out += "/>";
        m_lastWasStartElement = m_inStartElement = false;
        m_tags.pop_back();
        return;
    }
    bool had;
    finishStartElement(false, had);
    // The tag is still on the stack here, so its own level is one less than the stack's size.
    if (!had && !m_lastWasStartElement && m_indented)
        indent(int(m_tags.size()) - 1);
    m_lastWasStartElement = false;
    m_out += "</";
    writeRaw(m_tags.back());
    m_out += '>';
    m_tags.pop_back();
}

void XmlWriter::endDocument()
{
    while (!m_tags.empty())
        endElement();
    m_out += '\n';
}

void XmlWriter::indent(int level)
{
    m_out += '\n';
    m_out.append(qsizetype(level) * 2, ' ');
}

// Nothing is escaped or filtered on this path, so names must already be valid XML and CDATA text
// must be prepared by the caller.
void XmlWriter::writeRaw(QStringView text) { writeEscaped(text, false, false); }

void XmlWriter::writeEscaped(QStringView text, bool inAttribute) { writeEscaped(text, inAttribute, true); }

void XmlWriter::writeEscaped(QStringView text, bool escapeWhitespace, bool escape)
{
    if (escape && !std::all_of(text.cbegin(), text.cend(), IsPlainXmlUnit)) {
        const QString safe = XmlSafe(text);
        put(safe, escapeWhitespace, true);
        return;
    }
    put(text, escapeWhitespace, escape);
}

void XmlWriter::put(QStringView text, bool escapeWhitespace, bool escape)
{
    const qsizetype used = m_out.size();
    // Reserves the worst case, then trims: 10 units claim 60 bytes, and plain ASCII keeps 10.
    // Growing at least twofold avoids a reallocation on every small write.
    const qsizetype needed = used + text.size() * 6;
    if (m_out.capacity() < needed)
        m_out.reserve(std::max(needed, m_out.capacity() * 2));
    m_out.resize(needed);
    // The pointer is taken after the resize, which may move the buffer.
    char* const start = m_out.data();
    char* const end = PutEscaped(start + used, text, escapeWhitespace, escape);
    m_out.resize(end - start);
}

} // namespace core
