/*
 * Tests the languages tab and the language edit form against small language folders written to a
 * sandbox. For the tab, filling copies the languages of the book into the work folder, an edit in
 * a list is written back to the XML there, and the adapter then asks the preview to refresh. The
 * tests read those files and the requests kept by a recording control. In the tab's test a
 * callback replaces the edit dialog; the form's own test runs the real one.
 */
#include "app/languages/languageeditform.h"
#include "app/mainform/design/languagestab.h"
#include "core/book/book.h"
#include "core/project/project.h"
#include "preview/flashadapter.h"

#include "support/testsandbox.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace languagestabtest {

using namespace app;

namespace {

class RecordingControl : public preview::FlashControl {
public:
    QStringList requests;
    QString Movie() const override { return QStringLiteral("book.swf"); }
    bool CallFunction(const QString& request, QString*) override
    {
        // Keeps only the first two string arguments of the request, joined by a space. Splitting
        // at the opening tag puts an argument at the start of each section, and the cut at the
        // next '<' drops the rest: the strings refreshFlag and DE,xx become "refreshFlag DE,xx".
        // With no second argument the space remains, as in "refreshLang ".
        requests << request.section(QStringLiteral("<string>"), 1, 1).section(u'<', 0, 0) + u' '
                + request.section(QStringLiteral("<string>"), 2, 2).section(u'<', 0, 0);
        return true;
    }
};

// A program folder with en and de (flag DE in lower case), a user folder and a work folder.
struct Folders {
    // Declared first, because the initialisers below build their paths from its root.
    testsupport::TestSandbox sandbox;
    core::LanguageRoots roots { sandbox.root() + QStringLiteral("exe/langs/"),
        sandbox.root() + QStringLiteral("exe/flags/"), sandbox.root() + QStringLiteral("user/langs/"),
        sandbox.root() + QStringLiteral("user/flags/") };
    // Only the paths are set here; the constructor does not create the work folders.
    QString langs = sandbox.root() + QStringLiteral("work/files/langs/");
    QString flags = sandbox.root() + QStringLiteral("work/files/flags/");

    Folders()
    {
        for (const char* code : { "en", "de" }) {
            const QString c = QString::fromLatin1(code);
            // Each text ends in the code or is the code, except "back", so a test can tell which
            // language it sees. The third text has a label but no name and must still be listed.
            sandbox.writeFile(QStringLiteral("exe/langs/%1/megazine.xml").arg(c),
                QStringLiteral("<lang id=\"%1\"><t name=\"LNG_LANGUAGE_NAME\" label=\"Name\">%1</t>"
                               "<t name=\"LNG_NEXT\" label=\"Next Page\">next-%1</t><t label=\"Back\">back</t></lang>")
                    .arg(c)
                    .toUtf8());
            // The odd case of this name is deliberate: the tab has to find the zoom texts all the
            // same.
            sandbox.writeFile(QStringLiteral("exe/langs/%1/Zoom.XML").arg(c),
                QStringLiteral("<lang id=\"%1\"><t label=\"Zoom in\">zoom-%1</t></lang>").arg(c).toUtf8());
            flag(QStringLiteral("exe/flags/%1.png").arg(c), Qt::blue);
        }
        // Gray, unlike the blue language flags, so comparing file contents shows whether a flag or
        // this fallback was copied.
        flag(QStringLiteral("exe/flags/none.png"), Qt::gray);
        QDir().mkpath(roots.userLangs);
    }
    void flag(const QString& relative, Qt::GlobalColor colour) const
    {
        // QImage does not create folders when it saves, so the parent folder comes first.
        QDir().mkpath(QFileInfo(sandbox.root() + relative).path());
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(colour);
        image.save(sandbox.root() + relative);
    }
};

// Finds a view by object name, so the test does not depend on the order of tab.views; gives -1
// when none has that name.
int viewIndex(const LanguagesTab& tab, const char* name)
{
    for (int i = 0; i < tab.views.size(); ++i) {
        if (tab.views[i]->objectName() == QLatin1String(name))
            return i;
    }
    return -1;
}

} // namespace

