/*
 * Tests how a file's kind is found and how a set of chosen files becomes one import. FileKindOf
 * looks at the content first and falls back on the extension when the content does not settle it.
 * ClassifyImportFiles leaves out shortcuts and then accepts either a single document or any number
 * of pictures; other combinations are reported as mixed. The tests write real files into a sandbox
 * because the content is read from disk.
 */
#include "import/filekinds.h"

#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace import {
namespace {

using testsupport::TestSandbox;

QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(FileKinds, KindComesFromTheContentThenTheExactExtension)
{
    TestSandbox sandbox;
    // The smallest buffer that holds the EMF signature: it fills bytes 40 to 43 of the header, and
    // the record type 1 stands at the front.
    QByteArray emf(44, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    // Contents holding zero bytes need the explicit length, since QByteArray would otherwise stop
    // at the first zero. The first bytes of a zip archive do not tell an Office document from
    // other archives, so those rows rest on the extension. It has to match as a whole: p and jp
    // are only the beginnings of known extensions and give KindOther.
    const struct {
        const char* name;
        QByteArray content;
        int kind;
    } rows[] = {
        { "book.pdf", importtest::BuildPdf({ {} }), KindPdf },
        { "renamed.png", importtest::BuildPdf({ {} }), KindPdf }, // content wins over the name
        { "junk-first.bin", QByteArray("\r\n%PDF-1.4\n"), KindPdf },
        { "picture.dat", pngBytes(), KindPicture },
        { "photo", QByteArray("\xff\xd8\xff\xe0rest", 8), KindPicture },
        { "anim.x", QByteArray("GIF89a......"), KindPicture },
        { "movie.bin", QByteArray("CWS\x0a....", 8), KindPicture },
        { "drawing.bin", emf, KindPicture },
        { "placeable.bin", QByteArray("\xd7\xcd\xc6\x9a\0\0", 6), KindPicture },
        { "letter.docx", QByteArray("PK\x03\x04", 4), KindOffice },
        { "sheet.XLSX", QByteArray("PK\x03\x04", 4), KindOffice }, // extension case ignored
        { "slides.ppt", QByteArray("\xd0\xcf\x11\xe0", 4), KindOffice },
        { "text-named.pdf", QByteArray("just some text"), KindPdf }, // left to the reader to refuse
        { "x.p", QByteArray("text"), KindOther }, // no substring matches
        { "x.jp", QByteArray("text"), KindOther },
        { "noextension", QByteArray("text"), KindOther },
        { "notes.txt", QByteArray("text"), KindOther },
        { "shortcut.lnk", QByteArray("L\0\0\0", 4), KindOther },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FileKindOf(sandbox.writeFile(QLatin1String(row.name), row.content)), row.kind);
    }
    EXPECT_EQ(FileKindOf(sandbox.root() + QStringLiteral("missing.gif")), KindPicture) << "by name when unreadable";
}

TEST(FileKinds, ChoicesAreOneDocumentOrOnlyPictures)
{
    TestSandbox sandbox;
    const QString pdf = sandbox.writeFile(QStringLiteral("a.pdf"), importtest::BuildPdf({ {} }));
    const QString png = sandbox.writeFile(QStringLiteral("b.png"), pngBytes());
    const QString gif = sandbox.writeFile(QStringLiteral("c.gif"), QByteArray("GIF89a......"));
    const QString swf = sandbox.writeFile(QStringLiteral("d.swf"), QByteArray("FWS\x09....", 8));
    const QString doc = sandbox.writeFile(QStringLiteral("e.docx"), QByteArray("PK\x03\x04", 4));
    const QString txt = sandbox.writeFile(QStringLiteral("f.txt"), QByteArray("text"));
    const QString lnk = sandbox.writeFile(QStringLiteral("g.lnk"), QByteArray("L\0\0\0", 4));
    // kept counts the files left after shortcuts are dropped, so three pictures and a link give 3.
    // A mixed choice has KindNone but still keeps its files. The same PDF given twice counts as
    // two documents, because duplicates are not merged. A lone shortcut gives the same result as
    // no files at all, while a lone text file is KindOther.
    const struct {
        const char* what;
        QStringList files;
        int kind;
        bool mixed;
        int kept;
    } rows[] = {
        { "nothing", {}, KindNone, false, 0 },
        { "only a link", { lnk }, KindNone, false, 0 },
        { "one PDF", { pdf }, KindPdf, false, 1 },
        { "one PDF and a link", { lnk, pdf }, KindPdf, false, 1 },
        { "one Office document", { doc }, KindOffice, false, 1 },
        { "one text file", { txt }, KindOther, false, 1 },
        { "one picture", { png }, KindPicture, false, 1 },
        { "pictures, a movie and a link", { png, gif, lnk, swf }, KindPicture, false, 3 },
        { "a PDF and a picture", { pdf, png }, KindNone, true, 2 },
        { "a text file among pictures", { png, txt, gif }, KindNone, true, 3 },
        { "two PDFs", { pdf, pdf }, KindNone, true, 2 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ImportChoice choice = ClassifyImportFiles(row.files);
        EXPECT_EQ(choice.kind, row.kind);
        EXPECT_EQ(choice.mixed, row.mixed);
        EXPECT_EQ(choice.files.size(), row.kept);
        EXPECT_FALSE(choice.files.contains(lnk));
    }
}

} // namespace
} // namespace import
