/*
 * Drives a whole main form, from the import of a four-page PDF to the live book viewer, and checks
 * that the viewer follows what is edited in the design panels. The helpers run scripts in the
 * viewer's web page and turn the late answers into plain values that the test can poll. The test
 * takes one snapshot of the viewer's state before the edits, makes the edits in one go, and
 * compares a second snapshot with the first. The template is changed last, since it replaces the
 * background that the settings show.
 */
#include "app/flashhostcontrol.h"
#include "app/mainform/mainform.h"
#include "app/settings/colorbutton.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "import/importmodule.h"
#include "import/ui/importform.h"
#include "mainformtestkit.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/web/webflashruntime.h"
#include "support/testpdf.h"

#include <QCheckBox>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QPushButton>
#include <QTabWidget>
#include <QWebEnginePage>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using mainformtest::WaitUntil;

// The value of a script in the design preview's viewer page; invalid until it answers.
QVariant evaluate(app::TMainForm& form, const QString& script)
{
    // The cast gives null when there is no runtime or one of another kind. The invalid QVariant
    // returned then reads as an empty string in the callers.
    auto* runtime = dynamic_cast<platform::ui::web::WebFlashRuntime*>(form.swf_design->Runtime());
    if (!runtime)
        return {};
    QVariant result;
    bool answered = false;
    // The page answers through the callback after this call has returned, so the function waits
    // for the flag. It does not wait for a valid result, because a script that yields undefined
    // answers with an invalid one.
    runtime->Page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        answered = true;
    });
    WaitUntil([&] { return answered; }, 10000);
    return result;
}

// What the viewer reports of itself.
QJsonObject viewerState(app::TMainForm& form)
{
    // The state crosses as JSON text. A missing or unreadable answer parses to an empty object, in
    // which "loaded" reads as false, so polling can begin before the viewer is ready.
    const QString json = evaluate(form, QStringLiteral("JSON.stringify(window.pagewingViewer.state())")).toString();
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// What the viewer draws behind the book: "image", "color", "gradient" or "none".
QString shownBackground(app::TMainForm& form)
{
    // The empty dataset takes the place of an element that is not drawn yet; without it the script
    // would throw on null instead of giving an empty string.
    return evaluate(
        form, QStringLiteral("(document.querySelector('[data-kind][data-fill]') || {dataset: {}}).dataset.kind || ''"))
        .toString();
}

// Without a key the items themselves are taken as strings; with one, that field of each object is.
// For example, [{"title":"A"},{"title":"B"}] with "title" gives A and B. An item without the field
// gives an empty string, so the list keeps the length and order of the array.
QStringList texts(const QJsonArray& array, const char* key = nullptr)
{
    QStringList out;
    for (const QJsonValue& value : array)
        out << (key ? value.toObject().value(QLatin1String(key)).toVariant().toString() : value.toString());
    return out;
}

} // namespace