TEST(LanguagesTab, BookLanguagesTextsAndFlags)
{
    Folders f;
    core::TProject project;
    // Each code is a case of its own: DE differs in case from its folder, qq has no folder at all,
    // and en is shown first although it stands last.
    project.SetBookLangs(QStringLiteral("DE,qq,en"));
    RecordingControl control;
    preview::TFlashAdapter adapter;
    adapter.Bind(&control);
    LanguagesTab tab(&adapter);
    tab.setRoots(f.roots);
    tab.setWorkFolders(f.langs, f.flags);
    tab.resize(300, 560);
    tab.show();
    tab.FillBookLanguages(project);

    EXPECT_EQ(tab.rcb_language->currentText(), QStringLiteral("en"));
    EXPECT_TRUE(control.requests.isEmpty()) << "filling sends nothing";
    EXPECT_EQ(testsupport::ReadFile(f.langs + QStringLiteral("qq/megazine.xml")),
        testsupport::ReadFile(f.roots.programLangs + QStringLiteral("en/megazine.xml")))
        << "a code without a folder gets the English files";
    const int magazine = viewIndex(tab, "rlv_magazine");
    const int zoom = viewIndex(tab, "rlv_zoom");
    const int draw = viewIndex(tab, "rlv_draw");
    ASSERT_EQ(tab.views[magazine]->topLevelItemCount(), 3);
    EXPECT_EQ(tab.views[zoom]->topLevelItem(0)->text(1), QStringLiteral("zoom-en")) << "file names in any case";
    EXPECT_EQ(tab.views[draw]->topLevelItemCount(), 0);
    // The height grows by 20 for each row on a base of 70: three texts give 130, an empty list 70.
    EXPECT_EQ(tab.views[magazine]->minimumHeight(), 3 * 20 + 70);
    EXPECT_EQ(tab.views[draw]->minimumHeight(), 70);

    // Edit the second text in place and press Enter.
    QTreeWidget& view = *tab.views[magazine];
    tab.rgp_language->setCurrentWidget(&view);
    // Row 1 is the text "next-en", and column 1 holds the text rather than its label. The line
    // edit exists only while the cell is being edited, so it is looked up after editItem.
    view.setCurrentItem(view.topLevelItem(1), 1);
    view.editItem(view.topLevelItem(1), 1);
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("Weiter"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits a Return on the next turn of the loop
    // The file must hold the new text in place of the old one, with its neighbour untouched, and
    // the preview must have been asked to refresh once.
    const QByteArray written = testsupport::ReadFile(f.langs + QStringLiteral("en/megazine.xml"));
    EXPECT_TRUE(written.contains(">Weiter<")) << written.constData();
    EXPECT_TRUE(written.contains(">back<"));
    EXPECT_FALSE(written.contains("next-en"));
    EXPECT_EQ(control.requests, (QStringList { "refreshLang " }));
    tab.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/languages.png"));

    // The editor takes the shown language away: the first is shown, the flags follow.
    control.requests.clear();
    // Stands in for the dialog: it changes the list and returns 1 for accepted, while the 2 used
    // further down means cancelled. With en gone from the list, the tab has to move to the first
    // remaining code.
    tab.EditLanguages = [](QStringList& codes) {
        codes = QStringList { "DE", "xx" };
        return 1;
    };
    int bookWrites = 0;
    tab.BookChanged = [&](core::TProject&) { ++bookWrites; };
    tab.rbt_languageClick();
    EXPECT_EQ(project.BookLangs(), QStringLiteral("DE,xx"));
    EXPECT_EQ(project.book()->lang(), QStringLiteral("DE,xx"));
    EXPECT_EQ(tab.rcb_language->currentText(), QStringLiteral("DE"));
    EXPECT_EQ(tab.views[zoom]->topLevelItem(0)->text(1), QStringLiteral("zoom-de"));
    EXPECT_EQ(bookWrites, 1);
    EXPECT_EQ(testsupport::ReadFile(f.flags + QStringLiteral("de.png")),
        testsupport::ReadFile(f.roots.programFlags + QStringLiteral("de.png")))
        << "an upper-case code finds its lower-case flag";
    // No folder holds a flag for xx, so the neutral one is copied under its name.
    EXPECT_EQ(testsupport::ReadFile(f.flags + QStringLiteral("xx.png")),
        testsupport::ReadFile(f.roots.programFlags + QStringLiteral("none.png")));
    EXPECT_TRUE(control.requests.contains(QStringLiteral("refreshFlag DE,xx")));
    // The language refresh has to be the last request, after the one for the flags.
    EXPECT_EQ(control.requests.last(), QStringLiteral("refreshLang "));

    tab.EditLanguages = [](QStringList&) { return 2; };
    tab.rbt_languageClick();
    EXPECT_EQ(project.BookLangs(), QStringLiteral("DE,xx")) << "cancel changes nothing";
}

TEST(LanguagesTab, HiddenFontListSetsTheFontOfEveryTextList)
{
    // The tab is built without an adapter here, as changing the font of the lists needs no
    // preview.
    LanguagesTab tab(nullptr);
    ASSERT_NE(tab.rfc_language, nullptr);
    EXPECT_TRUE(tab.rfc_language->isHidden());
    ASSERT_GT(tab.rfc_language->count(), 1);
    const QString other = tab.rfc_language->itemText(tab.rfc_language->count() - 1);
    // Were the last font already in use, the checks below would pass without the change having any
    // effect.
    ASSERT_NE(other, tab.views.first()->font().family());
    tab.rfc_language->setCurrentIndex(tab.rfc_language->count() - 1);
    // The count is checked before the loop, which would pass on an empty list.
    ASSERT_EQ(tab.views.size(), 14);
    for (const QTreeWidget* view : tab.views)
        EXPECT_EQ(view->font().family(), other) << view->objectName().toStdString();
}

TEST(LanguageEditForm, TicksDeletesAndRefusals)
{
    Folders f;
    // Two languages the program does not have: mine lies only in the user's folder, ben only in
    // the project's work folder.
    f.sandbox.writeFile(QStringLiteral("user/langs/mine/megazine.xml"), "<lang id=\"mine\"/>");
    f.sandbox.writeFile(QStringLiteral("work/files/langs/ben/megazine.xml"), "<lang id=\"ben\"/>");
    QStringList warnings;
    TLanguageEditForm form(f.roots, { "en", "ben" }, f.langs);
    // Collects the warnings in place of a message box, which would hold up the test.
    form.Warn = [&](const QString& text, const QString&) { warnings << text; };
    form.show();
    QStringList rows;
    for (int i = 0; i < form.LVLangs->count(); ++i)
        rows << form.LVLangs->item(i)->text();
    // The codes passed in come first and in their order, followed by the languages not in use.
    EXPECT_EQ(rows, (QStringList { "en", "ben", "mine", "de" }));
    EXPECT_TRUE(QFileInfo(f.roots.userLangs + QStringLiteral("ben/megazine.xml")).isFile())
        << "a project-only language is copied to the user's languages";
    form.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/languageedit.png"));

    // Row 0 is en and row 3 is de. Both deletions are refused with one warning each, so the rows
    // do not shift and mine is still at row 2 for the deletion that succeeds.
    form.LVLangs->setCurrentRow(0);
    form.BtnDelete->click();
    form.LVLangs->setCurrentRow(3);
    form.BtnDelete->click();
    EXPECT_EQ(warnings.size(), 2) << "English and a program language stay";
    EXPECT_EQ(form.LVLangs->count(), 4);
    form.LVLangs->setCurrentRow(2);
    form.BtnDelete->click();
    EXPECT_FALSE(QFileInfo::exists(f.roots.userLangs + QStringLiteral("mine")));
    EXPECT_EQ(form.LVLangs->count(), 3);

    // The rows are now en, ben, de. Moving row 1 up puts ben before en, and de is missing from the
    // codes because it is not ticked.
    form.LVLangs->setCurrentRow(1);
    form.BtnUp->click();
    EXPECT_EQ(form.TickedCodes(), (QStringList { "ben", "en" }));
    for (int i = 0; i < form.LVLangs->count(); ++i)
        form.LVLangs->item(i)->setCheckState(Qt::Unchecked);
    form.rbt_ok->click();
    EXPECT_EQ(warnings.size(), 3) << "OK needs a ticked language";
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_EQ(form.result(), core::ui::mrCancel) << "closing is cancelling";

    QStringList codes { "en" };
    // The call below blocks until the dialog closes, so the closing has to be queued first. The
    // timer fires once the dialog runs its own event loop, when it is the active modal widget.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    EXPECT_EQ(ShowLanguageEditForm(f.roots, codes, f.langs), 2);
    EXPECT_EQ(codes, QStringList { "en" });
}

} // namespace languagestabtest
