/*
 * Turns an old single-file project into loose files in the work folder and two old-format models
 * whose references point at those files. Open comes first, because it creates the file reader and
 * both models that the other methods dereference unchecked. ApplyTo then copies the embedded
 * blocks out, shared ones before those of the pages, and hands the models to the settings and page
 * conversion. A reference whose block was copied gets the new path; most others pass through
 * insideWork, which empties those that leave the work folder. A stop request is noticed between
 * steps and before each page, and leaves as an exception.
 */
#include "projectfile/oldprojectopener.h"

#include "core/book/baseelem.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/folderzip.h"
#include "core/gdiutils.h"
#include "core/jobsink.h"
#include "core/model/modelerror.h"
#include "core/oldformat/mbook.h"
#include "core/oldformat/pwproject.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/versions.h"
#include "projectfile/oldprojectfile.h"
#include "projectfile/packageerror.h"
#include "projectfile/projectpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace projectfile {

namespace {

// Fills up to four digits with zeros, so 7 gives "0007"; a longer number is not cut, so 12345
// stays "12345".
QString padded(int number) { return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')); }

// The extension with its dot, of a stored name.
QString extensionOf(const QString& stored)
{
    // The folder part is removed first, so a dot in a folder name cannot be taken for an
    // extension. Only the last suffix counts: "a\b.tar.gz" gives ".gz", and a name without one
    // gives an empty text rather than a lone dot.
    const QString suffix = QFileInfo(OldFileNameOf(stored)).suffix();
    return suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
}

qint64 field(const core::OldObject& object, const char* name) { return object.Int(QLatin1String(name)); }

// How the user recognises an old element in a warning.
QString describeOld(const core::OldObject& element, int pageIndex)
{
    // Anything that is neither a video nor a sound is called a picture. The page index counts from
    // 0, while the text shown counts from 1.
    const QString kind = element.Is("TMVid") ? QStringLiteral("video")
        : element.Is("TMSnd")                ? QStringLiteral("sound")
                                             : QStringLiteral("picture");
    return QStringLiteral("page %1: %2").arg(pageIndex + 1).arg(kind);
}

// The old table of contents becomes the current one by plain text replacement.
void rewriteToc(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return;
    // The whole text is read and the file closed before the same path is written again. If it
    // cannot be opened, the contents simply stay in the old form.
    QByteArray text = in.readAll();
    in.close();
    // The opening names are matched without their closing bracket, so elements that carry
    // attributes are renamed too: <item value="A"> becomes <content title="A">.
    text.replace("<toc>", "<contents>")
        .replace("</toc>", "</contents>")
        .replace("<item", "<content")
        .replace("</item", "</content")
        .replace("value=\"", "title=\"");
    // QSaveFile replaces the target only on commit, so a failed or short write leaves the old
    // contents file in place and is merely logged.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        core::WriteLog(QStringLiteral("The table of contents cannot be rewritten: ") + path);
}

} // namespace

// The folder members are made by appending to the work folder, which is why it has to end with a
// slash.
TProjectOpener::TProjectOpener(core::TProject& project, const QString& workFolder, core::JobSink& sink)
    : m_project(project)
    , m_work(workFolder)
    , m_workPages(workFolder + QStringLiteral("pages/"))
    , m_pagesLow(workFolder + QStringLiteral("files/pages/en/low/"))
    , m_imagesLow(workFolder + QStringLiteral("files/images/en/low/"))
    , m_sink(sink)
{
}

// Defined here because the header only forward-declares OldProjectFile, and unique_ptr needs the
// complete type to delete it.
TProjectOpener::~TProjectOpener() = default;

void TProjectOpener::checkStop() const
{
    if (m_sink.StopRequested())
        throw PackageCancelled();
}

void TProjectOpener::Open(const QString& path)
{
    m_path = path;
    m_file = std::make_unique<OldProjectFile>(path);
    m_settings = core::NewPWProject();
    m_book = core::NewMBook();
    try {
        // Both models are written to files/other before UpgradeOldBook runs, so those copies hold
        // the book as it was loaded, without the new version or the changed page fields.
        core::LoadPWProject(*m_settings, m_file->SettingsXml());
        core::SavePWProject(*m_settings, m_work + QStringLiteral("files/other/project.xml"));
        core::LoadMBook(*m_book, m_file->BookXml());
        core::SaveMBook(*m_book, m_work + QStringLiteral("files/other/bookcase.xml"));
    } catch (const core::ModelError& error) {
        // The key is given explicitly because the default of PackageError speaks of a failed save.
        throw PackageError(QStringLiteral("The old project cannot be read: ") + error.message(), "LANG_OPEN_DAMAGED");
    }
    // Has to precede ApplyTo: it fills the pos_mobilefile2 and size_mobilefile2 fields from which
    // splitPage takes the page picture.
    UpgradeOldBook();
    QDir().mkpath(m_workPages);
}

void TProjectOpener::forEachPage(const std::function<void(core::OldObject&, int)>& body) const
{
    // The index runs on across chapters and is not restarted: with chapters of two and three
    // pages, the second chapter's pages get 2, 3 and 4.
    int index = 0;
    for (const auto& chapter : *m_book->List(QStringLiteral("Chapters")))
        for (const auto& page : *chapter->List(QStringLiteral("Pages")))
            body(*page, index++);
}

int TProjectOpener::pageCount() const
{
    int count = 0;
    forEachPage([&count](core::OldObject&, int) { ++count; });
    return count;
}

QString TProjectOpener::insideWork(const QString& stored, const QString& what)
{
    // An empty or blank reference is no refusal, so it returns before anything is logged or
    // recorded.
    const QString path = stored.trimmed();
    if (path.isEmpty())
        return QString();
    // A drive letter names another machine's disk; only files the flags archive and the blocks made count.
    bool refused = false;
    const QString inside = core::ConfineResourcePath(path, m_work, core::ResourceTrust::Stranger, refused);
    // A web address is refused as well, even when the path check lets it through. Callers that
    // want to keep addresses must test for them before calling.
    if (!refused && !core::IsUrl(path))
        return QDir::cleanPath(inside);
    core::WriteLog(QStringLiteral("Dropped a reference outside the work folder (%1): %2").arg(what, stored));
    // Each description is listed once, however many references of the same item are refused; the
    // log still gets a line for every one.
    if (!what.isEmpty() && !m_refused.contains(what))
        m_refused << what;
    return QString();
}

void TProjectOpener::UpgradeOldBook()
{
    core::OldObject& book = *m_book;
    // Only a comparison result of 2 goes on to the upgrade; with any other result the book keeps
    // its fields.
    if (core::CompareVersions(book.Str(QStringLiteral("version")), QStringLiteral("3.5.0")) != 2)
        return;
    book.Set(QStringLiteral("asulextension"), QStringLiteral("swf"));
    book.Set(QStringLiteral("version"), core::GetFileVersionText(QCoreApplication::applicationFilePath(), true));
    book.Set(QStringLiteral("pagepreview"), true);
    const QString plugins = book.Str(QStringLiteral("plugins"));
    if (!plugins.contains(QLatin1String("thumbnails")))
        book.Set(QStringLiteral("plugins"), plugins + QStringLiteral(", thumbnails"));
    forEachPage([this](core::OldObject& page, int n) {
        const auto* elements = page.List(QStringLiteral("elem"));
        // The upgrade draws on the page's first element, so a page that is empty or starts with
        // some other kind of element is left alone.
        if (elements->empty() || !core::IsMFileElement(*elements->front()))
            return;
        const core::OldObject& first = *elements->front();
        const QString ext = extensionOf(first.Str(QStringLiteral("thumb")));
        const QString m4 = padded(n + 1);
        // The block of the first element's thumbnail becomes the page's own picture block. A
        // position of 0 carries over and still means that there is none.
        page.Set(QStringLiteral("pos_mobilefile2"), field(first, "pos_thumb_"));
        page.Set(QStringLiteral("size_mobilefile2"), field(first, "size_thumb_"));
        // Page files are numbered from 1 but thumbnails from 0. For the second page (n = 1) and a
        // thumb ending in .jpg this gives page0002_i2.jpg, page0002_i1.jpg, thumb_1.png and
        // thumb_0001.jpg.
        page.Set(
            QStringLiteral("mobilefile2"), m_workPages + QStringLiteral("page") + m4 + QStringLiteral("_i2") + ext);
        page.Set(
            QStringLiteral("mobilefile1"), m_workPages + QStringLiteral("page") + m4 + QStringLiteral("_i1") + ext);
        page.Set(QStringLiteral("pagethumb"), m_workPages + QStringLiteral("thumb_%1.png").arg(n));
        page.Set(QStringLiteral("photoviewthumb"), m_workPages + QStringLiteral("thumb_") + padded(n) + ext);
    });
}

void TProjectOpener::ApplyTo()
{
    // The blocks are copied before the conversion because Split and splitPage change the
    // references in the models that the conversion steps work from.
    Split();
    checkStop();
    ConvertSettings();
    ConvertPages();
}

// A position of 0 means that the file holds no such block. A copy that returns false costs just
// that resource, while one that exceeds the write budget throws and ends the whole open.
void TProjectOpener::Split()
{
    core::OldObject& settings = *m_settings;
    core::OldObject& book = *m_book;
    core::OldObject& background = *settings.Part(QStringLiteral("background"));
    if (!background.Str(QStringLiteral("filename")).trimmed().isEmpty() && field(background, "pos_") > 0
        && field(background, "size_") != 0) {
        const QString target = m_work + QStringLiteral("files/elements/bg.jpg");
        // The model is pointed at the copy only after it succeeded; otherwise the stored name
        // remains.
        if (m_file->CopyByLength(field(background, "pos_"), field(background, "size_"), target, "background"))
            background.Set(QStringLiteral("filename"), target);
    }
    core::WriteLog(QStringLiteral("Finish SplitProjBg"));
    const core::OldObject& buttons = *settings.Part(QStringLiteral("navbtn"));
    if (field(buttons, "pos_") != 0 && field(buttons, "size_") != 0)
        m_file->CopyByLength(field(buttons, "pos_"), field(buttons, "size_"),
            m_workPages + QStringLiteral("btn_info.ini"), QStringLiteral("toolbar"));
    core::WriteLog(QStringLiteral("Finish SplitProjNavBtn"));
    core::WriteLog(QStringLiteral("Finish SplitProjNavBarBg"));
    core::WriteLog(QStringLiteral("Finish SplitPreloader"));
    checkStop();
    const core::OldObject& logo = *settings.Part(QStringLiteral("logo"));
    if (!logo.Str(QStringLiteral("filename")).trimmed().isEmpty() && field(logo, "pos_") != 0
        && field(logo, "size_") != 0)
        m_file->CopyBySize(field(logo, "pos_"), field(logo, "size_"),
            m_work + QStringLiteral("files/elements/logo.jpg"), QStringLiteral("logo"));
    core::WriteLog(QStringLiteral("Finish SplitLogo"));
    // Only the last part of the stored name is used, so a name such as "..\..\x.js" still lands in
    // the search_index folder as x.js. An empty result skips the block.
    const QString index = OldFileNameOf(book.Str(QStringLiteral("searchindex")));
    if (!index.isEmpty() && field(book, "pos_search_") != 0 && field(book, "size_search_") != 0)
        m_file->CopyBySize(field(book, "pos_search_"), field(book, "size_search_"),
            m_work + QStringLiteral("files/search_index/") + index, QStringLiteral("search index"));
    core::WriteLog(QStringLiteral("Finish SplitSearchFile"));
    const core::OldObject& toc = *settings.Part(QStringLiteral("toc"));
    const QString tocName = OldFileNameOf(toc.Str(QStringLiteral("filename")));
    if (!tocName.isEmpty() && field(toc, "pos_") != 0 && field(toc, "size_") != 0) {
        const QString target = m_work + QStringLiteral("files/data/") + tocName;
        // The rewrite works on the copied file, so it must wait for a successful copy.
        if (m_file->CopyBySize(field(toc, "pos_"), field(toc, "size_"), target, QStringLiteral("contents")))
            rewriteToc(target);
    }
    core::WriteLog(QStringLiteral("Finish SplitToc"));
    checkStop();
    const auto& chapters = *book.List(QStringLiteral("Chapters"));
    if (!chapters.empty()) {
        core::OldObject& first = *chapters.front();
        const QString sound = first.Str(QStringLiteral("bgsound"));
        const QString target = m_work + QStringLiteral("files/elements/bg.mp3");
        // The size is not tested here because CopyByLength takes 0 as "no size to compare" and
        // relies on the length stored in the file.
        if (!sound.trimmed().isEmpty() && field(first, "pos_") != 0
            && m_file->CopyByLength(field(first, "pos_"), field(first, "size_"), target, QStringLiteral("music")))
            first.Set(QStringLiteral("bgsound"), target);
        else
            first.Set(QStringLiteral("bgsound"), insideWork(sound, QStringLiteral("background music")));
    }
    core::WriteLog(QStringLiteral("Finish SplitProjNavBarBg"));
    m_sink.ProgressStep(15, 100);
    core::WriteLog(QStringLiteral("Finish SplitDownloadFiles"));
    m_sink.ProgressStep(20, 100);
    core::WriteLog(QStringLiteral("Finish SplitLanguageXMLs"));
    checkStop();
    if (field(book, "pos_flag_") != 0 && field(book, "size_flag_") != 0) {
        const QString zip = m_workPages + QStringLiteral("flag.zip");
        // Unpacking may write no more than what the block copies have left of the budget, and qMax
        // keeps that limit from going below zero. A damaged archive is logged and the open goes
        // on.
        if (m_file->CopyByLength(field(book, "pos_flag_"), field(book, "size_flag_"), zip, QStringLiteral("flags"))
            && !core::UnzipToFolder(zip, m_workPages, qMax<qint64>(0, m_file->RemainingBudget())))
            core::WriteLog(QStringLiteral("Skipped the flags block: the archive is damaged or unsafe."));
        // The archive is only an intermediate file and is removed whether or not it could be
        // unpacked.
        QFile::remove(zip);
    }
    core::WriteLog(QStringLiteral("Finish SplitFlag"));
    SplitPages();
    core::WriteLog(QStringLiteral("Finish SplitPages"));
}

void TProjectOpener::SplitPages()
{
    // Both folders are made before the first page, since splitPage puts its copies and thumbnails
    // there.
    QDir().mkpath(m_pagesLow);
    QDir().mkpath(m_imagesLow);
    const int count = pageCount();
    core::WriteLog(QStringLiteral("Page Count: %1").arg(count));
    forEachPage([this, count](core::OldObject& page, int i) {
        checkStop();
        splitPage(page, i);
        // The division cannot meet a count of 0, as this body runs only when there is a page. Four
        // pages report 32, 55, 77 and 100.
        m_sink.ProgressStep((i + 1) * 90 / count + 10, 100);
    });
}

void TProjectOpener::splitPage(core::OldObject& page, int i)
{
    const QString print = page.Str(QStringLiteral("print"));
    // Print files are stored relative to the files folder, so that prefix is added before the path
    // is checked. A blank value is skipped, or it would turn into a reference to the folder
    // itself.
    if (!print.trimmed().isEmpty())
        page.Set(QStringLiteral("print"),
            insideWork(QStringLiteral("files/") + print, QStringLiteral("page %1: print file").arg(i + 1)));
    const QString text = OldFileNameOf(page.Str(QStringLiteral("searchtxt")));
    // The embedded block wins over the stored path; the path is checked and kept only when there
    // is no block, no usable name, or the copy fails.
    if (field(page, "pos_search_") != 0 && !text.isEmpty()
        && m_file->CopyBySize(
            field(page, "pos_search_"), field(page, "size_search_"), m_pagesLow + text, QStringLiteral("page text")))
        page.Set(QStringLiteral("searchtxt"), m_pagesLow + text);
    else
        page.Set(QStringLiteral("searchtxt"),
            insideWork(page.Str(QStringLiteral("searchtxt")), QStringLiteral("page %1: page text").arg(i + 1)));
    if (m_settings->Part(QStringLiteral("navbtn"))->Bool(QStringLiteral("download"))
        && field(page, "pos_download_") != 0) {
        // Named by the page index rather than by the stored name: the first page with "doc.pdf" is
        // written as page_0000.pdf.
        const QString target
            = m_pagesLow + QStringLiteral("page_") + padded(i) + extensionOf(page.Str(QStringLiteral("download")));
        if (!m_file->CopyBySize(
                field(page, "pos_download_"), field(page, "size_download_"), target, QStringLiteral("download")))
            core::WriteLog(QStringLiteral("Failed to save PDF Page for download."));
    }
    auto& elements = *page.List(QStringLiteral("elem"));
    for (size_t k = 0; k < elements.size(); ++k) {
        core::OldObject& element = *elements[k];
        if (core::IsMFileElement(element)) {
            const QString src = element.Str(QStringLiteral("src"));
            const QString name = OldFileNameOf(src);
            if (field(element, "pos_") != 0 && !name.isEmpty()
                && m_file->CopyBySize(
                    field(element, "pos_"), field(element, "size_"), m_pagesLow + name, QStringLiteral("element file")))
                element.Set(QStringLiteral("src"), m_pagesLow + name);
            else if (!core::IsUrl(src)) {
                // A YouTube id is kept as it is, unless it names a file outside.
                const bool id = element.Bool(QStringLiteral("yt"))
                    && !core::ConfineResourcePath(src, m_work, core::ResourceTrust::Stranger).isEmpty();
                if (!id)
                    element.Set(QStringLiteral("src"), insideWork(src, describeOld(element, i)));
            }
            // A video's gui has no block of its own here, so its stored path is only checked.
            if (element.Is("TMVid"))
                element.Set(
                    QStringLiteral("gui"), insideWork(element.Str(QStringLiteral("gui")), describeOld(element, i)));
            if (element.Is("TMVid")) {
                const QString preview = OldFileNameOf(element.Str(QStringLiteral("preview")));
                if (field(element, "pos_pre_") != 0 && !preview.isEmpty()
                    && m_file->CopyBySize(field(element, "pos_pre_"), field(element, "size_pre_"), m_pagesLow + preview,
                        QStringLiteral("video preview")))
                    element.Set(QStringLiteral("preview"), m_pagesLow + preview);
                else
                    element.Set(QStringLiteral("preview"),
                        insideWork(element.Str(QStringLiteral("preview")), describeOld(element, i)));
            }
        }
        core::WriteLog(QStringLiteral("Finish Split Page[%1].Elem%2/%3").arg(i).arg(k + 1).arg(elements.size()));
    }
    // The full picture is needed just long enough to make the thumbnail from it, so it goes to the
    // pages folder first and is deleted below, also after a failed resize.
    if (field(page, "pos_mobilefile2") != 0) {
        const QString copy = m_workPages + QStringLiteral("page_") + padded(i) + QStringLiteral(".jpg");
        const QString thumb = m_imagesLow + QStringLiteral("page_") + padded(i) + QStringLiteral(".jpg");
        if (m_file->CopyBySize(field(page, "pos_mobilefile2"), field(page, "size_mobilefile2"), copy,
                QStringLiteral("page picture"))) {
            try {
                // The two mobile references are cleared only once the thumbnail exists. If
                // resizing fails or throws, the page keeps its earlier values and the open
                // continues.
                if (core::ResizeImageFile(copy, thumb, 200, 200, 0)) {
                    page.Set(QStringLiteral("photoviewthumb"), thumb);
                    page.Set(QStringLiteral("mobilefile1"), QString());
                    page.Set(QStringLiteral("mobilefile2"), QString());
                }
            } catch (const std::exception& error) {
                core::WriteLog(QStringLiteral("Skipped the page picture of page %1: ").arg(i) + error.what());
            }
            QFile::remove(copy);
        }
    }
}

} // namespace projectfile