// The settings panel, bookmarks and contents against the real book viewer of the design preview.
TEST(DesignPreviewState, TheViewerFollowsTheSettingsBookmarksAndContents)
{
    // Locals go in reverse order, so the form is destroyed while the recorder, the language and
    // the sandbox still exist.
    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
    mainformtest::BoxRecorder boxes;
    qint64 now = 0;
    auto form = mainformtest::ShowMainForm(boxes, sandbox.root() + "State.pdf", { "One", "Two", "Three", "Four" }, now);
    ASSERT_TRUE(form);
    // The driver has to stand before the click: the import dialog is shown and answered while
    // click() runs, and the design page is expected as soon as it returns.
    mainformtest::ImportDialogDriver start([](import::ui::TImportForm& dialog) { dialog.rbt_ok->click(); },
        [](import::ui::TImportForm& dialog) { return dialog.rl_width->isVisible(); });
    form->rbt_newproject->click();
    ASSERT_TRUE(form->isDesignShown());
    // Two separate signs of readiness: the form enables its tab, and the viewer's page reports
    // itself loaded. The snapshot below needs the second one.
    ASSERT_TRUE(WaitUntil([&] { return form->tsSetting->isEnabled(); }, 90000)) << "no de_complete";
    ASSERT_TRUE(WaitUntil([&] { return viewerState(*form).value("loaded").toBool(); }, 30000));
    const QJsonObject before = viewerState(*form);
    EXPECT_EQ(before.value("book").toObject().value("pageCount").toInt(), 4);
    form->rpc_design_left->setCurrentWidget(form->tsSetting);

    auto* title = form->findChild<QLineEdit*>(QStringLiteral("rdt_magname"));
    auto* spine = form->findChild<app::ColorButton*>(QStringLiteral("rcc_spine"));
    auto* hardCover = form->findChild<QCheckBox*>(QStringLiteral("rck_hcover"));
    auto* print = form->findChild<QCheckBox*>(QStringLiteral("rck_print"));
    auto* addBookmark = form->findChild<QPushButton*>(QStringLiteral("rbt_add_bookmark"));
    auto* addEntry = form->findChild<QPushButton*>(QStringLiteral("rbt_add_toc"));
    // Controls are found by object name, so a renamed one ends the test here rather than at a null
    // pointer below.
    ASSERT_TRUE(title && spine && hardCover && print && addBookmark && addEntry);
    title->setText(QStringLiteral("A title the viewer shows"));
    // Pure red tells the byte orders apart: it is 0xFF0000 with red in the high byte and 0x0000FF
    // with red in the low one.
    spine->pick(QColor(255, 0, 0));
    // The two check boxes are toggled from whatever state they have, so the old state is kept and
    // the viewer is expected to show its opposite.
    const bool hardBefore = hardCover->isChecked();
    hardCover->click();
    const bool printShown = print->isChecked();
    print->click();
    addBookmark->click();
    addEntry->click();

    // The last polled state stays here, so the checks below read the very snapshot that met the
    // condition, and a timeout prints the last one seen. The condition looks for the first edit
    // (the title) and the last one (the contents entry).
    QJsonObject after;
    const bool followed = WaitUntil(
        [&] {
            after = viewerState(*form);
            return after.value("props").toObject().value("booktitle").toString()
                == QStringLiteral("A title the viewer shows")
                && after.value("toc").toArray().size() == 1;
        },
        20000);
    EXPECT_TRUE(followed) << QJsonDocument(after).toJson().toStdString();
    const QJsonObject props = after.value("props").toObject();
    EXPECT_EQ(props.value("spinecolor").toVariant().toLongLong(), 0xFF0000) << "pure red reaches the viewer as red";
    EXPECT_EQ(props.value("hardcover").toBool(), !hardBefore);
    // A ticked print box was unticked by the click, so its button must be gone; an unticked one
    // must have brought it.
    EXPECT_EQ(texts(after.value("buttons").toArray()).contains(QStringLiteral("btn_print")), !printShown);
    EXPECT_NE(texts(after.value("buttons").toArray()), texts(before.value("buttons").toArray()));
    ASSERT_EQ(after.value("bookmarks").toArray().size(), 1);
    EXPECT_EQ(texts(after.value("bookmarks").toArray(), "title"), QStringList { "New Bookmark" });
    EXPECT_EQ(texts(after.value("toc").toArray(), "title"), QStringList { "New Bookmark" });

    // Another template: the settings controls and the viewer's background follow after the reload.
    form->rpc_design_left->setCurrentWidget(form->tsTemplate);
    // The condition never holds, so this is a plain pause of 300 ms. It gives the tab just shown
    // time to lay out its lists, on which the item's rectangle used for the click depends.
    WaitUntil([] { return false; }, 300);
    QListWidget* classic = nullptr;
    QListWidgetItem* paper = nullptr;
    // The template is looked for by its text in each list of the tab. The list is kept along with
    // the item, as the click goes to that list's viewport.
    for (QListWidget* grid : form->tsTemplate->findChildren<QListWidget*>()) {
        for (int i = 0; i < grid->count(); ++i) {
            if (grid->item(i)->text() == QStringLiteral("paper"))
                std::tie(classic, paper) = std::make_pair(grid, grid->item(i));
        }
    }
    ASSERT_TRUE(classic && paper);
    auto* colourBackground = form->findChild<QRadioButton*>(QStringLiteral("rrb_backcolor"));
    auto* gradient = form->findChild<QCheckBox*>(QStringLiteral("rcb_use_color2"));
    ASSERT_TRUE(colourBackground && gradient);
    // The starting kind has to differ from "color", or the wait after the click would succeed
    // without any change.
    EXPECT_EQ(shownBackground(*form), QStringLiteral("gradient"));
    QTest::mouseClick(classic->viewport(), Qt::LeftButton, {}, classic->visualItemRect(paper).center());
    EXPECT_TRUE(WaitUntil([&] { return shownBackground(*form) == QStringLiteral("color"); }, 30000))
        << shownBackground(*form).toStdString();
    EXPECT_TRUE(colourBackground->isChecked());
    EXPECT_FALSE(gradient->isChecked());
    auto* colour = form->findChild<app::ColorButton*>(QStringLiteral("rcc_color1"));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->color(), QColor(0xee, 0xe6, 0xd6)) << "the paper template's colour";
    EXPECT_EQ(form->Project()->TemplateName(), QStringLiteral("paper"));
    // The edits marked the project as modified; clearing the mark lets the form go down with
    // nothing left to save.
    form->Project()->SetModified(false);
}
