#pragma once

#include <QString>
#include <QStringList>

namespace core {

class TProject;
class TRecents;
class TTemplate;
class TTemplatesData;
class TBackgd;

// Where a template's files come from and go: the program's templates/ (a relative basepath is read against
// it), its data/ folder and the work folder (each ending with "/").
struct TemplateFolders {
    QString templates;
    QString data;
    QString work;
    static TemplateFolders Current(const QString& WorkFolder);
};

// "recent" names the group of the first of the first five recent entries whose value is Name; any other
// group is itself.
QString ResolveTemplateGroup(const TRecents& Recents, const QString& Group, const QString& Name);
// The template of that group and name, matched without regard to case; null when there is none.
const TTemplate* FindTemplate(const TTemplatesData& Data, const QString& Group, const QString& Name);

// Copies a template's files into the work folder: a source with an extension is a file copied over its
// destination (layout.xml skipped when KeepLayout), one without is a folder copied into it. Entries leading
// out of their folders ("..", absolute destinations, links) are skipped with a log line. Unless KeepLayout,
// the work folder's files/assets/buttons and files/assets/skin are emptied first. False when a copy failed.
bool CopyTemplateFiles(
    const TTemplatesData& Data, const TTemplate& Template, const TemplateFolders& Folders, bool KeepLayout);

// Reads a layout background text ("image(path)", "color(n)", "gradient(style,c1,c2)") into the settings;
// a malformed number leaves them as they were, an empty text too.
void ReadBackgroundText(TBackgd& Background, const QString& Text);
// The title font and the background of a layout.xml into the project. False (logged) when it is missing or
// unreadable.
bool ReadLayoutIntoProject(TProject& Project, const QString& LayoutFile);

// The settings a template's layout sets, as they stand, so that the user can be told which of them a
// chosen template replaced.
struct TemplateLook {
    QString font;
    qint32 size = 0;
    quint32 style = 0;
    qint32 colour = 0;
    qint32 kind = 0;
    QString image;
    qint64 colour1 = 0;
    qint64 colour2 = 0;
    QString colourStyle;
};
TemplateLook TemplateLookOf(const TProject& Project);
// The names of the settings that differ ("title font", "title colour", "background"), in that order.
QStringList ReplacedSettings(const TemplateLook& Before, const TemplateLook& After);

} // namespace core
