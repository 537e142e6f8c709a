/*
 * Stages the template's files and carries settings between the project, the layout and the book.
 * CopyTemplate takes the title font and perhaps the background from the work folder's layout into
 * the project; CopyPublishBackground then copies pictures and sounds and replaces their paths with
 * staged ones. CreatePublishMagXML comes last, because it writes the project as it then stands
 * into the staged layout and the book into book.xml. The link between these steps is the context's
 * project, which they change in place.
 */
#include "publish/templatestaging.h"

#include "core/bookhelpers/fitting.h"
#include "core/bookhelpers/projectbook.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/colorutils.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/templates/templatesdata.h"
#include "core/viewer/layout.h"
#include "core/viewer/layoutpanels.h"
#include "core/viewer/projectlayout.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/stagingfiles.h"

#include <QFileInfo>

namespace publish {

namespace {

// The layout a publication starts from: the given file, else the program's default.
void loadLayout(const PublishContext& context, const QString& file, core::TKlayout& layout)
{
    // The default stands in only for a layout that does not exist. One that exists but cannot be
    // read fails the publication below instead of silently changing the book's look.
    const QString source = QFileInfo::exists(file)
        ? file
        : context.RequireProgramFile(QStringLiteral("templates/data/layouts/float_normal.xml"));
    try {
        layout.LoadFromFile(source);
    } catch (const std::exception& error) {
        throw PublishError(QStringLiteral("cannot read the layout %1: %2").arg(source, QString::fromUtf8(error.what())),
            "LANG_PUBLISH_FAILED", source);
    }
}

// Copies the files of the first catalogue entry whose group and name both match the project's,
// ignoring case, and then returns. When no entry matches, nothing is copied.
void copyTemplateFiles(const PublishContext& context)
{
    core::TTemplatesData catalogue;
    core::MergeTemplateCatalogues(catalogue, context.programFolder + QStringLiteral("templates/"));
    const core::TProject& project = *context.project;
    for (int i = 0; i < catalogue.Count(); ++i) {
        const core::TTemplate* chosen = catalogue.Template(i);
        if (!chosen || chosen->category.compare(project.TemplateGroup(), Qt::CaseInsensitive) != 0
            || chosen->value.compare(project.TemplateName(), Qt::CaseInsensitive) != 0)
            continue;
        for (int f = 0; f < chosen->Count(); ++f) {
            const core::TTemplateFile* file = chosen->File(f);
            if (!file)
                continue;
            // With one kind of separator, the suffix test and the joined paths below see the same
            // folder parts whichever slash the catalogue uses.
            const QString src = QString(file->src).replace(u'\\', u'/');
            const QString des = QString(file->des).replace(u'\\', u'/');
            // Both paths come from the catalogue and are appended to a root folder, so a ".." in
            // either could read or write outside it. A refused file is skipped and the rest of the
            // template still goes on.
            if (!IsInsidePath(src) || !IsInsidePath(des)) {
                core::WriteLog(
                    QStringLiteral("[Publish]: template file refused: ") + src + QStringLiteral(" -> ") + des);
                continue;
            }
            const QString source = context.programFolder + QStringLiteral("templates/data/") + src;
            // A source without an extension is taken for a folder: "skin/images" is copied as a
            // folder, "skin/main.swf" as a file. Both calls return false for a missing source,
            // which is only logged, and throw when the copy itself fails.
            const bool copied = QFileInfo(src).suffix().isEmpty() ? CopyFolderContent(source, context.stagingRoot + des)
                                                                  : CopyFileOver(source, context.stagingRoot + des);
            if (!copied)
                core::WriteLog(QStringLiteral("[Publish]: template file missing: ") + source);
        }
        return;
    }
}

void takeTitleFont(const core::TKtitle& title, core::TMyFont& font)
{
    font.SetName(title.font);
    font.SetSize(title.size);
    font.SetBold(title.bold);
    font.SetItalic(title.italic);
    font.SetUnderline(title.underline);
    font.SetColor(qint32(core::RgbToBgr(title.color)));
    font.SetUrl(title.url);
}

// Inside "name(...)", up to the last character.
QString inner(const QString& text, qsizetype open) { return text.mid(open + 1, text.size() - open - 2); }

} // namespace

bool ReadLayoutBackground(const QString& text, core::TBackgd& background)
{
    // Five letters are enough to tell the kinds apart: "image" and "color" are exactly that long,
    // and "gradient" is cut to "gradi" and reaches the last branch, as does any other name.
    const QString kind = text.left(5).toLower();
    const qsizetype open = text.indexOf(u'(');
    if (text.isEmpty())
        return false;
    if (open < 0 || !text.endsWith(u')')) {
        core::WriteLog(QStringLiteral("[Publish]: layout background not read: ") + text);
        return false;
    }
    if (kind == QLatin1String("image")) {
        // For "image(a/b.jpg)" the bracket is at 5 and the length is 14, so inner takes 14 - 5 - 2
        // = 7 characters from position 6: "a/b.jpg".
        background.SetImagePath(inner(text, open));
        background.SetUseBackImg(true);
        background.SetAType(0);
        return true;
    }
    bool ok = false;
    if (kind == QLatin1String("color")) {
        // The number is read as decimal: "color(255)" gives 255, while "color(0xff)" is logged and
        // refused.
        const qint64 colour = inner(text, open).trimmed().toLongLong(&ok);
        if (!ok) {
            core::WriteLog(QStringLiteral("[Publish]: layout background not read: ") + text);
            return false;
        }
        background.SetBackColor1(colour);
        background.SetUseBackImg(false);
        background.SetAType(1);
        return true;
    }
    const QStringList pieces = inner(text, open).split(u',');
    qint64 first = 0, second = 0;
    if (pieces.size() == 3) {
        bool ok2 = false;
        first = pieces[1].trimmed().toLongLong(&ok);
        second = pieces[2].trimmed().toLongLong(&ok2);
        // Both colours are parsed before the first setter runs, so a bad second number leaves the
        // background as it was.
        if (!ok || !ok2) {
            core::WriteLog(QStringLiteral("[Publish]: layout background not read: ") + text);
            return false;
        }
        background.SetColorStyle(pieces[0]);
        background.SetBackColor1(first);
        background.SetBackColor2(second);
    }
    background.SetUseBackImg(false);
    background.SetAType(2);
    return true;
}

void CopyTemplate(PublishContext& context)
{
    copyTemplateFiles(context);
    core::TKlayout layout;
    // This reads the layout in the work folder, not the staged one; UpdatePublishLayout is the one
    // that reads and rewrites the staged copy.
    loadLayout(context, context.workFolder + QStringLiteral("files/data/layout.xml"), layout);
    core::TProject& project = *context.project;
    takeTitleFont(*layout.navigation->title, *project.MyFont());
    core::TBackgd& background = *project.Backgd();
    // A project that uses a picture or has a type other than 0 keeps its own background. The
    // result is ignored: with an unreadable text the project simply stays as it is.
    if (!background.UseBackImg() && background.AType() == 0)
        ReadLayoutBackground(layout.megazine->megazinebg->background, background);
}

void CopyPublishBackground(PublishContext& context)
{
    core::TProject& project = *context.project;
    const QString root = context.stagingRoot;
    core::TBackgd& background = *project.Backgd();
    if (!background.UseBackImg()) {
        // The path is emptied so that a picture the project no longer uses is not named in the
        // published files.
        background.SetImagePath(QString());
    } else if (core::HasDrive(background.ImagePath())) {
        // A path with a drive points to a picture outside the book, so it is copied under a fixed
        // name that keeps its extension, as in "files/elements/bg.png". Other paths are only
        // rewritten, with no copy made here.
        const QString name = QStringLiteral("files/elements/bg") + core::LowerExtension(background.ImagePath());
        const QString file = core::GetAbsoluteResourcePath(background.ImagePath(), context.workFolder);
        background.SetImagePath(!file.isEmpty() && CopyFileOver(file, root + name) ? name : QString());
    } else {
        background.SetImagePath(core::ToWebPath(background.ImagePath()));
    }
    core::Tchapter* first = project.book()->GetChapter(0);
    if (project.UseBackSound()) {
        core::Tplaylist& playlist = *project.Playlist();
        for (int n = 0; n < playlist.Count(); ++n) {
            core::Tmusic* track = playlist.GetMusic(n);
            if (!track)
                continue;
            // The source has to be resolved before Setsrc, which overwrites the path it is
            // resolved from.
            const QString source = core::GetAbsoluteResourcePath(track->src(), context.workFolder);
            // The number is the position in the playlist, so the first track becomes
            // "files/snd/bs0.mp3" and a null entry leaves a gap in the numbering.
            track->Setsrc(QStringLiteral("files/snd/bs%1.mp3").arg(n));
            CopyFileOver(source, root + track->src());
        }
        if (first)
            first->Setbgsound(QStringLiteral("files/data/sounds.xml"));
        // Written after the loop, so that the list holds the staged names and not the author's
        // paths.
        WriteModelFile(playlist, root + QStringLiteral("files/data/sounds.xml"));
    } else {
        project.SetBackSoundPath(QString());
        if (first)
            first->Setbgsound(QString());
    }
    core::TLogo& logo = *project.Logo();
    const QString logoFile = core::GetAbsoluteResourcePath(logo.ImagePath(), context.workFolder);
    const QString logoName = QStringLiteral("files/elements/logo.jpg");
    // A logo that names no file would leak the author's local path into the book.
    logo.SetImagePath(logo.UseLogo() && CopyFileOver(logoFile, root + logoName) ? logoName : QString());
}

void UpdatePublishLayout(PublishContext& context)
{
    // The book takes over the project's settings first; CreatePublishMagXML relies on this when it
    // saves the book afterwards.
    core::ApplyProjectToBook(context.project);
    const QString staged = context.stagingRoot + QStringLiteral("files/data/layout.xml");
    core::TKlayout layout;
    loadLayout(context, staged, layout);
    core::FillLayoutFromProject(layout, *context.project);
    // The file read above is overwritten. If none was staged, the default layout was loaded, so a
    // layout.xml exists from here on.
    WriteModelFile(layout, staged);
}

void CreatePublishMagXML(PublishContext& context)
{
    UpdatePublishLayout(context);
    core::TBookEx& book = *context.project->book();
    // abc is derived from the page size and has to be set before either branch below writes the
    // book.
    book.Setabc(core::NumberToLetters(book.pagewidth(), book.pageheight()));
    const QString target = context.stagingRoot + QStringLiteral("book.xml");
    if (context.project->IsLandScape() != 0)
        core::SaveBookAsSingleChapter(context.project, target);
    else
        WriteModelFile(book, target);
    // WriteModelFile already checks its target; this check is for the single-chapter save, which
    // reports no result here.
    if (!QFileInfo::exists(target))
        throw PublishError(QStringLiteral("cannot write ") + target, "LANG_PUBLISH_FAILED", target);
}

} // namespace publish
