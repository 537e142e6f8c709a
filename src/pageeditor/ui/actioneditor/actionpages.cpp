/*
 * Creates the controls of the action dialog: ten stacked pages, one for each action kind, the
 * shared title panel and the mouse-over effect group. Both build methods run once from the
 * constructor and only fill the public control pointers; LoadAction and fields() then move the
 * values. The order of pages, combo entries and radio ids carries meaning, since the rest of the
 * dialog addresses them by number. Browse and add buttons go through chooseActionFiles, which
 * keeps a separate folder for each kind of file.
 */
#include "core/uilanguage.h"
#include "pageeditor/dialogs/mediachecks.h"
#include "pageeditor/ui/actioneditor/actionlistfrm.h"
#include "pageeditor/ui/dialogs/listeditor.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QToolButton>
#include <QToolTip>

namespace pageeditor::ui {

namespace {

void fillStylesInto(QComboBox& combo, const QStringList& paths)
{
    // Entries keep the order of the list, because the dialog passes styles on as indexes into
    // m_styles. The full path travels as item data, while the user sees the name without folder
    // and last suffix.
    for (const QString& path : paths)
        combo.addItem(QFileInfo(path).completeBaseName(), path);
}

QLineEdit* edit(const char* name, QWidget* parent)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(QLatin1String(name));
    return line;
}

QLineEdit* digits(const char* name, QWidget* parent)
{
    QLineEdit* line = edit(name, parent);
    // The pattern also accepts the empty text and sets no upper limit. It restrains typing only;
    // setText() in LoadAction is not checked against it. The edit is the validator's parent and
    // deletes it.
    line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
    return line;
}

// A page of the kind tabs: a form of captioned rows.
QFormLayout* page(QStackedWidget* tabs, const char* name)
{
    auto* widget = new QWidget(tabs);
    widget->setObjectName(QLatin1String(name));
    auto* form = new QFormLayout(widget);
    // The position in the stack is the order of the calls, and kindChosen shows page kind - 1.
    tabs->addWidget(widget);
    return form;
}

// A file edit with its browse button, which puts the chosen file into the edit.
QWidget* fileRow(QLineEdit* line, const std::function<QStringList()>& choose)
{
    auto* row = new QWidget(line->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The edit was created as a child of the tabs; it moves into the row so that it is laid out,
    // shown and deleted with its button.
    line->setParent(row);
    auto* button = new QToolButton(row);
    button->setText(QStringLiteral("..."));
    // The function is captured by value, since the argument may be a temporary that is gone when
    // the button is clicked. With row as the context the connection ends together with the row.
    QObject::connect(button, &QToolButton::clicked, row, [line, choose] {
        const QStringList files = choose();
        // A cancelled file dialog gives no files, and the edit keeps its text.
        if (!files.isEmpty())
            line->setText(files.first());
    });
    layout->addWidget(line, 1);
    layout->addWidget(button);
    return row;
}

} // namespace

void TActionListfrm::buildPages()
{
    // The page() calls below must stay in the order of kKindCaptions: tsVideo is the seventh, so
    // it has index 6 and belongs to kind 7. A page inserted in the middle shifts the ones after
    // it.
    QFormLayout* form = page(tabs, "tsPage");
    edtgotopage = digits("edtgotopage", tabs);
    form->addRow(QStringLiteral("Goto Page"), edtgotopage);

    form = page(tabs, "tsLink");
    edtLink = edit("edtLink", tabs);
    cbbtarget = new QComboBox(tabs);
    cbbtarget->setObjectName(QStringLiteral("cbbtarget"));
    cbbtarget->addItems(LinkTargets());
    form->addRow(QStringLiteral("Link"), edtLink);
    form->addRow(QStringLiteral("Target"), cbbtarget);

    form = page(tabs, "tsEmail");
    edtEmail = edit("edtEmail", tabs);
    form->addRow(QStringLiteral("Email"), edtEmail);

    form = page(tabs, "tsWin");
    mmo = new QPlainTextEdit(tabs);
    mmo->setObjectName(QStringLiteral("mmo"));
    form->addRow(QStringLiteral("Content"), mmo);

    form = page(tabs, "tsFSCommand");
    cbbfunction = new QComboBox(tabs);
    cbbfunction->setObjectName(QStringLiteral("cbbfunction"));
    cbbfunction->addItems(BuiltInFunctions());
    edtfunction = edit("edtfunction", tabs);
    form->addRow(QStringLiteral("Funcion"), cbbfunction);
    form->addRow(QString(), edtfunction);
    // The box only helps to fill the edit, whose text is the stored function. As activated is not
    // sent for changes made in code, LoadAction can set the box without overwriting a name that is
    // missing from the list.
    connect(cbbfunction, &QComboBox::activated, this, [this] { edtfunction->setText(cbbfunction->currentText()); });
    // The descriptions show beside the pointer while the list is open.
    connect(cbbfunction->view(), &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
        // Descriptions are matched to functions by row, so the comma-separated text must follow
        // the order of BuiltInFunctions(), with no comma inside a description. A row past its end
        // gives an empty text, which hides the tip.
        const QStringList help = core::GetLangConstant(QStringLiteral("CONST_ACTION_FSCommand")).split(u',');
        QToolTip::showText(QCursor::pos() + QPoint(10, 20), help.value(index.row()).trimmed());
    });
    // Without mouse tracking the view does not report the entry under a pointer that moves with no
    // button pressed.
    cbbfunction->view()->setMouseTracking(true);

