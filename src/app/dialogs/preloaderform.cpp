/*
 * Shows one preloader at a time from a list of names, with Previous and Next to move through it.
 * The constructor fixes the start index and builds the controls, then showEntry fills them; after
 * that each button goes through Step, which moves the index and calls showEntry again.
 * ShowPreloaderForm runs the dialog and turns its result into an index for the caller.
 */
#include "app/dialogs/preloaderform.h"

#include "core/orlutils.h"
#include "platform/ui/shockwaveflashex.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace app {

// The index is clamped into the list: with three names, 7 becomes 2 and -4 becomes 0. An empty
// list gives -1, which showEntry reads as no entry.
TPreloaderForm::TPreloaderForm(const QStringList& names, int index, const QString& folder, QWidget* parent)
    : SmallDialog("frmPreloader", QStringLiteral("Preloader"), parent)
    , m_names(names)
    , m_index(names.isEmpty() ? -1 : qBound(0, index, int(names.size()) - 1))
    , m_folder(core::IncludeTrailingSeparator(folder))
{
    swf_preloader = new platform::ui::TShockwaveFlashEx(Content());
    swf_preloader->setObjectName(QStringLiteral("swf_preloader"));
    swf_preloader->setMinimumSize(320, 200);
    Column()->addWidget(swf_preloader, 1);
    auto* row = new QHBoxLayout;
    rbt_previous = new QPushButton(tr("Previous"), Content());
    rbt_previous->setObjectName(QStringLiteral("rbt_previous"));
    lb_name = new QLabel(Content());
    lb_name->setObjectName(QStringLiteral("lb_name"));
    lb_name->setAlignment(Qt::AlignCenter);
    rbt_next = new QPushButton(tr("Next"), Content());
    rbt_next->setObjectName(QStringLiteral("rbt_next"));
    row->addWidget(rbt_previous);
    row->addWidget(lb_name, 1);
    row->addWidget(rbt_next);
    Column()->addLayout(row);
    AddButtons();
    connect(rbt_next, &QPushButton::clicked, this, [this] { Step(1); });
    connect(rbt_previous, &QPushButton::clicked, this, [this] { Step(-1); });
    resize(380, 330);
    finishCreate();
    showEntry();
}

void TPreloaderForm::Step(int by)
{
    // A step past either end is ignored, so the list does not wrap round.
    const int target = m_index + by;
    if (target < 0 || target >= m_names.size())
        return;
    m_index = target;
    showEntry();
}

void TPreloaderForm::showEntry()
{
    rbt_previous->setEnabled(m_index > 0);
    rbt_next->setEnabled(m_index >= 0 && m_index < m_names.size() - 1);
    const QString name = m_index >= 0 ? m_names[m_index] : QString();
    lb_name->setText(name);
    const QString movie = m_folder + name + QStringLiteral(".swf");
    // SetMovie is called only for a movie file that exists; otherwise just the label and buttons
    // change.
    if (!name.isEmpty() && QFileInfo(movie).isFile())
        swf_preloader->SetMovie(movie);
}

int ShowPreloaderForm(const QStringList& names, int index, const QString& folder, QWidget* parent)
{
    TPreloaderForm form(names, index, folder, parent);
    return form.exec() == core::ui::mrOk ? form.Index() : index;
}

} // namespace app
