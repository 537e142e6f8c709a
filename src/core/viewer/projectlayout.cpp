/*
 * Carries the project's title font, logo and background into the viewer's layout file.
 * ApplyProjectToLayout loads the file, lets FillLayoutFromProject overwrite the parts the project
 * decides, and saves it back. When the file does not exist it copies the standard one and stops
 * there, without applying the project's settings in that call.
 */
#include "core/viewer/projectlayout.h"

#include "core/colorutils.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/viewer/layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace core {

namespace {

// The order inside the brackets matters: a gradient has its style first, then both colours. A type
// other than 0, 1 or 2 gives an empty text.
QString backgroundText(const core::TBackgd& background)
{
    switch (background.AType()) {
    case 0:
        return QStringLiteral("image(%1)").arg(background.ImagePath());
    case 1:
        return QStringLiteral("color(%1)").arg(background.BackColor1());
    case 2:
        return QStringLiteral("gradient(%1,%2,%3)")
            .arg(background.ColorStyle())
            .arg(background.BackColor1())
            .arg(background.BackColor2());
    default:
        return {};
    }
}

bool copyStandardLayout(const QString& layoutFile)
{
    const QString source = core::GetTemplateDataFolder() + QStringLiteral("layouts/float_normal.xml");
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        core::WriteLog(QStringLiteral("layout: standard layout missing: ") + source);
        return false;
    }
    const QByteArray text = in.readAll();
    // QSaveFile does not create folders, so the path has to exist before it opens.
    QDir().mkpath(QFileInfo(layoutFile).path());
    QSaveFile out(layoutFile);
    // Without commit() QSaveFile drops the written text, so a short write leaves the target as it
    // was.
    if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit())
        return true;
    core::WriteLog(QStringLiteral("layout: cannot write ") + layoutFile);
    return false;
}

} // namespace

void FillTitleFromFont(TKtitle& title, const core::TMyFont& font)
{
    title.font = font.Name();
    title.size = font.Size();
    title.bold = font.GetBold();
    title.italic = font.GetItalic();
    title.underline = font.GetUnderline();
    title.color = core::BgrToRgb(quint32(font.Color()));
    title.url = font.Url();
}

void FillBrandFromLogo(TKbrand& brand, const core::TLogo& logo)
{
    // A logo that is switched off still writes image() with nothing in it, which replaces the
    // picture of an earlier run.
    brand.background = QStringLiteral("image(%1)").arg(logo.UseLogo() ? logo.ImagePath() : QString());
    brand.url = logo.Url();
    brand.width = logo.Width();
    brand.height = logo.Height();
    brand.target = logo.Target();
    // Transparency in tenths becomes opacity: 3 gives 0.7, and 0 gives 1.
    brand.alpha = 1 - logo.ImageTrans() / 10.0;
}

void FillLayoutFromProject(TKlayout& layout, const core::TProject& project)
{
    FillTitleFromFont(*layout.navigation->title, *project.MyFont());
    FillBrandFromLogo(*layout.brand, *project.Logo());
    const core::TBackgd& background = *project.Backgd();
    TKbackground& bg = *layout.megazine->megazinebg;
    // A default-built background supplies the whole-area anchors to go back to when the picture is
    // not centred.
    const TKbackground whole;
    const QString style = background.ImageStyle().toLower();
    const bool picture = background.AType() == 0;
    bg.background = backgroundText(background);
    bg.anchors = picture && style == QLatin1String("center") ? QStringLiteral("(pw-w)/2,(ph-h)/2") : whole.anchors;
    bg.backgroundrepeat = picture && style == QLatin1String("tile");
    // The tenths are taken as they are: 3 gives 0.3 here, where the logo's 3 gives 0.7.
    bg.alpha = background.TransParent() / 10.0;
}

bool ApplyProjectToLayout(const core::TProject& project, const QString& layoutFile)
{
    if (!QFileInfo::exists(layoutFile))
        return copyStandardLayout(layoutFile);
    try {
        TKlayout layout;
        layout.LoadFromFile(layoutFile);
        FillLayoutFromProject(layout, project);
        layout.SaveToFile(layoutFile);
        return true;
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("layout: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace core