    form = page(tabs, "tsJSFunc");
    edtJsFunction = edit("edtJsFunction", tabs);
    form->addRow(QStringLiteral("Function"), edtJsFunction);

    form = page(tabs, "tsVideo");
    btnVideo = edit("btnVideo", tabs);
    cbbVideo = new QComboBox(tabs);
    cbbVideo->setObjectName(QStringLiteral("cbbVideo"));
    form->addRow(QStringLiteral("Filename"),
        fileRow(btnVideo, [this] { return chooseActionFiles(m_folders.video, VideoFilter(), false); }));
    form->addRow(QStringLiteral("Skin"), cbbVideo);

    form = page(tabs, "tsMusic");
    cbbMusic = new QComboBox(tabs);
    cbbMusic->setObjectName(QStringLiteral("cbbMusic"));
    lvMusic = new TListEditor(272, 8, tabs);
    lvMusic->setObjectName(QStringLiteral("lvMusic"));
    form->addRow(QStringLiteral("Skin"), cbbMusic);
    form->addRow(lvMusic);
    // Several files may be chosen at once, and they are added after the existing tracks; a
    // cancelled dialog adds nothing.
    connect(lvMusic, &TListEditor::addClicked, this,
        [this] { lvMusic->appendRows(chooseActionFiles(m_folders.audio, MusicFilter(), true)); });

    form = page(tabs, "tsSWF");
    btnSWF = edit("btnSWF", tabs);
    form->addRow(QStringLiteral("Filename"),
        fileRow(btnSWF, [this] { return chooseActionFiles(m_folders.swf, SwfFilter(), false); }));

    form = page(tabs, "tsGallery");
    cbbGallery = new QComboBox(tabs);
    cbbGallery->setObjectName(QStringLiteral("cbbGallery"));
    lvGallery = new TListEditor(272, 8, tabs);
    lvGallery->setObjectName(QStringLiteral("lvGallery"));
    form->addRow(QStringLiteral("Style"), cbbGallery);
    form->addRow(lvGallery);
    connect(lvGallery, &TListEditor::addClicked, this,
        [this] { lvGallery->appendRows(chooseActionFiles(m_folders.gallery, PictureFilter(), true)); });

    // Has to wait until the three boxes exist, and must precede LoadAction, which selects their
    // entries by index.
    fillStylesInto(*cbbGallery, m_styles.galleries);
    fillStylesInto(*cbbVideo, m_styles.videoSkins);
    fillStylesInto(*cbbMusic, m_styles.musicSkins);

