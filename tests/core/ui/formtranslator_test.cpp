/*
 * Tests the translation of a widget tree from the XML elements of a language file, and the writing
 * of a form's captions back into such a file. TSampleForm supplies the nestings, and its public
 * pointers let a test read each widget afterwards. Translation takes its texts from the
 * process-wide core::GlobalUILanguage, so a language has to be loaded before TranslateForm() is
 * called. LanguageFixture loads one and unloads it when it goes out of scope; tests that call
 * LoadGlobalLanguageFrom() directly reset the global themselves.
 */
#include "core/ui/formtranslator.h"

#include "languagefixture.h"

#include <QCheckBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace core::ui;

namespace {

// A form with each kind of nesting the language files must follow.
class TSampleForm : public QWidget {
    Q_OBJECT
public:
    // The object names set here are the element names used in the XML, so renaming a widget breaks
    // its link to the language texts in these tests. The nesting of named widgets has to match the
    // nesting of elements in the same way.
    TSampleForm()
    {
        setWindowTitle(QStringLiteral("Sample"));
        name = add<QLabel>(this, "lbl_name", QStringLiteral("Name"));
        name->setToolTip(QStringLiteral("design hint"));
        ok = add<QPushButton>(this, "btn_ok", QStringLiteral("OK"));
        // This container has no object name and so no element of its own. Its child chk_inner is
        // therefore expected directly under the form's element, as if the container were not
        // there.
        auto* unnamed = new QWidget(this);
        new QVBoxLayout(unnamed);
        inner = add<QCheckBox>(unnamed, "chk_inner", QStringLiteral("Inner"));

        outer = add<QGroupBox>(this, "grp_outer", QStringLiteral("Outer"));
        innerGroup = add<QGroupBox>(outer, "grp_inner", QStringLiteral("Inner group"));
        choice = add<QRadioButton>(innerGroup, "rb_a", QStringLiteral("A"));

        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("tabs"));
        // The page is made without a parent because addTab() takes it over. The element named
        // after the page carries the text of its tab, and the widgets on the page are nested
        // inside that element.
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tab_general"));
        tabs->addTab(page, QStringLiteral("General"));
        tabLabel = add<QLabel>(page, "lbl_tab", QStringLiteral("In tab"));

        auto* splitter = new QSplitter(Qt::Vertical, this);
        // This particular name switches the panes to fixed element names: the texts for pnl_top
        // stand under UpperPane and those for pnl_bottom under LowerPane. The object names of the
        // two panes are not used while the splitter is called this.
        splitter->setObjectName(QStringLiteral("SplitterCenter"));
        auto* top = new QWidget;
        top->setObjectName(QStringLiteral("pnl_top"));
        splitter->addWidget(top);
        auto* bottom = new QWidget;
        bottom->setObjectName(QStringLiteral("pnl_bottom"));
        splitter->addWidget(bottom);
        topLabel = add<QLabel>(top, "lbl_top", QStringLiteral("Top"));
        bottomLabel = add<QLabel>(bottom, "lbl_bottom", QStringLiteral("Bottom"));
    }

    template <class W> W* add(QWidget* parent, const char* objectName, const QString& text)
    {
        auto* widget = new W(parent);
        widget->setObjectName(QLatin1String(objectName));
        // A group box has a title and no setText(), so the choice must be made at compile time;
        // with a plain if, the branch not taken would still have to compile for each widget type.
        if constexpr (std::is_base_of_v<QGroupBox, W>)
            widget->setTitle(text);
        else
            widget->setText(text);
        return widget;
    }

    // These pointers do not own anything. The widgets belong to the form through Qt's parent chain
    // and are destroyed with it, so none may be used after the form is gone.
    QLabel* name;
    QPushButton* ok;
    QCheckBox* inner;
    QGroupBox* outer;
    QGroupBox* innerGroup;
    QRadioButton* choice;
    QTabWidget* tabs;
    QLabel* tabLabel;
    QLabel* topLabel;
    QLabel* bottomLabel;
};

// Besides the matching elements this holds three that must have no effect: btn_missing names no
// widget, the outer rb_a stands at a level where the form has no such widget, and TOtherForm
// belongs to a different form class.
const QByteArray kSampleForms = R"(
<TSampleForm Caption="Translated sample">
  <lbl_name Caption="Name:"/>
  <btn_ok Caption="Okay" Hint="Confirm"/>
  <chk_inner Caption="Inside"/>
  <btn_missing Caption="nobody"/>
  <rb_a Caption="wrong level"/>
  <grp_outer Caption="Outside"><grp_inner Caption="Inner box"><rb_a Caption="Choice A"/></grp_inner></grp_outer>
  <tabs><tab_general Caption="Common"><lbl_tab Caption="On the tab"/></tab_general></tabs>
  <SplitterCenter><UpperPane><lbl_top Caption="Upper"/></UpperPane><LowerPane><lbl_bottom Caption="Lower"/></LowerPane></SplitterCenter>
