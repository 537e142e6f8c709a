/*
 * Produces PDF test files in three ways: assembling the bytes by hand, painting through
 * QPdfWriter, and having Ghostscript put passwords on a finished file. In the hand-built way,
 * object bodies collect in one PdfObjects under ids that can be handed out early, so objects can
 * refer to each other in both directions. Pages are added before the outline, whose items link to
 * page ids, and the catalog body is set last. Only then are the bytes laid out, in a single pass
 * that notes each object's offset.
 */
#include "support/testpdf.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

namespace importtest {

namespace {

class PdfObjects {
public:
    // The id is the list's size after the append, so ids start at 1; object 0 belongs to the
    // cross-reference table's free entry. A reserved id needs a set() before file(), or its object
    // is written with an empty body.
    int reserve()
    {
        m_bodies.emplace_back();
        return int(m_bodies.size());
    }
    void set(int id, const QByteArray& body) { m_bodies[id - 1] = body; }
    int add(const QByteArray& body)
    {
        const int id = reserve();
        set(id, body);
        return id;
    }
    QByteArray file(int root) const
    {
        QByteArray out("%PDF-1.4\n");
        std::vector<qsizetype> offsets;
        for (size_t i = 0; i < m_bodies.size(); ++i) {
            // Taken before the object is appended, so it points at the object's own number. The
            // header is 9 bytes long, which puts object 1 at offset 9, written as 0000000009.
            offsets.push_back(out.size());
            out += QByteArray::number(qsizetype(i + 1)) + " 0 obj\n" + m_bodies[i] + "\nendobj\n";
        }
        const qsizetype xref = out.size();
        // The count includes the free entry 0: three objects give "0 4". Every entry must be
        // exactly 20 bytes, hence the zero padding and the space before the line end.
        out += "xref\n0 " + QByteArray::number(qsizetype(m_bodies.size() + 1)) + "\n0000000000 65535 f \n";
        for (qsizetype offset : offsets)
            out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_bodies.size() + 1)) + " /Root "
            + QByteArray::number(root) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }

private:
    std::vector<QByteArray> m_bodies;
};

QByteArray ref(int id) { return QByteArray::number(id) + " 0 R"; }

// Writes the items under `parent`; returns the ids of the first and last item and the count of all.
void addOutline(PdfObjects& pdf, const std::vector<TestOutlineItem>& items, int parent, const std::vector<int>& pageIds,
    int& first, int& last, int& count)
{
    // All siblings get their ids before a body is written, because /Next names an item that comes
    // later.
    std::vector<int> ids;
    for (size_t i = 0; i < items.size(); ++i)
        ids.push_back(pdf.reserve());
    count = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const TestOutlineItem& item = items[i];
        QByteArray body = "<< /Title (" + item.title.toLatin1() + ") /Parent " + ref(parent);
        if (i > 0)
            body += " /Prev " + ref(ids[i - 1]);
        if (i + 1 < items.size())
            body += " /Next " + ref(ids[i + 1]);
        // Pages count from 1; at() throws for a page the document does not have.
        body += " /Dest [" + ref(pageIds.at(item.page - 1)) + " /Fit]";
        if (!item.children.empty()) {
            int childFirst = 0, childLast = 0, childCount = 0;
            addOutline(pdf, item.children, ids[i], pageIds, childFirst, childLast, childCount);
            body += " /First " + ref(childFirst) + " /Last " + ref(childLast) + " /Count "
                + QByteArray::number(childCount);
            // The count covers all levels below: an item with two childless children adds 2 here
            // and 1 for itself, making 3.
            count += childCount;
        }
        pdf.set(ids[i], body + " >>");
        ++count;
    }
    first = ids.empty() ? 0 : ids.front();
    last = ids.empty() ? 0 : ids.back();
}

} // namespace

QByteArray BuildPdf(const std::vector<TestPage>& pages, const std::vector<TestOutlineItem>& outline)
{
    PdfObjects pdf;
    const int catalog = pdf.reserve();
    const int pagesId = pdf.reserve();
    const int font = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    std::vector<int> pageIds;
    for (const TestPage& page : pages) {
        // PDF measures from the bottom left, so a height of 792 puts the baseline at 720, 72
        // points below the top edge.
        QByteArray content
            = "BT /F1 24 Tf 72 " + QByteArray::number(page.height - 72) + " Td (" + page.text.toLatin1() + ") Tj ET";
        if (page.markBottomLeft)
            content += "\n0 0 0 rg 0 0 100 100 re f";
        // /Length covers the content alone, without the line break before endstream.
        const int stream
            = pdf.add("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
        pageIds.push_back(
            pdf.add("<< /Type /Page /Parent " + ref(pagesId) + " /MediaBox [0 0 " + QByteArray::number(page.width) + " "
                + QByteArray::number(page.height) + "] /Rotate " + QByteArray::number(page.rotate)
                + " /Resources << /Font << /F1 " + ref(font) + " >> >> /Contents " + ref(stream) + " >>"));
    }
    QByteArray kids;
    for (int id : pageIds)
        kids += ref(id) + " ";
    pdf.set(
        pagesId, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qsizetype(pages.size())) + " >>");
    QByteArray catalogBody = "<< /Type /Catalog /Pages " + ref(pagesId);
    if (!outline.empty()) {
        // Reserved before the items are written, since the top-level ones name it as their parent.
        const int root = pdf.reserve();
        int first = 0, last = 0, count = 0;
        addOutline(pdf, outline, root, pageIds, first, last, count);
        pdf.set(root,
            "<< /Type /Outlines /First " + ref(first) + " /Last " + ref(last) + " /Count " + QByteArray::number(count)
                + " >>");
        catalogBody += " /Outlines " + ref(root);
    }
    pdf.set(catalog, catalogBody + " >>");
    return pdf.file(catalog);
}

QString WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

bool WriteUnicodePdf(const QString& path, const QStringList& pageTexts)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    // At 72 dots per inch one painter unit is one point.
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 18));
    for (qsizetype i = 0; i < pageTexts.size(); ++i) {
        // The writer starts with a page already open, so three texts need two new pages.
        if (i > 0)
            writer.newPage();
        painter.drawText(QPointF(40, 80), pageTexts.at(i));
    }
    return painter.end();
}

bool EncryptPdf(const QString& source, const QString& target, const QString& userPassword)
{
    QProcess gs;
    gs.start(QStringLiteral("gs"),
        { QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dSAFER"),
            QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-sOwnerPassword=owner-secret"),
            QStringLiteral("-sUserPassword=") + userPassword, QStringLiteral("-sOutputFile=") + target, source });
    // False also when Ghostscript cannot be started or takes over 60 seconds; the exit code means
    // something only after a normal exit.
    return gs.waitForFinished(60000) && gs.exitStatus() == QProcess::NormalExit && gs.exitCode() == 0;
}

} // namespace importtest
