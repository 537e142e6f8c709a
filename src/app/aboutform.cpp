#include "app/aboutform.h"

#include "core/pathgetter.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app {

TAboutForm::TAboutForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Orlanta Leafwright4"), this);
    QFont font = title->font();
    font.setPointSize(font.pointSize() * 2);
    title->setFont(font);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Version ") + core::ProgramVersion(), this));
    resize(420, 180);
}

} // namespace app
