/*
 * Rewrites the outline found in pdftohtml's XML as the XML of a contents file. The block is cut
 * out by a byte search, readOutline turns it into a tree of Entry values, and writeEntries writes
 * that tree with one nested element per entry. Writing begins only after the whole block has
 * parsed, so a damaged outline gives an empty result and not a partial one.
 */
#include "import/pdfoutline.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace import {

namespace {

struct Entry {
    int page = 0;
    QString title;
    // A vector may hold the type still being defined since C++17; not every container may.
    std::vector<Entry> children;
};

// Reads up to the end of the current <outline>.
std::vector<Entry> readOutline(QXmlStreamReader& reader)
{
    std::vector<Entry> entries;
    // The loop ends at the closing tag of the current element, so each recursive call consumes
    // just its own <outline>.
    while (reader.readNextStartElement()) {
        if (reader.name() == u"item") {
            Entry entry;
            // A missing or unreadable page number becomes 0.
            entry.page = reader.attributes().value(QStringLiteral("page")).toInt();
            // Titles can contain markup; without IncludeChildElements a nested tag would be a
            // parse error.
            entry.title = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            entries.push_back(std::move(entry));
        } else if (reader.name() == u"outline") {
            std::vector<Entry> children = readOutline(reader);
            // The entries belong to the item just before: A, outline(B, C), D gives A with
            // children B and C, then D. With no item before it, a sub-outline's entries move up to
            // this level.
            auto& target = entries.empty() ? entries : entries.back().children;
            for (Entry& child : children)
                target.push_back(std::move(child));
        } else {
            reader.skipCurrentElement();
        }
    }
    return entries;
}

void writeEntries(QXmlStreamWriter& writer, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries) {
        writer.writeStartElement(QStringLiteral("content"));
        writer.writeAttribute(QStringLiteral("page"), QString::number(entry.page));
        writer.writeAttribute(QStringLiteral("title"), entry.title);
        writeEntries(writer, entry.children);
        writer.writeEndElement();
    }
}

} // namespace

QByteArray PdfOutlineToContentsXml(const QByteArray& pdftohtmlXml, const QString& version)
{
    // Only the outline block is read: the page texts around it are not ours to trust.
    const qsizetype begin = pdftohtmlXml.indexOf("<outline>");
    // Outlines nest, so the last closing tag is the one that ends the outer block.
    const qsizetype end = pdftohtmlXml.lastIndexOf("</outline>");
    if (begin < 0 || end < begin)
        return {};
    QXmlStreamReader reader(pdftohtmlXml.mid(begin, end + qsizetype(sizeof("</outline>")) - 1 - begin));
    if (!reader.readNextStartElement())
        return {};
    const std::vector<Entry> entries = readOutline(reader);
    // A parse error ends the loops in readOutline just as a closing tag does, so it shows only
    // here.
    if (reader.hasError() || entries.empty())
        return {};

    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("contents"));
    writer.writeAttribute(QStringLiteral("version"), version);
    writer.writeAttribute(QStringLiteral("page"), QStringLiteral("0"));
    writer.writeAttribute(QStringLiteral("title"), QString());
    writeEntries(writer, entries);
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

} // namespace import