    // The panel belongs to the dialog body rather than to a page because three kinds use it; the
    // constructor places it below the stack.
    pnlTitle = new QWidget(body());
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    auto* title = new QGridLayout(pnlTitle);
    title->setContentsMargins(0, 0, 0, 0);
    edttitle = edit("edttitle", pnlTitle);
    edtWidth = digits("edtWidth", pnlTitle);
    edtHeight = digits("edtHeight", pnlTitle);
    title->addWidget(new QLabel(QStringLiteral("Title"), pnlTitle), 0, 0);
    title->addWidget(edttitle, 0, 1, 1, 3);
    title->addWidget(new QLabel(QStringLiteral("Width"), pnlTitle), 1, 0);
    title->addWidget(edtWidth, 1, 1);
    title->addWidget(new QLabel(QStringLiteral("Height"), pnlTitle), 1, 2);
    title->addWidget(edtHeight, 1, 3);
}

void TActionListfrm::buildEffectPart()
{
    grpEffect = new QGroupBox(QStringLiteral("Mouse Enter & Mouse Out Action"), body());
    grpEffect->setObjectName(QStringLiteral("grpEffect"));
    grpEffect->setCheckable(true);
    auto* grid = new QGridLayout(grpEffect);
    effects = new QButtonGroup(this);
    const char* const captions[] = { "None", "Add Border", "Zoom", "Shake", "Glow", "Brighten", "Shadow" };
    // The id is the effect number that LoadAction and fields() test: 1 for the border, 2 for the
    // zoom and 4 for the glow. Reordering the captions would attach the edits to other effects.
    for (int i = 0; i < 7; ++i) {
        auto* radio = new QRadioButton(QLatin1String(captions[i]), grpEffect);
        effects->addButton(radio, i);
        // Four buttons to a row in the even columns, leaving the odd ones for edits: Glow, i = 4,
        // lands in row 1, column 0, and its edit goes into column 1. The two colour edits sit in
        // row 2 under their effects' columns.
        grid->addWidget(radio, i / 4, (i % 4) * 2);
    }
    effects->button(0)->setChecked(true);
    edtNum = digits("edtNum", grpEffect);
    edtNum->setText(QStringLiteral("3"));
    // One "." at most: the zoom is written with a dot whatever the locale.
    edtzoom = edit("edtzoom", grpEffect);
    // Digits may be missing on either side of the dot, so "1." and ".5" are accepted, while a
    // comma is not.
    edtzoom->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), edtzoom));
    edtzoom->setText(QStringLiteral("1.2"));
    edtglow = digits("edtglow", grpEffect);
    edtglow->setText(QStringLiteral("2"));
    // The colour edits start empty and, unlike the three number edits, have no default to fall
    // back to.
    edtColor = digits("edtColor", grpEffect);
    edtglowColor = digits("edtglowColor", grpEffect);
    grid->addWidget(edtNum, 0, 3);
    grid->addWidget(edtColor, 2, 3);
    grid->addWidget(edtzoom, 0, 5);
    grid->addWidget(edtglow, 1, 1);
    grid->addWidget(edtglowColor, 2, 1);
    // Emptied edits fall back to their defaults at once.
    for (auto [line, fallback] : { std::pair { edtNum, "3" }, { edtzoom, "1.2" }, { edtglow, "2" } })
        connect(line, &QLineEdit::textChanged, line, [line, fallback](const QString& text) {
            // setText() triggers this handler again, but with a text that is not empty, so it
            // stops after one round. The captured fallback points to a string literal and stays
            // valid for as long as the edit lives.
            if (text.isEmpty())
                line->setText(QLatin1String(fallback));
        });
}

// Each kind of file starts in the folder last used for it.
QStringList TActionListfrm::chooseActionFiles(QString* folder, const QString& filter, bool many)
{
    // A null folder leaves the dialog's starting folder as it was last set, possibly by another
    // kind of file.
    if (folder)
        setFolder(*folder);
    const QStringList files = ChooseFiles(filter, many);
    // Writes through the pointer to the owner's setting, so the folder is remembered even when the
    // action dialog is cancelled later. The string must therefore outlive the dialog. Choosing no
    // file keeps the previous folder.
    if (folder && !files.isEmpty())
        *folder = QFileInfo(files.first()).absolutePath();
    return files;
}

} // namespace pageeditor::ui
