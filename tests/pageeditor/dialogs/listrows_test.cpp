/*
 * Checks the striped colours of list rows, first as a pure function and then as pixels. The first
 * test asks for the colours of a row number with and without selection. The second fills a list
 * editor with four rows, selects one, grabs the list's viewport and samples points in each row.
 * Both use the same fixed window and highlight colours, so the outcome does not depend on the
 * desktop's theme.
 */
#include "pageeditor/ui/dialogs/listeditor.h"
#include "pageeditor/ui/dialogs/listrowdelegate.h"

#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace pageeditor::ui;

namespace {

const QColor kWindow(0xED, 0xEA, 0xE8);
const QColor kHighlight(0x30, 0x8C, 0xC6);

TEST(ListRows, ColoursByRowAndSelection)
{
    // Even rows are grey and odd rows take the window colour. Selection overrides both, so rows 0
    // and 1 look the same once selected, with white text.
    const struct {
        int row;
        bool selected;
        QColor background;
        QColor text;
    } rows[] = {
        { 0, false, QColor(0xEB, 0xEB, 0xEB), Qt::black },
        { 1, false, kWindow, Qt::black },
        { 2, false, QColor(0xEB, 0xEB, 0xEB), Qt::black },
        { 0, true, kHighlight, Qt::white },
        { 1, true, kHighlight, Qt::white },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.row << (r.selected ? " selected" : ""));
        const ListRowColours colours = ListRowColoursFor(r.row, r.selected, kWindow, kHighlight);
        EXPECT_EQ(colours.background, r.background);
        EXPECT_EQ(colours.text, r.text);
    }
}

// The gallery and music lists drawn: each row filled with its colour inside a one-pixel inset, the selected
// one in the highlight colour.
TEST(ListRows, TheListEditorDrawsItsRowsSo)
{
    TListEditor editor(300, 6);
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Window, kWindow);
    palette.setColor(QPalette::Highlight, kHighlight);
    editor.setPalette(palette);
    editor.list()->setPalette(palette);
    editor.setRows({ QStringLiteral("/pictures/a.jpg"), QStringLiteral("/pictures/b.jpg"),
        QStringLiteral("/pictures/c.jpg"), QStringLiteral("/pictures/d.jpg") });
    editor.select(1);
    editor.resize(420, 200);
    editor.show();
    const QImage shot = editor.list()->viewport()->grab().toImage();
    // Row 1 is the selected one and shows the highlight; rows 0 and 2 are even and row 3 is odd.
    const QColor expected[] = { QColor(0xEB, 0xEB, 0xEB), kHighlight, QColor(0xEB, 0xEB, 0xEB), kWindow };
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const QRect rect = editor.list()->visualItemRect(editor.list()->item(row));
        ASSERT_FALSE(rect.isEmpty());
        // the right of the row in view, where no caption reaches
        const int x = std::min(rect.right(), shot.width() - 1) - 3;
        // The centre of the row must carry its fill. The same column at the top line must not, as
        // that line belongs to the inset around it.
        EXPECT_EQ(shot.pixelColor(x, rect.center().y()).rgb(), expected[row].rgb());
        EXPECT_NE(shot.pixelColor(x, rect.top()).rgb(), expected[row].rgb()) << "the inset";
    }
}

} // namespace
