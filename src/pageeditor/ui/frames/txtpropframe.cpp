#include "pageeditor/ui/frames/txtpropframe.h"

#include "core/book/effects.h"
#include "core/book/textelems.h"
#include "core/ui/baseform.h"
#include "pageeditor/ui/frames/frameparts.h"
#include "pageeditor/ui/frames/otherspacefrm.h"
#include "pageeditor/ui/pngbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace pageeditor::ui {

namespace {

const char* const kSizes[] = { "12", "14", "16", "18", "20", "22", "24", "28", "32", "36", "40", "44", "48", "56", "64",
    "72", "80", "90", "100" };

} // namespace

TTxtPropFrame::TTxtPropFrame(FrameHost& host, QWidget* parent)
    : PropFrame(host, parent)
    , m_workingCopy(std::make_unique<core::Ttxt>())
{
    m_askSpace = [this](int current, const QString& title) -> std::optional<int> {
        TotherSpaceFrm form(title, current, this);
        if (form.exec() != core::ui::mrOk)
            return std::nullopt;
        return form.value();
    };
    addElementGroups();
    buildFontGroup();
    addSeparator();
    buildFormatGroup();
    addSeparator();
    buildEffectGroup();
    lblDynamicTxt = makeLabel("lblDynamicTxt", QStringLiteral("Dynamic TXT"));
    lblBubble = makeLabel("lblBubble", QStringLiteral("Bubbles"));
    QGridLayout* style = addStyleGroup(lblDynamicTxt);
    style->addWidget(lblBubble, 0, 0, 1, 2);
    addSeparator();
    addActionGroup();
    finishRow();
    buildMenus();
    finishCreate();
    m_noEffect = lblHaveEffect->text();
    SetMode(TextMode::Plain);
}

TTxtPropFrame::~TTxtPropFrame() = default;

void TTxtPropFrame::buildFontGroup()
{
    QGridLayout* grid = addGroup();
    cbbFont = new QComboBox(this);
    cbbFont->setObjectName(QStringLiteral("cbbFont"));
    cbbFont->addItems(QFontDatabase::families());
    cbbFont->setFixedSize(140, 22);
    edtSize = new QComboBox(this);
    edtSize->setObjectName(QStringLiteral("edtSize"));
    edtSize->setEditable(true);
    edtSize->setInsertPolicy(QComboBox::NoInsert);
    for (const char* size : kSizes)
        edtSize->addItem(QString::fromLatin1(size));
    edtSize->setEditText(QStringLiteral("12"));
    edtSize->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtSize));
    edtSize->setFixedSize(56, 22);
    edtColor = new ColorSwatch(this);
    edtColor->setObjectName(QStringLiteral("edtColor"));
    chkSelectable = makeCheck("chkSelectable", QStringLiteral("Selectable"));
    grid->addWidget(cbbFont, 0, 0, 1, 2);
    grid->addWidget(edtSize, 0, 2);
    grid->addWidget(edtColor, 1, 0);
    grid->addWidget(chkSelectable, 1, 1, 1, 2);
    connect(cbbFont, &QComboBox::activated, this, &TTxtPropFrame::Changed);
    connect(edtSize->lineEdit(), &QLineEdit::textEdited, this, &TTxtPropFrame::sizeEdited);
    connect(edtSize->lineEdit(), &QLineEdit::editingFinished, this, &TTxtPropFrame::sizeDone);
    connect(edtSize, &QComboBox::activated, this, &TTxtPropFrame::sizeDone);
    connect(edtColor, &ColorSwatch::colorChosen, this, &TTxtPropFrame::Changed);
}

void TTxtPropFrame::buildFormatGroup()
{
    QGridLayout* grid = addGroup();
    btnBold = MakeFrameButton(this, "btnBold", FrameGlyph::Bold, QStringLiteral("Bold"));
    btnItalic = MakeFrameButton(this, "btnItalic", FrameGlyph::Italic, QStringLiteral("Incline "));
    btnUnderLine = MakeFrameButton(this, "btnUnderLine", FrameGlyph::Underline, QStringLiteral("Underline"));
    btnStrikeOut = MakeFrameButton(this, "btnStrikeOut", FrameGlyph::StrikeOut, QString());
    btnStrikeOut->hide();
    btnLeft = MakeFrameButton(this, "btnLeft", FrameGlyph::AlignLeft, QStringLiteral("left-aligned"));
    btnCenter = MakeFrameButton(this, "btnCenter", FrameGlyph::AlignCenter, QStringLiteral("centre-aligned"));
    btnRight = MakeFrameButton(this, "btnRight", FrameGlyph::AlignRight, QStringLiteral("right-aligned"));
    btnBoth = MakeFrameButton(this, "btnBoth", FrameGlyph::AlignJustify, QStringLiteral("Justify align"));
    btnChangeULC = MakeFrameButton(this, "btnChangeULC", FrameGlyph::ChangeCase, QStringLiteral("Change case"));
    btnsetLineSpace
        = MakeFrameButton(this, "btnsetLineSpace", FrameGlyph::LineSpace, QStringLiteral("Line and paragraph spacing"));
    btnLetterSpace = MakeFrameButton(this, "btnLetterSpace", FrameGlyph::LetterSpace, QStringLiteral("Spacing"));
    int column = 0;
    for (TPNGButton* button : { btnBold, btnItalic, btnUnderLine, btnChangeULC })
        grid->addWidget(button, 0, column++);
    column = 0;
    for (TPNGButton* button : { btnLeft, btnCenter, btnRight, btnBoth, btnsetLineSpace, btnLetterSpace })
        grid->addWidget(button, 1, column++);
    grid->addWidget(btnStrikeOut, 0, 5);
    for (TPNGButton* button : { btnBold, btnItalic, btnUnderLine, btnStrikeOut })
        connect(button, &TPNGButton::clicked, this, [this, button] { styleToggled(button); });
    for (TPNGButton* button : { btnLeft, btnCenter, btnRight, btnBoth })
        connect(button, &TPNGButton::clicked, this, [this, button] { alignClicked(button); });
}

