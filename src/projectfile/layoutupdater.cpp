#include "projectfile/layoutupdater.h"

#include "core/orllog.h"
#include "core/project/project.h"
#include "core/viewer/layout.h"
#include "core/viewer/projectlayout.h"

#include <QFileInfo>

#include <stdexcept>

namespace projectfile {

namespace {

// The layout's background text for the project's background: a picture, a colour or a gradient.
QString megazineBackground(const core::TBackgd& background)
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

} // namespace

LayoutUpdater::LayoutUpdater(const core::TProject& project)
    : m_project(project)
{
}

void LayoutUpdater::Update(const QString& layoutFile) const
{
    try {
        if (!QFileInfo::exists(layoutFile))
            throw std::runtime_error("missing");
        core::viewer::TKlayout layout;
        layout.LoadFromFile(layoutFile);
        core::viewer::FillTitleFromFont(*layout.navigation->title, *m_project.MyFont());
        core::viewer::FillBrandFromLogo(*layout.brand, *m_project.Logo());
        const core::TBackgd& background = *m_project.Backgd();
        core::viewer::TKbackground& bg = *layout.megazine->megazinebg;
        bg.background = megazineBackground(background);
        const QString style = background.ImageStyle().toLower();
        if (background.AType() == 0 && style == QLatin1String("center"))
            bg.anchors = QStringLiteral("(pw-w)/2,(ph-h)/2");
        else if (background.AType() == 0 && style == QLatin1String("tile"))
            bg.backgroundrepeat = true;
        bg.alpha = background.TransParent() / 10.0;
        layout.SaveToFile(layoutFile);
    } catch (const std::exception&) {
        core::WriteLog(QStringLiteral("layout file is not exist!"));
    }
}

} // namespace projectfile
