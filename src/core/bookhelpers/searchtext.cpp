/*
 * Collects the text that lies beside the page images and writes one search file per language of
 * the project. WriteSearchTextFiles walks the book once for each language code; pageText finds the
 * text file of a page through its first element, and the pieces are joined in page order with a
 * form feed between them. Line ends are made uniform just before writing, and the caller's
 * durability choice picks the way of writing.
 */
#include "core/bookhelpers/searchtext.h"

#include "core/book/imageelems.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace core {

namespace {

QString textFileOf(const Tsrc* source, const QString& workFolder)
{
    if (!source)
        return {};
    const QFileInfo file(GetAbsoluteResourcePath(source->nodevalue(), workFolder));
    // The text file shares the image's folder and name: /w/p1.png leads to /w/p1.txt.
    const QString text = file.path() + u'/' + file.completeBaseName() + QStringLiteral(".txt");
    return QFileInfo::exists(text) ? text : QString();
}

// Empty optional for a page that takes no part in the search; an empty text for one without a text file.
std::optional<QByteArray> pageText(const Tpage& page, const QString& code, int codeIndex, const QString& workFolder)
{
    const TBaseElem* first = page.Count() > 0 ? page.GetElement(0) : nullptr;
    QString textFile;
    if (const auto* img = dynamic_cast<const Timg*>(first)) {
        // A source in the right language without a text file does not end the search; a later one
        // may still have it.
        for (int i = 0; i < img->Count() && textFile.isEmpty(); ++i) {
            const Tsrc* source = img->GetSrc(i);
            if (source && source->lang() == code)
                textFile = textFileOf(source, workFolder);
        }
    } else if (const auto* gif = dynamic_cast<const Tgif*>(first)) {
        // These sources are chosen by the position of the code in the project's language list, not
        // by a language of their own.
        if (codeIndex < gif->Count())
            textFile = textFileOf(gif->GetSrc(codeIndex), workFolder);
    } else {
        return std::nullopt;
    }
    QFile file(textFile);
    if (textFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QByteArray withCrLf(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r') {
            out += "\r\n";
            // The "\n" of a pair is skipped, or it would count as a second line end: "a\r\nb\n"
            // keeps two.
            if (i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

bool writeDurably(const QString& path, const QByteArray& bytes)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves the earlier file in
    // place.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

bool WriteSearchTextFiles(
    const TProject* Project, const QString& WorkFolder, const QString& OutFolder, CopyDurability Durability)
{
    if (!Project)
        return false;
    const QString folder = OutFolder + GetSearchTextFolder(false);
    const QStringList codes = Project->Langs().split(u',');
    bool ok = true;
    for (int index = 0; index < codes.size(); ++index) {
        const QString code = codes.at(index).trimmed();
        if (!IsValidLanguageCode(code)) {
            WriteLog(QStringLiteral("search text skipped: invalid language code \"%1\"").arg(code));
            // The index still advances, so later codes keep their position for pageText. A skipped
            // code does not make the result false.
            continue;
        }
        QByteArray text;
        bool first = true;
        const TBook& book = *Project->book();
        for (int c = 0; c < book.Count(); ++c) {
            const Tchapter* chapter = book.GetChapter(c);
            for (int p = 0; chapter && p < chapter->Count(); ++p) {
                const Tpage* page = chapter->GetPage(p);
                const std::optional<QByteArray> piece = page ? pageText(*page, code, index, WorkFolder) : std::nullopt;
                if (!piece)
                    continue;
                // A page with empty text still gets its separator, which keeps the pieces
                // countable: "A", nothing, "C" gives A, two form feeds, C. Pages that take no part
                // add none.
                if (!first)
                    text += '\x0C';
                text += *piece;
                first = false;
            }
        }
        QDir().mkpath(folder);
        const QString path = folder + code + QStringLiteral(".txt");
        const QByteArray bytes = withCrLf(text);
        // One failed file is logged and the other languages are still written.
        if (!(Durability == CopyDurability::Scratch ? WriteScratchFile(path, bytes) : writeDurably(path, bytes))) {
            WriteLog(QStringLiteral("search text not written: %1").arg(path));
            ok = false;
        }
    }
    return ok;
}

} // namespace core
