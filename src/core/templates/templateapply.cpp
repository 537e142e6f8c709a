/*
 * Finds a template in the template data, copies its files into the work folder and carries its
 * title font and background over to the project. A group name is first resolved through the recent
 * list, then used to find the template, whose file entries are copied only if both ends stay
 * inside their root folders. The layout file is read into a temporary object, so a failed load
 * leaves the project as it was. Two looks of a project can be compared to name the settings that
 * changed.
 */
#include "core/templates/templateapply.h"

#include "core/colorutils.h"
#include "core/foldertree.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/templates/recents.h"
#include "core/templates/templatesdata.h"
#include "core/viewer/layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {

namespace {

// Root + Relative when that stays inside Root, following links; "" otherwise.
QString inside(const QString& Root, const QString& Relative)
{
    // A backslash is an ordinary character in a Linux file name, so such a path is refused rather
    // than split in an unexpected way.
    if (Relative.isEmpty() || QDir::isAbsolutePath(Relative) || Relative.contains(u'\\'))
        return {};
    const QString root = QDir::cleanPath(Root);
    const QString path = QDir::cleanPath(root + u'/' + Relative);
    // cleanPath has already resolved "..", so "a/../../x" shows up here as outside. The added
    // slash keeps "/work2" from passing as part of "/work"; the root itself is refused as well.
    if (!path.startsWith(root + u'/'))
        return {};
    // A link anywhere on the way may lead out: compare the real place of the deepest part that exists.
    QString probe = path;
    // A target need not exist yet, so the search climbs to an existing parent, at most up to the
    // root.
    while (!QFileInfo::exists(probe) && probe.size() > root.size())
        probe = QFileInfo(probe).path();
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString realProbe = QFileInfo(probe).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a missing root folder refuses
    // all its entries.
    if (realRoot.isEmpty() || !(realProbe == realRoot || realProbe.startsWith(realRoot + u'/')))
        return {};
    return path;
}

// QFile's copy and rename do not overwrite, hence the removal of a stale ".part" file and of the
// old target. The old target goes only after the copy is complete, so a failed copy leaves it in
// place.
bool copyFileOver(const QString& Source, const QString& Target)
{
    QDir().mkpath(QFileInfo(Target).path());
    const QString part = Target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(Source, part))
        return false;
    QFile::remove(Target);
    return QFile::rename(part, Target);
}

// Reads decimal numbers only and leaves Value untouched when the text is not one.
bool toNumber(const QString& Text, qint64& Value)
{
    bool ok = false;
    const qint64 v = Text.trimmed().toLongLong(&ok);
    if (ok)
        Value = v;
    return ok;
}

} // namespace

TemplateFolders TemplateFolders::Current(const QString& WorkFolder)
{
    return { GetExeTemplatesFolder(), GetTemplateDataFolder(), WorkFolder };
}

// Only the first five recent entries are searched, and the name must match in case. Without a
// match the group comes back unchanged, as "recent".
QString ResolveTemplateGroup(const TRecents& Recents, const QString& Group, const QString& Name)
{
    if (Group.compare(QStringLiteral("recent"), Qt::CaseInsensitive) != 0)
        return Group;
    for (int i = 0; i < Recents.Count() && i < 5; ++i) {
        const TRecent* recent = Recents.Recent(i);
        if (recent && recent->value == Name)
            return recent->Category;
    }
    return Group;
}