void TTxtPropFrame::buildEffectGroup()
{
    QGridLayout* grid = addGroup();
    const QString hint = QStringLiteral("Set effect when element in/out");
    lblEffect = makeLabel("lblEffect", QStringLiteral("Effect"));
    btnHaveeffect = MakeFrameButton(this, "btnHaveeffect", FrameGlyph::Effect, hint);
    btnNotEffect = MakeFrameButton(this, "btnNotEffect", FrameGlyph::NoEffect, hint);
    lblHaveEffect = makeLabel("lblHaveEffect", QStringLiteral("No Effect"));
    lblHaveEffect->setFixedWidth(100);
    grid->addWidget(lblEffect, 0, 0);
    grid->addWidget(btnHaveeffect, 0, 1);
    grid->addWidget(btnNotEffect, 0, 1);
    grid->addWidget(lblHaveEffect, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    for (TPNGButton* button : { btnHaveeffect, btnNotEffect })
        connect(button, &TPNGButton::clicked, this, &TTxtPropFrame::chooseEffects);
}

void TTxtPropFrame::SetMode(TextMode mode)
{
    m_mode = mode;
    const bool plain = mode == TextMode::Plain;
    lblDynamicTxt->setVisible(mode == TextMode::Dynamic);
    lblBubble->setVisible(mode == TextMode::Bubble);
    for (QWidget* control : std::initializer_list<QWidget*> { imgListborder, btnList, lblSkin })
        control->setVisible(!plain);
    lblEffect->setVisible(plain);
    lblHaveEffect->setVisible(plain);
    if (plain) {
        showEffects();
    } else {
        btnHaveeffect->hide();
        btnNotEffect->hide();
    }
}

void TTxtPropFrame::Load(const TextFrameValues& values)
{
    LoadScope loading(*this);
    loadGeometry(values.geometry);
    m_content = values.content;
    m_leading = values.leading;
    m_letterspacing = values.letterspacing;
    loadFont(values.font);
    edtSize->setEditText(QString::number(values.size));
    m_sizeShown = values.size;
    edtColor->setWindowColor(values.color);
    btnBold->SetLockState(values.bold);
    btnItalic->SetLockState(values.italic);
    btnUnderLine->SetLockState(values.underline);
    chkSelectable->setChecked(values.selectable);
    const QString& align = values.align;
    btnLeft->SetLockState(align == QLatin1String("left"));
    btnCenter->SetLockState(align == QLatin1String("center"));
    btnRight->SetLockState(align == QLatin1String("right"));
    btnBoth->SetLockState(!btnLeft->LockState() && !btnCenter->LockState() && !btnRight->LockState());
    loadStyle(values.stylePath, values.stylePicture);
    loadAction(values.hasAction, values.actionType);
    if (m_mode == TextMode::Plain)
        showEffects();
}

TextFrameValues TTxtPropFrame::values() const
{
    TextFrameValues values;
    values.geometry = geometryValues();
    values.content = m_content;
    values.leading = m_leading;
    values.letterspacing = m_letterspacing;
    values.font = cbbFont->currentIndex() == m_loadedFontIndex ? m_loadedFont : cbbFont->currentText();
    values.size = m_sizeShown;
    values.color = edtColor->windowColor();
    values.bold = btnBold->LockState();
    values.italic = btnItalic->LockState();
    values.underline = btnUnderLine->LockState();
    values.selectable = chkSelectable->isChecked();
    values.align = btnLeft->LockState() ? QStringLiteral("left")
        : btnCenter->LockState()        ? QStringLiteral("center")
        : btnRight->LockState()         ? QStringLiteral("right")
        : btnBoth->LockState()          ? QStringLiteral("justify")
                                        : QString();
    values.stylePath = stylePath();
    values.stylePicture = stylePicture();
    values.hasAction = hasAction();
    return values;
}

// A family the machine lacks is listed first and stays the text's font until the user picks another; the
// loaded spelling is kept, so storing the frame again never renames the font.
void TTxtPropFrame::loadFont(const QString& family)
{
    if (m_addedFontIndex >= 0) {
        cbbFont->removeItem(m_addedFontIndex);
        m_addedFontIndex = -1;
    }
    int index = cbbFont->findText(family, Qt::MatchFixedString);
    if (index < 0 && !family.isEmpty()) {
        cbbFont->insertItem(0, family);
        index = m_addedFontIndex = 0;
    }
    cbbFont->setCurrentIndex(index);
    m_loadedFont = family;
    m_loadedFontIndex = index;
}

} // namespace pageeditor::ui