</TSampleForm>
<TOtherForm Caption="not this one"/>)";

class FormTranslatorTest : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;

    QDomDocument readXml(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QDomDocument document;
        document.setContent(&file);
        return document;
    }

    // Comparing raw bytes shows that a file was not rewritten at all. A parse and save could keep
    // the same elements and still change the layout or the declaration.
    QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

} // namespace

TEST_F(FormTranslatorTest, TranslatesNamedWidgetsFollowingTheirNesting)
{
    LanguageFixture language(sandbox, kSampleForms);
    TSampleForm form;
    TranslateForm(&form);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Translated sample"));
    EXPECT_EQ(form.name->text(), QStringLiteral("Name:"));
    EXPECT_EQ(form.name->toolTip(), QStringLiteral("design hint")); // no Hint attribute keeps the design hint
    EXPECT_EQ(form.ok->text(), QStringLiteral("Okay"));
    EXPECT_EQ(form.ok->toolTip(), QStringLiteral("Confirm"));
    EXPECT_EQ(form.inner->text(), QStringLiteral("Inside")); // through an unnamed container
    EXPECT_EQ(form.outer->title(), QStringLiteral("Outside"));
    EXPECT_EQ(form.innerGroup->title(), QStringLiteral("Inner box"));
    // Two elements are named rb_a. Only the one inside grp_outer and grp_inner follows the
    // widget's parents, so a search by name alone could pick "wrong level" instead.
    EXPECT_EQ(form.choice->text(), QStringLiteral("Choice A"));
    EXPECT_EQ(form.tabs->tabText(0), QStringLiteral("Common"));
    EXPECT_EQ(form.tabLabel->text(), QStringLiteral("On the tab"));
    EXPECT_EQ(form.topLabel->text(), QStringLiteral("Upper"));
    EXPECT_EQ(form.bottomLabel->text(), QStringLiteral("Lower"));
}

