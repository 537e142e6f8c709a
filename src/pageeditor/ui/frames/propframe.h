#pragma once

#include "pageeditor/elements/framevalues.h"
#include "pageeditor/ui/frames/framehost.h"

#include <QSignalBlocker>
#include <QWidget>

#include <vector>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace core::ui {
class TOrlImageBtn;
}

namespace pageeditor::ui {

class TPNGButton;
class ToolStripBox;

// The base of the property frames: one row of control groups on the tool strip, sized for the editor's
// 70-pixel sheet. A frame never changes the model: each change the user makes asks the window, through the
// host, to store the frame into the element (CM_ITEM_CHOSEN with the frame's item and detail). While the
// loading flag is set those requests are dropped; the layer buttons, the style and action buttons and
// the text frame's bold, italic and underline buttons still send (they answer clicks only).
//
// Controls are public and named as in the language file, where each frame has its section under its class
// name. Edits apply once per change: spin boxes and the name box when the user is done with them, sliders
// on release and on key steps.
class PropFrame : public QWidget {
    Q_OBJECT
public:
    explicit PropFrame(FrameHost& host, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }
    // The action indicator: the action type's name, and which of the two action buttons shows. The loaders
    // give only whether there is an action; the window may name its type after loading.
    void ShowActionType(int type);

    QLineEdit* edtName = nullptr;
    QSpinBox* edtX = nullptr;
    QSpinBox* edtY = nullptr;
    QSpinBox* edtWidth = nullptr;
    QSpinBox* edtHeight = nullptr;
    TPNGButton* btnFirstLayer = nullptr;
    TPNGButton* btnLastLayer = nullptr;
    TPNGButton* btnFrontLayer = nullptr;
    TPNGButton* btnBacklayer = nullptr;
    core::ui::TOrlImageBtn* z = nullptr;
    ToolStripBox* pbTool = nullptr;
    TPNGButton* btnHaveAction = nullptr;
    TPNGButton* btnNotAction = nullptr;
    QLabel* lblHaveAction = nullptr;
    TPNGButton* btnList = nullptr;
    QLabel* imgListSkin = nullptr;
    QLabel* imgListborder = nullptr;
    QLabel* lblSkin = nullptr;

protected:
    // Sets the loading flag and blocks every control's signals while it lives.
    class LoadScope {
    public:
        explicit LoadScope(PropFrame& frame);
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;

    private:
        PropFrame& m_frame;
        bool m_wasLoading;
        std::vector<QSignalBlocker> m_blockers;
    };

    // What this frame's requests name (CM_ITEM_CHOSEN's wParam and lParam).
    virtual ChosenItem chosenItem() const = 0;
    virtual int chosenDetail() const = 0;
    // The picker the style button opens.
    virtual StylePicker stylePicker() const { return StylePicker::Shape; }
    // Asks the window to store the frame, unless loading.
    void Changed();
    FrameHost& host() const { return m_host; }

    // Groups, added left to right; then finishRow() puts "Save and Exit" at the right end, and the
    // descendant's constructor ends with finishCreate().
    QHBoxLayout* mainRow() const { return m_row; }
    QGridLayout* addGroup();
    void addSeparator();
    void addGeometryGroup(bool withName);
    // An element frame's first groups: name and geometry, then the layer buttons.
    void addElementGroups();
    void addLayerGroup();
    void addActionGroup();
    // The title label (named by the descendant) above the style picture.
    QGridLayout* addStyleGroup(QLabel* title);
    // The picture and movie frames' "keep aspect ratio" box above the alpha slider.
    void addAspectAlphaGroup(QCheckBox*& keepAspectRatio, QSlider*& alpha);
    void finishRow();
    void finishCreate();

    QLabel* makeLabel(const char* name, const QString& caption);
    QCheckBox* makeCheck(const char* name, const QString& caption);
    QSpinBox* makeSpin(const char* name, int minimum, int maximum);
    QSlider* makeSlider(const char* name);

    void loadGeometry(const FrameGeometry& geometry);
    FrameGeometry geometryValues() const;
    void loadStyle(const QString& path, const QString& picture);
    QString stylePath() const { return m_stylePath; }
    QString stylePicture() const { return m_stylePicture; }
    void loadAction(bool hasAction, int actionType);
    bool hasAction() const { return m_actionType != 0; }

    void resizeEvent(QResizeEvent* event) override;

private:
    FrameHost& m_host;
    QHBoxLayout* m_row = nullptr;
    bool m_loading = false;
    QString m_nameShown;
    QString m_stylePath;
    QString m_stylePicture;
    int m_actionType = 0;
};

} // namespace pageeditor::ui
