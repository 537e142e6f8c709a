// The editor on the virtual display with an element of a kind selected and its frame in its sheet, on the
// program's canvas: build/tests/pageeditor/frames/window-<kind>.png.
#include "editingfixture.h"

#include "core/book/page.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/pickers/listfrm.h"
#include "platform/ui/shockwaveflashex.h"

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace pageeditor;
using editingtest::EditingFixture;

TEST(ElementEditingScreenshot, EachSheetWithItsElementSelected)
{
    struct Case {
        const char* name;
        EditorTool tool;
        elementstest::ScriptedDialogs::Answer answer;
        EditorSheet sheet;
    };
    const Case cases[] = {
        { "text", EditorTool::PlainTXT, { 1, "Words on the page" }, EditorSheet::TXT },
        { "shape", EditorTool::Shape, {}, EditorSheet::Shape },
        { "vimeo", EditorTool::Vimeo, { 1, "76979871" }, EditorSheet::Vimeo },
        { "page", EditorTool::None, {}, EditorSheet::Page },
    };
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingFixture e(true);
        ASSERT_TRUE(e.f.open(1));
        e.window().showMaximized();
        ASSERT_TRUE(windowtest::WaitUntil([&] { return e.window().isMaximized() || e.window().width() >= 1200; }));
        e.window().LayoutCanvas();
        if (c.tool != EditorTool::None) {
            const int index = e.draw(c.tool, c.answer, QRect(60, 260, 420, 120));
            ASSERT_TRUE(e.selectByMovie(index));
        } else {
            // The editor opens on the Insert tools; the page's sheet is behind the properties tab.
            QTest::mouseClick(e.window().findChild<QWidget*>(QStringLiteral("btnTabElem")), Qt::LeftButton);
        }
        ASSERT_EQ(e.window().shownSheet(), c.sheet);
        windowtest::WaitUntil([] { return false; }); // let the window settle
        const QImage shot
            = e.window().screen()->grabWindow(e.window().winId()).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(
            QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/window-") + QLatin1String(c.name) + QStringLiteral(".png")));
        // The frame fills its sheet and every visible control lies inside it.
        QWidget* sheet = e.window().sheet(c.sheet);
        QWidget* frame = sheet->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->height(), sheet->height());
        for (QWidget* child : frame->findChildren<QWidget*>()) {
            if (child->isVisible() && child->parentWidget() == frame)
                EXPECT_TRUE(frame->rect().contains(child->geometry())) << child->objectName().toStdString();
        }
    }
}

// The Insert sheet with its drop-downs and the gallery style picker open under its button; the picker is a
// window of its own, so the whole screen is taken: window-insert-picker.png.
TEST(ElementEditingScreenshot, InsertSheetWithAPickerOpen)
{
    EditingFixture e(true);
    ASSERT_TRUE(e.f.open(1));
    e.window().showMaximized();
    ASSERT_TRUE(windowtest::WaitUntil([&] { return e.window().isMaximized() || e.window().width() >= 1200; }));
    e.window().LayoutCanvas();
    QWidget* insertTab = e.window().findChild<QWidget*>(QStringLiteral("btnTabInsert"));
    QTest::mouseClick(insertTab, Qt::LeftButton, {}, insertTab->rect().center());
    ASSERT_EQ(e.window().shownSheet(), EditorSheet::Insert);
    QWidget* button = e.window().findChild<QWidget*>(QStringLiteral("btnGalDrop"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QWidget* picker = e.editing().picker(ui::pkGallery);
    ASSERT_TRUE(picker->isVisible());
    windowtest::WaitUntil([] { return false; }); // let the thumbnails load and the pop-up settle
    const QImage shot = e.window().screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/window-insert-picker.png")));
    EXPECT_TRUE(picker->isVisible());
}