// A widget made after its form was translated finds its element by its place in the form, as the form's
// translation would have found it.
TEST_F(FormTranslatorTest, AWidgetMadeLaterIsTranslatedFromItsPlaceInTheForm)
{
    // Four elements share the name lbl_late and differ only in where they stand, so a widget that
    // gets the right caption must have been looked up by its place and not just by its name.
    LanguageFixture language(sandbox,
        "<TSampleForm><lbl_late Caption=\"Late top\"/><chk_late Caption=\"Late inside\"/>"
        "<tabs><tab_general><lbl_late Caption=\"Late on tab\"/></tab_general></tabs>"
        "<SplitterCenter><LowerPane><lbl_late Caption=\"Late lower\"/></LowerPane></SplitterCenter>"
        "<grp_outer><grp_inner><lbl_late Caption=\"Late in group\"/></grp_inner></grp_outer></TSampleForm>");
    TSampleForm form;
    TranslateForm(&form);
    // The last row puts lbl_late straight into grp_outer. The only element of that name in there
    // is one level deeper, in grp_inner, so nothing matches and the design text has to stay.
    const struct {
        const char* place;
        QWidget* parent;
        const char* name;
        const char* caption;
    } cases[] = {
        { "on the form", &form, "lbl_late", "Late top" },
        { "in an unnamed container", form.inner->parentWidget(), "chk_late", "Late inside" },
        { "on a tab", form.tabLabel->parentWidget(), "lbl_late", "Late on tab" },
        { "in the centre splitter's lower pane", form.bottomLabel->parentWidget(), "lbl_late", "Late lower" },
        { "in a nested group", form.innerGroup, "lbl_late", "Late in group" },
        { "with no element", form.outer, "lbl_late", "design" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // A label is made for each row, even for the name chk_late: the lookup goes by object name
        // and place, not by the kind of widget.
        auto* late = form.add<QLabel>(c.parent, c.name, QStringLiteral("design"));
        TranslateLateWidget(late);
        EXPECT_EQ(late->text(), QString::fromUtf8(c.caption));
        // Deleting the label here keeps the form from holding a second lbl_late when the next row
        // is tried.
        delete late;
    }

    // An unnamed panel made later: its named children are found where they would be without it.
    auto* panel = new QWidget(form.innerGroup);
    auto* child = form.add<QLabel>(panel, "lbl_late", QStringLiteral("design"));
    // The panel is passed rather than the label, which shows that the call also goes down into the
    // children of the widget it is given.
    TranslateLateWidget(panel);
    EXPECT_EQ(child->text(), QStringLiteral("Late in group"));
    EXPECT_EQ(form.name->text(), QStringLiteral("Name")) << "the rest of the form is left alone";
}

TEST_F(FormTranslatorTest, FormWithoutElementOrWithoutLanguageKeepsDesignTexts)
{
    TSampleForm form;
    TranslateForm(&form); // no language loaded
    EXPECT_EQ(form.ok->text(), QStringLiteral("OK"));

    // The loaded file does hold a btn_ok, but under another form's element. Texts must not leak
    // from one form to another that happens to use the same widget names.
    LanguageFixture language(sandbox, "<TOtherForm><btn_ok Caption=\"x\"/></TOtherForm>");
    TranslateForm(&form);
    EXPECT_EQ(form.ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sample"));
}

TEST_F(FormTranslatorTest, OnlyTheCentreSplitterUsesPaneNames)
{
    LanguageFixture language(sandbox,
        "<TSampleForm><SplitterCenter><pnl_top><lbl_top Caption=\"by "
        "name\"/></pnl_top></SplitterCenter></TSampleForm>");
    TSampleForm form;
    TranslateForm(&form);
    // Under SplitterCenter an element called pnl_top is ignored, so the label keeps its design
    // text instead of "by name".
    EXPECT_EQ(form.topLabel->text(), QStringLiteral("Top"));

    // After the renaming the same widgets are looked up by the object names of the panes. The XML
    // below offers both spellings, so the result tells which of them was followed.
    form.findChild<QSplitter*>()->setObjectName(QStringLiteral("split_side"));
    const QByteArray side = "<TSampleForm><split_side><pnl_top><lbl_top Caption=\"by name\"/></pnl_top>"
                            "<UpperPane><lbl_top Caption=\"by pane\"/></UpperPane></split_side></TSampleForm>";
    // This second fixture replaces the global language while the first is still alive. At the end
    // both destructors reset the global; the later reset finds it already empty, which is harmless
    // for a unique_ptr.
    LanguageFixture sideLanguage(sandbox, side);
    TranslateForm(&form);
    EXPECT_EQ(form.topLabel->text(), QStringLiteral("by name"));
}

TEST_F(FormTranslatorTest, WritingIntoANewFileCreatesThreeSectionsAndTheNesting)
{
    TSampleForm form;
    const QString path = sandbox.root() + QStringLiteral("en.xml");
    ASSERT_TRUE(SaveFormCaptionsToLanguageFile(path, &form));

    const QDomElement root = readXml(path).documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("Language"));
    EXPECT_EQ(root.attribute(QStringLiteral("Id")), QStringLiteral("English"));
    QStringList sections;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        sections << e.tagName();
    // The comparison covers the order and the number of the sections as well as their names, so an
    // additional section such as Menus would fail it.
    EXPECT_EQ(sections, QStringList({ "Constants", "Images", "Forms" }));

    const QDomElement sample
        = root.firstChildElement(QStringLiteral("Forms")).firstChildElement(QStringLiteral("TSampleForm"));
    const QDomElement name = sample.firstChildElement(QStringLiteral("lbl_name"));
    EXPECT_EQ(name.attribute(QStringLiteral("Caption")), QStringLiteral("Name"));
    EXPECT_EQ(name.attribute(QStringLiteral("Hint")), QStringLiteral("design hint"));
    // The button has no tooltip, and an empty one is left out instead of being written as an empty
    // Hint. On reading, a missing Hint keeps the tooltip that the design set.
    EXPECT_FALSE(sample.firstChildElement(QStringLiteral("btn_ok")).hasAttribute(QStringLiteral("Hint")));
    EXPECT_FALSE(sample.firstChildElement(QStringLiteral("chk_inner")).isNull());
    EXPECT_EQ(sample.firstChildElement(QStringLiteral("grp_outer"))
                  .firstChildElement(QStringLiteral("grp_inner"))
                  .firstChildElement(QStringLiteral("rb_a"))
                  .attribute(QStringLiteral("Caption")),
        QStringLiteral("A"));
    EXPECT_EQ(sample.firstChildElement(QStringLiteral("tabs"))
                  .firstChildElement(QStringLiteral("tab_general"))
                  .attribute(QStringLiteral("Caption")),
        QStringLiteral("General"));
    // Writing uses the same pane names as reading. If the two differed, captions written from a
    // form could not be found again when it is translated.
    const QDomElement splitter = sample.firstChildElement(QStringLiteral("SplitterCenter"));
    EXPECT_FALSE(
        splitter.firstChildElement(QStringLiteral("UpperPane")).firstChildElement(QStringLiteral("lbl_top")).isNull());
    EXPECT_FALSE(splitter.firstChildElement(QStringLiteral("LowerPane"))
                     .firstChildElement(QStringLiteral("lbl_bottom"))
                     .isNull());
}

TEST_F(FormTranslatorTest, AFormAlreadyInTheFileLeavesTheFileUntouched)
{
    const QByteArray content = "<?xml version=\"1.0\"?>\n<Language Id=\"English\"><Menus><MENU_A>a</MENU_A></Menus>"
                               "<Forms><TSampleForm><btn_ok Caption=\"Kept\"/></TSampleForm></Forms></Language>\n";
    const QString path = sandbox.writeFile(QStringLiteral("en.xml"), content);
    TSampleForm form;
    // The call reports success although it writes nothing: the form already has an element, and a
    // caption that stands there, such as "Kept", is not replaced by the design text "OK". The
    // widgets missing from that element are not added either.
    EXPECT_TRUE(SaveFormCaptionsToLanguageFile(path, &form));
    EXPECT_EQ(readBytes(path), content);
}

TEST_F(FormTranslatorTest, AddingToAnExistingFileKeepsItsOtherContent)
{
    const QString path = sandbox.writeFile(QStringLiteral("en.xml"),
        "<Language Id=\"English\"><Menus><MENU_A>a</MENU_A></Menus><Forms><TOtherForm/></Forms></Language>");
    TSampleForm form;
    ASSERT_TRUE(SaveFormCaptionsToLanguageFile(path, &form));
    const QDomElement root = readXml(path).documentElement();
    EXPECT_EQ(root.firstChildElement(QStringLiteral("Menus")).firstChildElement(QStringLiteral("MENU_A")).text(),
        QStringLiteral("a"));
    // The file had no Constants section before, so adding a form also fills in a missing section
    // while Menus and the other form stay.
    EXPECT_FALSE(root.firstChildElement(QStringLiteral("Constants")).isNull());
    const QDomElement forms = root.firstChildElement(QStringLiteral("Forms"));
    EXPECT_FALSE(forms.firstChildElement(QStringLiteral("TOtherForm")).isNull());
    EXPECT_FALSE(forms.firstChildElement(QStringLiteral("TSampleForm")).isNull());
}

TEST_F(FormTranslatorTest, WriteFailuresAreReportedNotRaised)
{
    TSampleForm form;
    EXPECT_FALSE(SaveFormCaptionsToLanguageFile(sandbox.root() + QStringLiteral("no/such/folder/en.xml"), &form));

    // The elements are never closed, so the file cannot be parsed. The byte comparison below
    // checks that a failed call leaves the file as it was.
    const QByteArray broken = "<Language><Forms>";
    const QString brokenPath = sandbox.writeFile(QStringLiteral("broken.xml"), broken);
    EXPECT_FALSE(SaveFormCaptionsToLanguageFile(brokenPath, &form));
    EXPECT_EQ(readBytes(brokenPath), broken);

    // This one is well-formed and even has a Forms element, yet it is refused: its root is
    // Settings, whereas the files that the other tests extend have Language as their root.
    const QByteArray foreign = "<Settings><Forms/></Settings>";
    const QString foreignPath = sandbox.writeFile(QStringLiteral("foreign.xml"), foreign);
    EXPECT_FALSE(SaveFormCaptionsToLanguageFile(foreignPath, &form));
    EXPECT_EQ(readBytes(foreignPath), foreign);
}

TEST_F(FormTranslatorTest, WrittenCaptionsTranslateAFreshFormBackToTheDesign)
{
    // The file goes into the lang folder because LoadGlobalLanguageFrom() writes its index there
    // and refers to the file by name only.
    QDir().mkpath(sandbox.root() + QStringLiteral("lang"));
    const QString path = sandbox.root() + QStringLiteral("lang/en.xml");
    {
        TSampleForm design;
        ASSERT_TRUE(SaveFormCaptionsToLanguageFile(path, &design));
    }
    LoadGlobalLanguageFrom(sandbox, path);
    TSampleForm form;
    // The texts are spoiled first. A new form already shows the design texts, so without this step
    // the checks would pass even if TranslateForm() did nothing.
    for (QLabel* label : form.findChildren<QLabel*>())
        label->setText(QStringLiteral("changed"));
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        button->setText(QStringLiteral("changed"));
    form.innerGroup->setTitle(QStringLiteral("changed"));
    form.tabs->setTabText(0, QStringLiteral("changed"));
    // An empty tooltip can only become "design hint" again through the Hint attribute in the
    // written file.
    form.name->setToolTip(QString());

    TranslateForm(&form);
    // No fixture object guards this load, so the global is cleared by hand; otherwise the language
    // would still be loaded in the tests that follow.
    core::GlobalUILanguage.reset();

    EXPECT_EQ(form.name->text(), QStringLiteral("Name"));
    EXPECT_EQ(form.name->toolTip(), QStringLiteral("design hint"));
    EXPECT_EQ(form.ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.inner->text(), QStringLiteral("Inner"));
    EXPECT_EQ(form.innerGroup->title(), QStringLiteral("Inner group"));
    EXPECT_EQ(form.choice->text(), QStringLiteral("A"));
    EXPECT_EQ(form.tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(form.tabLabel->text(), QStringLiteral("In tab"));
    EXPECT_EQ(form.topLabel->text(), QStringLiteral("Top"));
    EXPECT_EQ(form.bottomLabel->text(), QStringLiteral("Bottom"));
}

// Adding a form rewrites the whole file: every text it held reads the same afterwards, whatever encoding
// its declaration named and whatever else stood inside the text.
TEST_F(FormTranslatorTest, AddingAFormKeepsEveryTextOfTheFile)
{
    struct Case {
        const char* what;
        QByteArray declaration;
        // Raw bytes in the encoding that the declaration names. The same é is the single byte E9
        // in the Latin-1 row and the pair C3 A9 in the UTF-8 rows.
        QByteArray text;
        QString reads;
        const char* kept = nullptr; // what the rewritten file still holds
    };
    // A comment or an instruction inside an element splits its text into separate nodes, and "x"
    // and "z" must still read as "xz". An XML parser turns a bare carriage return into a line
    // feed, so the one given as &#13; has to be written as a reference again to read back as \r.
    // The rows with oddly named instructions set no kept value: they require the save and the
    // texts to work, not that the instruction survives.
    const Case cases[] = {
        { "declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", "caf\xe9 ",
            QStringLiteral("café ") },
        { "declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "caf\xc3\xa9", QStringLiteral("café") },
        { "processing instruction inside", {}, "x<?note y?>z", QStringLiteral("xz") },
        { "comment inside", {}, "x<!--note-->z", QStringLiteral("xz") },
        { "instruction named with control characters", "<?x\v\v\v?>\n", "a", QStringLiteral("a") },
        { "instruction named with an N'Ko digit", "<?x\xdf\x81k?>\n", "a", QStringLiteral("a") },
        { "style sheet instruction", "<?xml-stylesheet href=\"a.css\"?>\n", "a", QStringLiteral("a"),
            "<?xml-stylesheet href=\"a.css\"?>" },
        { "plain instruction", "<?note a b?>\n", "a", QStringLiteral("a"), "<?note a b?>" },
        { "instruction with other data", "<?note caf\xc3\xa9?>\n", "a", QStringLiteral("a"), "<?note caf\xc3\xa9?>" },
        { "blanks and an escaped carriage return", {}, "  a&#13;b  ", QStringLiteral("  a\rb  ") },
    };
    QDir().mkpath(sandbox.root() + QStringLiteral("lang"));
    const QString path = sandbox.root() + QStringLiteral("lang/en.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        // Each row starts from a newly written file. If the form added by the previous row were
        // still in it, the save would leave the file alone and the row would test nothing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.declaration + "<Language Id=\"English\"><Constants><LANG_A>" + c.text
            + "</LANG_A></Constants><Menus><MENU_A>" + c.text + "</MENU_A></Menus></Language>");
        // Closing flushes the data to disk before the save opens the same path.
        file.close();
        TSampleForm form;
        ASSERT_TRUE(SaveFormCaptionsToLanguageFile(path, &form));
        if (c.kept)
            EXPECT_TRUE(testsupport::ReadFile(path).contains(c.kept));
        LoadGlobalLanguageFrom(sandbox, path);
        EXPECT_EQ(core::GetLangConstant(QStringLiteral("LANG_A")), c.reads);
        EXPECT_EQ(core::GetLangMenu(QStringLiteral("MENU_A")), c.reads);
        // Finding the form's element proves that the file really was rewritten, so the texts
        // checked above have been through a save.
        EXPECT_FALSE(core::GlobalUILanguage->FormElement(QStringLiteral("TSampleForm")).isNull());
        core::GlobalUILanguage.reset();
    }
}

#include "formtranslator_test.moc"
