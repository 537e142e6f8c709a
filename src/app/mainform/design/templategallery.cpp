/*
 * Shows templates as pictures in groups, with the recently used ones in group 0. BuildWhenNeeded
 * only notes the paths while the widget is hidden; the folder is read on the first show or the
 * first call that needs the groups or the recent list. A picture chosen outside group 0 is added
 * to the recent list, which is redrawn and saved before Choose gets the group and name. A group's
 * index in m_groups is also its index in gmb_template, so both must be filled together.
 */
#include "app/mainform/design/templategallery.h"

#include "core/orllog.h"
#include "core/templates/recents.h"
#include "core/templates/templategallery.h"
#include "core/ui/groupimagebox.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace app {

TemplateGallery::TemplateGallery(QWidget* parent)
    : QWidget(parent)
    , m_recents(std::make_unique<core::TRecents>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    gmb_template = new core::ui::TGroupImageBox(this);
    gmb_template->setObjectName(QStringLiteral("gmb_template"));
    gmb_template->setThumbnailSize(QSize(110, 90));
    layout->addWidget(gmb_template);
    lb_replaced = new QLabel(this);
    lb_replaced->setObjectName(QStringLiteral("lb_replaced"));
    lb_replaced->setWordWrap(true);
    lb_replaced->setContentsMargins(4, 4, 4, 4);
    lb_replaced->hide();
    layout->addWidget(lb_replaced);
    connect(gmb_template, &core::ui::TGroupImageBox::ItemChosen, this, &TemplateGallery::itemChosen);
}

// Defaulted here because the header only forward-declares TRecents, and unique_ptr needs the whole
// type to delete it.
TemplateGallery::~TemplateGallery() = default;

void TemplateGallery::BuildWhenNeeded(const QString& styleFolder, const QString& recentsPath)
{
    m_pendingStyleFolder = styleFolder;
    m_recentsPath = recentsPath;
    m_pending = true;
    // A widget already on screen may get no further show event, so the build cannot wait for one.
    if (isVisible())
        buildIfPending();
}

void TemplateGallery::buildIfPending()
{
    if (m_pending)
        Build(m_pendingStyleFolder, m_recentsPath);
}

void TemplateGallery::showEvent(QShowEvent* event)
{
    buildIfPending();
    QWidget::showEvent(event);
}

const core::TRecents& TemplateGallery::Recents()
{
    buildIfPending();
    return *m_recents;
}

QStringList TemplateGallery::Groups()
{
    buildIfPending();
    return m_groups;
}

void TemplateGallery::Build(const QString& styleFolder, const QString& recentsPath)
{
    // Cleared first: FillRecentTemplates at the end runs buildIfPending, which would otherwise
    // enter Build again without end.
    m_pending = false;
    m_recentsPath = recentsPath;
    m_recents = std::make_unique<core::TRecents>();
    if (QFileInfo::exists(recentsPath)) {
        try {
            m_recents->LoadFromFile(recentsPath);
        } catch (const std::exception& error) {
            core::WriteLog(QStringLiteral("templates_recent.xml not read: ") + QString::fromUtf8(error.what()));
            // A failed read may leave the list half filled, so an empty one takes its place.
            m_recents = std::make_unique<core::TRecents>();
        }
    }
    const core::TemplateGallery gallery = core::BuildTemplateGallery(styleFolder, *m_recents);
    m_groups = gallery.groups;
    gmb_template->Clear();
    for (const QString& group : m_groups)
        gmb_template->AddGroup(group);
    for (const core::GalleryItem& item : gallery.items)
        gmb_template->AddItem(item.group, item.picture, item.name);
    FillRecentTemplates();
}

void TemplateGallery::FillRecentTemplates()
{
    buildIfPending();
    gmb_template->ClearGroup(0);
    for (const core::GalleryItem& item : core::RecentGalleryItems(*m_recents))
        gmb_template->AddItem(0, item.picture, item.name);
    if (m_recentsPath.isEmpty())
        return;
    try {
        m_recents->SaveToFile(m_recentsPath);
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("templates_recent.xml not saved: ") + QString::fromUtf8(error.what()));
    }
}

void TemplateGallery::ShowReplaced(const QStringList& settings)
{
    // An empty list hides the label but leaves its old text in place.
    lb_replaced->setVisible(!settings.isEmpty());
    if (settings.isEmpty())
        return;
    lb_replaced->setText(tr("The template set the book's %1; the Settings tab changes them back.")
                             .arg(settings.join(QStringLiteral(", "))));
}

void TemplateGallery::SelectTemplate(const QString& group, const QString& name)
{
    buildIfPending();
    // The search starts at 1 to pass over the recent group. An exact match settles on one group;
    // without one, index is -1 and the groups equal but for case are tried until SelectItem
    // succeeds. With groups Recent, Classic and Modern, "modern" gives -1 and then matches at g =
    // 2.
    const int index = m_groups.indexOf(group, 1);
    for (int g = 1; g < m_groups.size(); ++g) {
        if ((index < 0 ? m_groups[g].compare(group, Qt::CaseInsensitive) == 0 : g == index)
            && gmb_template->SelectItem(g, name))
            return;
    }
}

void TemplateGallery::itemChosen(int group, const QString& name, const QString& picture)
{
    if (group < 0 || group >= m_groups.size())
        return;
    if (group != 0) {
        auto recent = std::make_unique<core::TRecent>();
        recent->Category = m_groups[group];
        recent->value = name;
        recent->ImagePath = picture;
        m_recents->AddUse(recent);
        FillRecentTemplates();
    }
    if (Choose)
        Choose(m_groups[group], name);
}

} // namespace app
