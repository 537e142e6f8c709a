/*
 * Edits a font object of the project: family, size, styles and colour, plus text, address and
 * background colour where the object has them. The constructor reads the object into the fields
 * and Apply writes them back, so the two must mirror each other, colour conversions included. The
 * widgets are created for every kind of font, and the ones that do not fit are hidden. The object
 * is changed only through Apply, which OK runs.
 */
#include "app/dialogs/fontform.h"

#include "app/settings/colorbutton.h"
#include "core/colorutils.h"
#include "core/project/projectparts.h"
#include "preview/booksettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace app {

// The logo is tested first, so an object that passes both casts counts as a logo.
FontKind FontKindOf(const core::TFontObj& font)
{
    if (dynamic_cast<const core::TLogo*>(&font))
        return FontKind::Logo;
    if (dynamic_cast<const core::TMyFont*>(&font))
        return FontKind::Title;
    return FontKind::Plain;
}

TFontForm::TFontForm(core::TFontObj& font, QWidget* parent)
    : SmallDialog("frmFont", QStringLiteral("Font"), parent)
    , m_font(font)
    , m_kind(FontKindOf(font))
{
    pnl_name = new QWidget(Content());
    pnl_name->setObjectName(QStringLiteral("pnl_name"));
    auto* names = new QFormLayout(pnl_name);
    names->setContentsMargins(0, 0, 0, 0);
    lb_text = new QLabel(m_kind == FontKind::Logo ? tr("Logo Text") : tr("Magazine Name"), pnl_name);
    lb_text->setObjectName(QStringLiteral("lb_text"));
    rdt_text = new QLineEdit(pnl_name);
    rdt_text->setObjectName(QStringLiteral("rdt_text"));
    rdt_url = new QLineEdit(pnl_name);
    rdt_url->setObjectName(QStringLiteral("rdt_url"));
    names->addRow(lb_text, rdt_text);
    names->addRow(tr("Address"), rdt_url);
    Column()->addWidget(pnl_name);

    auto* form = new QFormLayout;
    rcb_font = new QFontComboBox(Content());
    rcb_font->setObjectName(QStringLiteral("rcb_font"));
    rcb_size = new QComboBox(Content());
    rcb_size->setObjectName(QStringLiteral("rcb_size"));
    // Editable, so that a size outside the list, such as 11, can be shown and typed.
    rcb_size->setEditable(true);
    for (int size : { 8, 9, 10, 12, 14, 16, 18, 20 })
        rcb_size->addItem(QString::number(size));
    auto* styles = new QHBoxLayout;
    const auto style = [this, styles](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, Content());
        box->setObjectName(QString::fromLatin1(name));
        styles->addWidget(box);
        return box;
    };
    rck_bold = style("rck_bold", tr("Bold"));
    rck_italic = style("rck_italic", tr("Italic"));
    rck_underline = style("rck_underline", tr("Underline"));
    rcc_font = new ColorButton(Content());
    rcc_font->setObjectName(QStringLiteral("rcc_font"));
    rcc_back = new ColorButton(Content());
    rcc_back->setObjectName(QStringLiteral("rcc_back"));
    form->addRow(tr("Font"), rcb_font);
    form->addRow(tr("Size"), rcb_size);
    form->addRow(QString(), styles);
    form->addRow(tr("Font color"), rcc_font);
    form->addRow(tr("Background color"), rcc_back);
    Column()->addLayout(form);
    AddButtons();

    // The casts look at the object itself and not at m_kind, so an object that is both a title and
    // a logo has all its fields filled.
    if (const auto* title = dynamic_cast<const core::TMyFont*>(&font)) {
        rdt_text->setText(title->Text());
        rdt_url->setText(title->Url());
    }
    if (const auto* logo = dynamic_cast<const core::TLogo*>(&font))
        rcc_back->setColor(preview::ColorOfProject(logo->BackColor()));
    rcb_font->setCurrentFont(QFont(font.Name()));
    // Read back from the box because it may show another family than the one asked for. If the
    // project names a family that is missing and the box shows Arial, Arial is remembered, and
    // Apply finds no change and keeps the project's name.
    m_shownFamily = rcb_font->currentFont().family();
    rcb_size->setCurrentText(QString::number(font.Size()));
    rck_bold->setChecked(font.GetBold());
    rck_italic->setChecked(font.GetItalic());
    rck_underline->setChecked(font.GetUnderline());
    // A font keeps the screen's colour order (red in the low byte); only the settings swap red and blue.
    rcc_font->setColor(preview::ColorOfProject(core::BgrToRgb(quint32(font.Color()))));
    pnl_name->setVisible(m_kind != FontKind::Plain);
    rcc_back->setVisible(m_kind == FontKind::Logo);
    // Hiding a field does not hide its label in a form layout, so the label is hidden separately.
    form->labelForField(rcc_back)->setVisible(m_kind == FontKind::Logo);
    resize(360, m_kind == FontKind::Plain ? 230 : 300);
    finishCreate();
}

// Can be called without closing the dialog. The font object is held by reference and must outlive
// the form.
void TFontForm::Apply()
{
    if (auto* title = dynamic_cast<core::TMyFont*>(&m_font)) {
        title->SetText(rdt_text->text());
        title->SetUrl(rdt_url->text());
    }
    if (auto* logo = dynamic_cast<core::TLogo*>(&m_font))
        logo->SetBackColor(qint32(preview::ProjectColorOf(rcc_back->color())));
    // A family this machine lacks is shown as its substitute; the project keeps its own unless another is picked.
    const QString family = rcb_font->currentFont().family();
    if (family != m_shownFamily)
        m_font.SetName(family);
    // Text that is no whole number above zero, such as "10.5" or "0", leaves the old size in
    // place.
    bool ok = false;
    const int size = rcb_size->currentText().trimmed().toInt(&ok);
    if (ok && size > 0)
        m_font.SetSize(size);
    m_font.SetBold(rck_bold->isChecked());
    m_font.SetItalic(rck_italic->isChecked());
    m_font.SetUnderline(rck_underline->isChecked());
    // Undoes the swap made when the colour was loaded: red 0xFF0000 goes back as 0x0000FF. Without
    // it, each OK would exchange red and blue. The logo's background colour is swapped in neither
    // direction.
    m_font.SetColor(qint32(core::RgbToBgr(quint32(preview::ProjectColorOf(rcc_font->color())))));
}

// Never refuses, since Apply passes over an unusable size instead of reporting it.
bool TFontForm::okClick()
{
    Apply();
    return true;
}

// A cancelled dialog leaves the font untouched, because the fields are separate from the object
// until Apply.
int ShowFontForm(core::TFontObj& font, QWidget* parent)
{
    TFontForm form(font, parent);
    return form.exec();
}

} // namespace app
