#pragma once

#include "pageeditor/pageeditorsession.h"
#include "pageeditor/pageeditorview.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QListWidget;
class QStackedWidget;
class QWidget;

namespace core {
class TBookEx;
}
namespace core::ui {
class TOrlImageBtn;
class TSVTrackbar;
} // namespace core::ui
namespace platform::ui {
class TShockwaveFlashEx;
}

namespace pageeditor {
class PageEditorAdapter;
}

namespace pageeditor::ui {

class FlashPageMovie;
class PageOutlineTree;
class ScreenCapture;
class TPageEditorScrollbox;
class TPNGButton;

// The page editor window: a borderless modal window with the insertion tools and property sheets at the
// top, the page thumbnails at the left, the page on its canvas in the middle and the zoom at the bottom.
// The canvas is the Flash host playing the work folder's page-editor movie, whatever runtime is registered
// for it. The window is a view of its session; the parts other modules supply come through `extensions`.
// Split by concern: frame (pageeditorfrm.cpp), tools and sheets, canvas and zoom, notifications, undo,
// page grid.
class TPageEditorfrm : public QDialog, public PageEditorView {
    Q_OBJECT
public:
    explicit TPageEditorfrm(
        PageEditorAdapter& adapter, PageEditorExtensions* extensions = nullptr, QWidget* parent = nullptr);
    ~TPageEditorfrm() override;

    // The book and the page (index over all chapters) to start on; the first page is opened after show.
    void SetBook(core::TBookEx* book, const QString& workFolder, int pageIndex);
    // Whether the user changed the book while the window was open.
    bool bookChanged() const { return m_session.bookChanged(); }
    PageEditorSession& session() { return m_session; }
    platform::ui::TShockwaveFlashEx* flash() const { return SWF; }
    void SetScreenCapture(std::unique_ptr<ScreenCapture> capture);
    // Replaces the message box (tests).
    void SetMessageBox(std::function<void(const QString&)> warn) { m_warn = std::move(warn); }

    int zoomPosition() const;
    void SetZoomPosition(int position);
    void ZoomIn();
    void ZoomOut();
    QRect canvasGeometry() const;
    core::ui::TOrlImageBtn* toolButton(EditorTool tool) const { return m_tools.at(size_t(tool)); }
    EditorSheet shownSheet() const { return m_sheet; }
    QListWidget* thumbnails() const { return imgEVPage; }
    // The sheet of the tool area that shows that kind of properties.
    QWidget* sheet(EditorSheet which) const;

    // PageEditorView
    void SetCanvasEnabled(bool enabled) override;
    void SetUndoButtons(bool canUndo, bool canRedo) override;
    void ShowSheet(EditorSheet sheet) override;
    void ToolsChanged(EditorTool locked) override;
    void SetCanvasBackground(qint64 argb) override;
    void LayoutCanvas() override;
    void PageChanged(int globalIndex) override;
    void SelectionChanged(int element) override;
    void ShowMessage(const QString& text, bool fatal) override;
    void StartScreenshot(const QRect& rect) override;
    void ElementListChanged(ElementListChange change, int element) override;

    PageOutlineTree* outline() const { return PageListTree; }
    // The user chose an outline node: its page, and its element or -1 for the page node.
    void PageListTreeChange(int chapter, int page, int element);

public slots:
    void Undo();
    void Redo();
    void UnlockTools();
    void SaveAndExit();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // pageeditorfrm.cpp
    QWidget* buildTitleBar();
    QWidget* buildStatusBar();
    void loadFile();
    // pageeditortools.cpp
    QWidget* buildToolArea();
    void toolPressed(EditorTool tool);
    TPNGButton* buildDropDown(QWidget* sheet, InsertPicker picker, bool enabled);
    // pageeditorcanvas.cpp
    QWidget* buildCanvas();
    void flashMouseDown(Qt::MouseButton button, int x, int y);
    void flashKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // pageeditorpages.cpp
    QWidget* buildPagePanel();
    void fillThumbnails();
    void refreshThumbnail(int globalIndex);
    void thumbnailChosen(int row);
    void updatePageLabel();
    // pageeditorundo.cpp
    void buildUndoShortcuts();
    // screenshot
    void takeScreenshot();
    // pageeditoroutline.cpp
    void buildBookPage(QBoxLayout* column);
    void outlinePageChanged(int globalIndex);
    void outlineSelectionChanged(int element);

    PageEditorAdapter& m_adapter;
    std::unique_ptr<PageEditorExtensions> m_ownExtensions;
    PageEditorExtensions& m_extensions;
    PageEditorSession m_session;
    std::unique_ptr<FlashPageMovie> m_movie;
    std::unique_ptr<ScreenCapture> m_capture;
    int m_startPage = 0;
    bool m_fatal = false;
    bool m_closed = false;
    bool m_shown = false;
    QRect m_screenshotRect;
    // Restored after the capture: the window comes back normal or maximised, as it was.
    Qt::WindowStates m_stateBeforeScreenshot;
    std::function<void(const QString&)> m_warn;
    EditorSheet m_sheet = EditorSheet::Insert;
    int m_thumbnailPage = -1; // the page whose thumbnail is renewed when it is left
    // The property sheet of the selected element, for the tab after a visit to the Insert tools.
    EditorSheet m_elementSheet = EditorSheet::Page;

    QWidget* pnltop = nullptr;
    QLabel* lblFrmName = nullptr;
    TPNGButton* btnUndo = nullptr;
    TPNGButton* btnRedo = nullptr;
    TPNGButton* btnClose = nullptr;
    TPNGButton* btnTabInsert = nullptr;
    TPNGButton* btnTabElem = nullptr;
    TPNGButton* btntabDynamicTxt = nullptr;
    QStackedWidget* PageTool = nullptr;
    std::array<core::ui::TOrlImageBtn*, EditorToolCount> m_tools {};
    core::ui::TOrlImageBtn* z = nullptr;
    QListWidget* imgEVPage = nullptr;
    TPageEditorScrollbox* pnlpreView = nullptr;
    QWidget* pnlSWF = nullptr;
    platform::ui::TShockwaveFlashEx* SWF = nullptr;
    QLabel* lblPage = nullptr;
    QLabel* lblSizepos = nullptr;
    core::ui::TSVTrackbar* SVTrackbar1 = nullptr;
    TPNGButton* btnadd = nullptr;
    TPNGButton* btndecrease = nullptr;
    QStackedWidget* BookPage = nullptr;
    TPNGButton* btnPage = nullptr;
    TPNGButton* btnOutLine = nullptr;
    PageOutlineTree* PageListTree = nullptr;
};

// Opens the editor modally on a book; true when the user changed it.
bool EditBookPages(core::TBookEx& book, const QString& workFolder, int pageIndex, QWidget* parent = nullptr,
    PageEditorExtensions* extensions = nullptr);

} // namespace pageeditor::ui
