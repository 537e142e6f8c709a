#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace core {

// Where the model writer puts elements: the open element takes attributes until its first content, and
// an attribute of a name it already has replaces that one in place.
class XmlOutput {
public:
    virtual ~XmlOutput() = default;
    virtual void startElement(const QString& name) = 0;
    virtual void attribute(const QString& name, const QString& value) = 0;
    virtual void characters(const QString& text) = 0;
    virtual void cdata(const QString& text) = 0;
    virtual void endElement() = 0;
};

// Writes XML as UTF-8 straight into a byte buffer, byte for byte as QXmlStreamWriter does (auto-formatting
// with an indent of 2 when indented), at a fraction of its cost. Characters that XML 1.0 forbids are dropped
// so that the text always parses again.
class XmlWriter : public XmlOutput {
public:
    explicit XmlWriter(bool indented);

    void startDocument();
    void startElement(const QString& name) override;
    void attribute(const QString& name, const QString& value) override;
    void characters(const QString& text) override;
    void cdata(const QString& text) override;
    void endElement() override;
    // Closes what is open and ends with a line feed.
    void endDocument();

    QByteArray take() { return std::move(m_out); }

private:
    void flushAttributes();
    void finishStartElement(bool contents, bool& hadSomethingWritten);
    void indent(int level);
    void writeRaw(QStringView text);
    void writeEscaped(QStringView text, bool inAttribute);
    void writeEscaped(QStringView text, bool escapeWhitespace, bool escape);
    void put(QStringView text, bool escapeWhitespace, bool escape);

    QByteArray m_out;
    std::vector<QString> m_tags;
    std::vector<std::pair<QString, QString>> m_pending; // the open start tag's attributes
    bool m_indented;
    bool m_inStartElement = false;
    bool m_lastWasStartElement = false;
    bool m_wroteSomething = false;
};

} // namespace core