// The first match wins when two templates share group and name. The result points to an entry of
// Data and is null when nothing matches.
const TTemplate* FindTemplate(const TTemplatesData& Data, const QString& Group, const QString& Name)
{
    for (int i = 0; i < Data.Count(); ++i) {
        const TTemplate* t = Data.Template(i);
        if (t && t->category.compare(Group, Qt::CaseInsensitive) == 0
            && t->value.compare(Name, Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}

bool CopyTemplateFiles(
    const TTemplatesData& Data, const TTemplate& Template, const TemplateFolders& Folders, bool KeepLayout)
{
    QString sourceRoot = Folders.data;
    // A relative basepath is appended without a separator, so Folders.templates must end in one;
    // the same holds for Folders.work below.
    if (!Data.basepath.isEmpty())
        sourceRoot = QDir::isAbsolutePath(Data.basepath) ? Data.basepath : Folders.templates + Data.basepath;
    if (!KeepLayout) {
        // Emptied before the copying starts, so that buttons and skins of the former template do
        // not mix with the new ones. With KeepLayout they stay.
        for (const char* folder : { "files/assets/buttons", "files/assets/skin" }) {
            const QString path = Folders.work + QLatin1String(folder);
            DeleteFolderTree(path);
            QDir().mkpath(path);
        }
    }
    bool ok = true;
    for (int i = 0; i < Template.Count(); ++i) {
        const TTemplateFile* file = Template.File(i);
        if (!file)
            continue;
        const QString source = inside(sourceRoot, file->src);
        const QString target = inside(Folders.work, file->des);
        // A refused or empty path is logged and skipped but does not make the result false; only a
        // failed copy does.
        if (source.isEmpty() || target.isEmpty()) {
            WriteLog(QStringLiteral("template file skipped: %1 -> %2").arg(file->src, file->des));
            continue;
        }
        // The name alone decides: "skin/a.png" has a suffix and is copied as a file, "skin" has
        // none and is copied as a folder.
        if (!QFileInfo(file->src).suffix().isEmpty()) {
            if (KeepLayout
                && QFileInfo(target).fileName().compare(QStringLiteral("layout.xml"), Qt::CaseInsensitive) == 0)
                continue;
            if (!copyFileOver(source, target)) {
                WriteLog(QStringLiteral("template file not copied: ") + file->src);
                ok = false;
            }
        } else if (!QDir().mkpath(target) || !CopyFolderTree(source, target)) {
            WriteLog(QStringLiteral("template folder not copied: ") + file->src);
            ok = false;
        }
    }
    return ok;
}

// Takes "image(path)", "color(number)" or, under another word, "word(style,number,number)". The
// values are parsed before the first setter runs, so malformed text leaves the background as it
// was.
void ReadBackgroundText(TBackgd& Background, const QString& Text)
{
    const QString text = Text.trimmed();
    const int open = text.indexOf(u'(');
    if (text.isEmpty() || open < 0 || !text.endsWith(u')'))
        return;
    const QString kind = text.left(open).trimmed().toLower();
    // For "color(255)" the size is 10 and the bracket at 5, so 3 characters from 6 on give "255".
    const QString inner = text.mid(open + 1, text.size() - open - 2);
    if (kind == QLatin1String("image")) {
        Background.SetImagePath(inner.trimmed());
        Background.SetUseBackImg(true);
        Background.SetAType(0);
    } else if (kind == QLatin1String("color")) {
        qint64 colour = 0;
        if (!toNumber(inner, colour))
            return;
        Background.SetBackColor1(colour);
        // a colour after a picture background: the picture is no longer in use
        Background.SetUseBackImg(false);
        Background.SetAType(1);
    } else {
        const QStringList parts = inner.split(u',');
        qint64 c1 = 0;
        qint64 c2 = 0;
        if (parts.size() != 3 || !toNumber(parts[1], c1) || !toNumber(parts[2], c2))
            return;
        Background.SetColorStyle(parts[0].trimmed());
        Background.SetBackColor1(c1);
        Background.SetBackColor2(c2);
        Background.SetUseBackImg(false);
        Background.SetAType(2);
    }
}

bool ReadLayoutIntoProject(TProject& Project, const QString& LayoutFile)
{
    if (!QFileInfo::exists(LayoutFile)) {
        WriteLog(QStringLiteral("layout.xml is not exist!"));
        return false;
    }
    TKlayout layout;
    try {
        layout.LoadFromFile(LayoutFile);
    } catch (const std::exception& error) {
        WriteLog(QStringLiteral("layout.xml not read: ") + QString::fromUtf8(error.what()));
        return false;
    }
    // A layout without a title or a background is no error: that part of the project keeps its
    // values and the result is still true.
    if (layout.navigation && layout.navigation->title) {
        const TKtitle& title = *layout.navigation->title;
        TMyFont& font = *Project.MyFont();
        font.SetName(title.font);
        font.SetSize(title.size);
        font.SetBold(title.bold);
        font.SetItalic(title.italic);
        font.SetUnderline(title.underline);
        // The title colour has its red and blue swapped for the project's font, whereas the
        // background's numbers are stored as read.
        font.SetColor(qint32(RgbToBgr(title.color)));
    }
    if (layout.megazine && layout.megazine->megazinebg)
        ReadBackgroundText(*Project.Backgd(), layout.megazine->megazinebg->background);
    return true;
}

TemplateLook TemplateLookOf(const TProject& Project)
{
    const TMyFont& font = *Project.MyFont();
    const TBackgd& background = *Project.Backgd();
    // The values are matched to the fields by position, so their order must follow the struct's;
    // two swapped colours would still compile.
    return { font.Name(), font.Size(), font.Style(), font.Color(), background.AType(), background.ImagePath(),
        background.BackColor1(), background.BackColor2(), background.ColorStyle() };
}

// Gives one name per group of settings, however many of its fields differ, and an empty list when
// the looks are equal.
QStringList ReplacedSettings(const TemplateLook& Before, const TemplateLook& After)
{
    QStringList names;
    if (Before.font != After.font || Before.size != After.size || Before.style != After.style)
        names << QStringLiteral("title font");
    if (Before.colour != After.colour)
        names << QStringLiteral("title colour");
    if (Before.kind != After.kind || Before.image != After.image || Before.colour1 != After.colour1
        || Before.colour2 != After.colour2 || Before.colourStyle != After.colourStyle)
        names << QStringLiteral("background");
    return names;
}

} // namespace core
