// The tool area of the editor window: tab buttons, the insertion tools and the property sheets.
#include "pageeditor/ui/pageeditorfrm.h"

#include "core/ui/imagebtn.h"
#include "pageeditor/ui/insertdropdown.h"
#include "pageeditor/ui/pageeditorskin.h"
#include "pageeditor/ui/pngbutton.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStackedWidget>

namespace pageeditor::ui {

namespace {

// Builds the tab row and the stack of sheets under it, with the insertion tools in captioned
// groups on the first sheet. A press on a tool goes to the session, and ToolsChanged shows which
// tool is locked. ShowSheet brings a sheet to the front and sets the tabs to match; m_sheet holds
// the sheet in front, and m_elementSheet the last one other than Insert. kTools and the sheet
// tables are read by enum value, so their order must follow EditorTool and EditorSheet.
struct ToolInfo {
    const char* name;
    const char* caption;
    bool available; // tools whose inserter lives in this window
};
// In EditorTool order.
const ToolInfo kTools[EditorToolCount] = {
    { "btnPlainTXT", "Plain TXT", false },
    { "btnDynamicTXT", "Dynamic TXT", false },
    { "btnBubbles", "Bubbles", false },
    { "btnImage", "Image", false },
    { "btnGallery", "Gallery", false },
    { "btnFlickr", "Flickr", false },
    { "btnScreenshot", "Screenshot", true },
    { "btnVideo", "Video", false },
    { "btnYouTube", "YouTube", false },
    { "btnVimeo", "Vimeo", false },
    { "btnMusic", "Music", false },
    { "btnSWF", "SWF", false },
    { "btnShape", "Shape", true },
};
// The order of the buttons on the strip, with the group that ends after each.
const EditorTool kStripOrder[] = { EditorTool::PlainTXT, EditorTool::DynamicTXT, EditorTool::Bubbles, EditorTool::Image,
    EditorTool::Gallery, EditorTool::Screenshot, EditorTool::Flickr, EditorTool::Video, EditorTool::YouTube,
    EditorTool::Vimeo, EditorTool::Music, EditorTool::SWF, EditorTool::Shape };

// The strip's groups: the first tool of each, the caption under it and that caption's widget name.
struct ToolGroup {
    // A group opens when the strip order reaches this tool and runs until the next group's first
    // tool. Screenshot and Flickr thus stand under "Image", because kStripOrder has them after
    // Image and before Video; moving a tool there can move it to another group.
    EditorTool first;
    const char* name;
    const char* caption;
};
const ToolGroup kToolGroups[] = { { EditorTool::PlainTXT, "lblGroupTXT", "TXT" },
    { EditorTool::Image, "lblGroupImage", "Image" }, { EditorTool::Video, "lblGroupMedia", "Media" },
    { EditorTool::Shape, "lblGroupIllustration", "Illustration" } };

// The position is the EditorSheet value, and one loop reads this table together with
// kSheetCaptions, so a new sheet needs an entry at the same place in both.
const char* const kSheetNames[] = { "tbInsert", "tbDynamicTXT", "tbTXT", "tbBubbles", "tbImage", "tbGallery", "tbVideo",
    "tbYouTube", "tbVimeo", "tbSound", "tbSWF", "tbShape", "tbPage" };
// Each caption becomes its sheet's window title, from which ShowSheet takes the text of the
// properties tab.
const char* const kSheetCaptions[] = { "Insert", "Dynamic TXT", "TXT", "Bubbles", "Image", "Gallery", "Video",
    "YouTube", "Vimeo", "Sound", "SWF", "Shape", "Properties" };

// The name is both the widget's object name and the base of its skin file names, so renaming a
// tool also changes which pictures it loads. The caption serves as text and tool tip, and is drawn
// into the picture when the file is missing.
core::ui::TOrlImageBtn* makeToolButton(
    QWidget* parent, const QString& name, const QString& caption, QSize size, bool available)
{
    auto* button = new core::ui::TOrlImageBtn(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(caption);
    const QPixmap normal = PageEditorSkinPicture(name, SkinState::Normal, size, caption);
    if (available) {
        button->SetPictureMouseLeave(normal);
        button->SetPictureMouseEnter(PageEditorSkinPicture(name, SkinState::Hot, size, caption));
        button->SetPictureClickLock(PageEditorSkinPicture(name, SkinState::Down, size, caption));
    } else {
        // A tool that cannot insert yet looks it: its picture at a third of its opacity, whatever the mouse does.
        const QPixmap dimmed = QPixmap::fromImage(DisabledPicture(normal.toImage()));
        button->SetPictureMouseLeave(dimmed);
        button->SetPictureMouseEnter(dimmed);
        button->SetPictureClickLock(dimmed);
    }
    // A disabled button does not react to the mouse, so its pressed signal never starts a tool.
    button->setEnabled(available);
    button->setFixedSize(size);
    button->SetLockState(false);
    return button;
}

} // namespace

QWidget* TPageEditorfrm::buildToolArea()
{
    auto* pnltool = new QWidget(this);
    pnltool->setObjectName(QStringLiteral("pnltool"));
    auto* column = new QVBoxLayout(pnltool);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    auto* pnlbtn = new QWidget(pnltool);
    pnlbtn->setObjectName(QStringLiteral("pnlbtn"));
    auto* tabs = new QHBoxLayout(pnlbtn);
    tabs->setContentsMargins(0, 0, 0, 0);
    auto makeTab = [&](const char* name, const QString& caption) {
        auto* tab = new TPNGButton(pnlbtn);
        tab->setObjectName(QString::fromLatin1(name));
        tab->SetButtonStyle(TPNGButtonStyle::pbsFlat);
        tab->SetCaption(caption);
        tab->SetDownFontColor(QColor(0x1F, 0x4E, 0x8C));
        tab->setFixedSize(90, 22);
        tabs->addWidget(tab);
        return tab;
    };
    btnTabInsert = makeTab("btnTabInsert", QStringLiteral("Insert"));
    btnTabElem = makeTab("btnTabElem", QStringLiteral("Properties"));
    btntabDynamicTxt = makeTab("btntabDynamicTxt", QStringLiteral("Dynamic TXT"));
    // Shares its place with btnTabElem: ShowSheet makes one of the two visible, this one for a
    // dynamic text.
    btntabDynamicTxt->hide();
    btnTabInsert->SetLockState(true);
    tabs->addStretch(1);
    column->addWidget(pnlbtn);
    connect(btnTabInsert, &TPNGButton::clicked, this, [this] {
        // Set before the call, because ShowSheet refuses Insert while m_sheet is Page. The user's
        // own click must get past that rule.
        m_sheet = EditorSheet::Insert;
        ShowSheet(EditorSheet::Insert);
    });
    auto showProperties = [this] {
        // Acts only from the tools, since any other sheet is a property sheet already. With
        // nothing selected it opens the page's sheet.
        if (m_sheet == EditorSheet::Insert)
            ShowSheet(m_session.selected() > 0 ? m_elementSheet : EditorSheet::Page);
    };
    connect(btnTabElem, &TPNGButton::clicked, this, showProperties);
    connect(btntabDynamicTxt, &TPNGButton::clicked, this, showProperties);

    PageTool = new QStackedWidget(pnltool);
    PageTool->setObjectName(QStringLiteral("PageTool"));
    PageTool->setFixedHeight(70);
    // The sheets are added in table order, so an EditorSheet value can be used directly as the
    // stack index, here and in ShowSheet and sheet().
    for (int i = 0; i < int(std::size(kSheetNames)); ++i) {
        auto* sheet = new QWidget(PageTool);
        sheet->setObjectName(QString::fromLatin1(kSheetNames[i]));
        sheet->setWindowTitle(QString::fromLatin1(kSheetCaptions[i]));
        PageTool->addWidget(sheet);
    }
    auto* tbInsert = PageTool->widget(0);
    auto* strip = new QHBoxLayout(tbInsert);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(2);
    QHBoxLayout* row = nullptr;
    // For each tool the inner loop looks for a group that begins with it and, if there is one,
    // starts a new row; otherwise the tool joins the current row. The first tool in kStripOrder
    // must begin a group, or row would still be null when its button is added.
    for (EditorTool tool : kStripOrder) {
        for (const ToolGroup& group : kToolGroups) {
            if (group.first != tool)
                continue;
            // Each group is a row of tools over its caption.
            if (row)
                strip->addSpacing(10);
            auto* column = new QVBoxLayout;
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(2);
            column->addLayout(row);
            auto* caption = new QLabel(QString::fromLatin1(group.caption), tbInsert);
            caption->setObjectName(QString::fromLatin1(group.name));
            caption->setAlignment(Qt::AlignCenter);
            QFont small = caption->font();
            small.setPixelSize(10);
            caption->setFont(small);
            QPalette grey = caption->palette();
            grey.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
            caption->setPalette(grey);
            column->addWidget(caption);
            strip->addLayout(column);
        }
        // Looked up by enum value and not by strip position, as the two orders differ for Flickr
        // and Screenshot.
        const ToolInfo& info = kTools[int(tool)];
        // A tool is live if this window has its inserter or the extensions insert with dialogs.
        // That is asked once, while building, so a later change of the answer would not reach the
        // buttons.
        auto* button = makeToolButton(tbInsert, QString::fromLatin1(info.name), QString::fromLatin1(info.caption),
            QSize(54, 48), info.available || m_extensions.InsertsWithDialogs());
        // Stored by enum value, where ToolsChanged looks for it.
        m_tools.at(size_t(tool)) = button;
        row->addWidget(button);
        // pressed fires when the mouse button goes down, so the tool reacts before the release;
        // the exit button below uses clicked and waits for it.
        connect(button, &QAbstractButton::pressed, this, [this, tool] { toolPressed(tool); });
        // Only tools with a picker get a drop-down, placed in the same row right after the button.
        if (const auto picker = InsertPickerOf(tool))
            row->addWidget(buildDropDown(tbInsert, *picker, m_extensions.InsertsWithDialogs()));
    }
    strip->addSpacing(10);
    z = makeToolButton(tbInsert, QStringLiteral("z"), QStringLiteral("Save and Exit"), QSize(63, 48), true);
    strip->addWidget(z);
    strip->addStretch(1);
    connect(z, &QAbstractButton::clicked, this, &TPageEditorfrm::SaveAndExit);
    column->addWidget(PageTool);
    return pnltool;
}

TPNGButton* TPageEditorfrm::buildDropDown(QWidget* sheet, InsertPicker picker, bool enabled)
{
    TPNGButton* drop = MakeInsertDropDown(sheet, picker, 48);
    drop->setEnabled(enabled);
    // The picker's pick locks its tool afresh, so a tool armed before must not stay armed beside it.
    connect(drop, &TPNGButton::clicked, this, [this, picker, drop] {
        UnlockTools();
        m_extensions.ToggleInsertPicker(picker, drop);
    });
    connect(drop, &TPNGButton::mouseEntered, this, [this, picker] { m_extensions.SetInsertPickerHover(picker, true); });
    connect(drop, &TPNGButton::mouseExited, this, [this, picker] { m_extensions.SetInsertPickerHover(picker, false); });
    return drop;
}

// Leaves the buttons as they are; their lock is set in ToolsChanged.
void TPageEditorfrm::toolPressed(EditorTool tool) { m_session.PressTool(tool); }

void TPageEditorfrm::UnlockTools() { m_session.UnlockTools(); }

void TPageEditorfrm::ToolsChanged(EditorTool locked)
{
    for (int i = 0; i < EditorToolCount; ++i) {
        // Each existing button is set afresh, so at most one stays locked, and a value that
        // matches no tool unlocks them all. Entries are null until buildToolArea has filled them.
        if (m_tools.at(size_t(i)))
            m_tools.at(size_t(i))->SetLockState(i == int(locked));
    }
}

void TPageEditorfrm::ShowSheet(EditorSheet sheet)
{
    // Asking for the tools while the page sheet shows keeps the page sheet.
    if (sheet == EditorSheet::Insert && m_sheet == EditorSheet::Page) {
        // Only the lock is put back: m_sheet stays Page and the stack is not touched.
        btnTabElem->SetLockState(true);
        return;
    }
    m_sheet = sheet;
    PageTool->setCurrentIndex(int(sheet));
    // Insert is not kept in m_elementSheet, so the properties tab can lead back from the tools to
    // the sheet shown before them.
    const bool insert = sheet == EditorSheet::Insert;
    if (!insert)
        m_elementSheet = sheet;
    // The tab names the sheet it opens: the selected element's, else the page's; a dynamic text has its own.
    const EditorSheet tabSheet = insert ? (m_session.selected() > 0 ? m_elementSheet : EditorSheet::Page) : sheet;
    // With the tools in front, an element selected and Image as the last element sheet, tabSheet
    // is Image: btnTabElem is visible, reads "Image" and is unlocked. With the DynamicTXT sheet in
    // front, btntabDynamicTxt takes its place and is locked.
    const bool dynamicText = tabSheet == EditorSheet::DynamicTXT;
    btnTabElem->setVisible(!dynamicText);
    btntabDynamicTxt->setVisible(dynamicText);
    // For a dynamic text the hidden tab gets the page sheet's caption, "Properties", as the
    // visible tab carries its own.
    btnTabElem->SetCaption(PageTool->widget(int(dynamicText ? EditorSheet::Page : tabSheet))->windowTitle());
    btnTabInsert->SetLockState(insert);
    btnTabElem->SetLockState(!insert && !dynamicText);
    btntabDynamicTxt->SetLockState(!insert && dynamicText);
}

// Valid only after buildToolArea has made the stack; the stack keeps ownership of the sheet.
QWidget* TPageEditorfrm::sheet(EditorSheet which) const { return PageTool->widget(int(which)); }

} // namespace pageeditor::ui
