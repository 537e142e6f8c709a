/*
 * Builds a frameless dialog from one full-size picture with three transparent labels laid over it,
 * and turns a click on the picture into the dialog's result. The picture comes from the skin
 * folder or is painted on the spot. The constructor places the labels by fixed coordinates, and an
 * event filter on the picture ends the dialog, whose result ShowAboutForm narrows to 1 or 2.
 */
#include "app/aboutform.h"

#include "app/mainform/projectaddresses.h"
#include "core/pathgetter.h"
#include "core/ui/formtranslator.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace app {

namespace {

// Sizes the dialog, the picture and the fallback alike; the label positions below are worked out
// for it and must be changed along with it.
constexpr QSize kPictureSize(420, 260);

// The skin's picture; a plain gradient when the program folder has none, so the splash never fails.
QPixmap aboutPicture()
{
    QPixmap picture(core::GetSkinFolder() + QStringLiteral("about.png"));
    // Stretched to the exact size without keeping proportions, so a skin picture that is not 420 x
    // 260 is distorted rather than cropped.
    if (!picture.isNull())
        return picture.scaled(kPictureSize);
    QPixmap plain(kPictureSize);
    QPainter painter(&plain);
    QLinearGradient fill(0, 0, 0, kPictureSize.height());
    fill.setColorAt(0, QColor(0x3f, 0x62, 0x8c));
    fill.setColorAt(1, QColor(0x1d, 0x36, 0x57));
    painter.fillRect(plain.rect(), fill);
    return plain;
}

// The label belongs to its parent, which deletes it. Siblings made later lie on top, so these must
// be created after img_about to be seen.
QLabel* overlay(QWidget* parent, const char* name, const QRect& place, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kPictureSize);
    img_about = new QLabel(this);
    img_about->setObjectName(QStringLiteral("img_about"));
    img_about->setGeometry(rect());
    img_about->setPixmap(aboutPicture());
    img_about->installEventFilter(this);
    // 260 - 58 = 202 is the top of the first row. The text row starts at 228 and ends at 250, 10
    // pixels above the edge.
    const int band = kPictureSize.height() - 58;
    lb_version = overlay(this, "lb_version", QRect(14, band, 120, 22), Qt::AlignLeft | Qt::AlignVCenter);
    lb_version->setText(QStringLiteral("v") + core::ProgramVersion());
    lb_link = overlay(this, "lb_link", QRect(140, band, 266, 22), Qt::AlignRight | Qt::AlignVCenter);
    // A single arg() fills both %1 places, the link's target and its visible text.
    lb_link->setText(QStringLiteral("<a style=\"color: white\" href=\"%1\">%1</a>").arg(HomePageAddress()));
    lb_link->setOpenExternalLinks(true);
    lb_text = overlay(this, "lb_text", QRect(14, band + 26, 392, 22), Qt::AlignCenter);
    lb_text->setText(QStringLiteral("Turns documents and pictures into page-flipping books."));
    // Not a skinned form (it is the start's splash too), but its words come from the language file all the same.
    core::ui::TranslateForm(this);
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of any button. The labels are siblings of the picture, so a click on the
    // link does not arrive here as a picture click.
    if (watched == img_about && event->type() == QEvent::MouseButtonRelease) {
        done(1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int ShowAboutForm(QWidget* parent)
{
    TAboutForm form(parent);
    // Closing with Escape gives 0 from exec(), which becomes 2 here.
    return form.exec() == 1 ? 1 : 2;
}

} // namespace app
