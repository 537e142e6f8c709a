/*
 * Checks the project model: what a new project writes, which changes mark it modified or reach its
 * listener, and what survives saving, loading and copying. The XML text is compared with a stored
 * file and also through its parsed structure. Modified and the OnChange call are separate signals,
 * and a change can raise one without the other.
 */
#include "goldenfile.h"
#include "xmlshape.h"

#include "core/project/project.h"

#include "support/testsandbox.h"

#include <gtest/gtest.h>

#include <functional>

using namespace core;
using namespace testsupport;

TEST(Project, NewProjectMatchesTheReviewedFile)
{
    TestSandbox sandbox;
    TProject project;
    const QByteArray text = project.SaveXmlText();
    ExpectMatchesGoldenFile(QStringLiteral("newproject.xml"), text);

    const auto root = XmlElement::parse(text);
    EXPECT_EQ(root->name(), QStringLiteral("leafwright"));
    // Compared as a list, so the order of the sub-objects in the file counts as well as their
    // names.
    EXPECT_EQ(ChildNames(*root),
        QStringList({ "book", "MyFont", "Backgd", "Logo", "FontObj", "Bookmarks", "Playlist", "BookCase" }));
    const struct {
        const char* name;
        const char* value;
    } written[] = { { "StartPage", "1" }, { "FlipSpeed", "3" }, { "PageTranColor", "0" }, { "TemplateGroup", "float" },
        { "BookLangs", "en,jp,fr,de,ar" }, { "PageThick", "0.1" } };
    for (const auto& row : written)
        EXPECT_EQ(root->attribute(QLatin1String(row.name)), QLatin1String(row.value)) << row.name;
    EXPECT_FALSE(root->hasAttribute(QStringLiteral("IntroText")));
    // The sum is 90, so it has to be changed when a setting is added to the root or no longer
    // written there.
    EXPECT_EQ(AttributeNames(*root).size(), 1 + 97 - 8) << "version and every plain setting";
    EXPECT_TRUE(FirstChild(*root, QStringLiteral("book"))
                    ->attribute(QStringLiteral("plugins"))
                    .startsWith(QStringLiteral("navigationbar, keyboardnavigation,")));
}

// Whether a change after a save marks the project modified, and whether it reaches the project's OnChange
// (only changes of the sub-objects that have the project as parent do).
TEST(Project, ChangeTracking)
{
    // The two flags are independent: MyFont's text is heard without marking the project, while
    // MiniWidth marks it without being heard. Setting the present value shows that MiniWidth and
    // FlipSpeed compare first, whereas Logo's width notifies regardless. FlipSpeed is compared
    // exactly, so 3.0000001 counts as a change from 3.
    const struct {
        const char* change;
        std::function<void(TProject&)> apply;
        bool modified;
        bool heard;
    } rows[] = {
        { "nothing", [](TProject&) {}, false, false },
        { "MiniWidth set to its value", [](TProject& p) { p.SetMiniWidth(400); }, false, false },
        { "MiniWidth changed", [](TProject& p) { p.SetMiniWidth(500); }, true, false },
        { "FlipSpeed set to its value", [](TProject& p) { p.SetFlipSpeed(3); }, false, false },
        { "FlipSpeed changed slightly", [](TProject& p) { p.SetFlipSpeed(3.0000001); }, true, false },
        { "TemplateName changed", [](TProject& p) { p.SetTemplateName(QStringLiteral("wide")); }, true, false },
        { "IsQuick changed", [](TProject& p) { p.SetIsQuick(true); }, false, false },
        { "ProjectName changed", [](TProject& p) { p.SetProjectName(QStringLiteral("x")); }, false, false },
        { "book page width changed", [](TProject& p) { p.book()->Setpagewidth(800); }, false, false },
        { "Backgd colour changed", [](TProject& p) { p.Backgd()->SetBackColor1(5); }, false, false },
        { "bookmark added", [](TProject& p) { p.Bookmarks()->AddBookmark(); }, false, false },
        { "MyFont text changed", [](TProject& p) { p.MyFont()->SetText(QStringLiteral("t")); }, false, true },
        { "Logo width set to its value", [](TProject& p) { p.Logo()->SetWidth(100); }, false, true },
        { "intro text set", [](TProject& p) { p.SetIntroText({ QStringLiteral("hello") }); }, true, false },
        { "bookmarks replaced", [](TProject& p) { p.SetBookmarks(std::make_unique<Tbookmarks>()); }, true, false },
        { "logo replaced", [](TProject& p) { p.SetLogo(std::make_unique<TLogo>()); }, true, false },
        { "Change called", [](TProject& p) { p.Change(); }, true, false },
    };
    TestSandbox sandbox;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.change);
        TProject project;
        // A fresh project starts out both modified and new. The save clears both marks; without it
        // no row could show whether its own change set the mark.
        EXPECT_TRUE(project.Modified() && project.IsNew());
        project.SaveToFile(sandbox.root() + QStringLiteral("work/files/other/project.xml"));
        ASSERT_FALSE(project.Modified() || project.IsNew());
        bool heard = false;
        // Installed after the save, so that the handler hears the row's change and nothing
        // earlier.
        project.SetOnChange([&](TBaseObj*) { heard = true; });
        row.apply(project);
        EXPECT_EQ(project.Modified(), row.modified);
        EXPECT_EQ(heard, row.heard);
    }
    TProject project;
    // Cleared first, so that the mark seen afterwards can come from the colour setter alone.
    project.Backgd()->SetModified(false);
    project.Backgd()->SetBackColor1(0);
    EXPECT_TRUE(project.Backgd()->Modified()) << "the background's own setters always notify";
}

TEST(Project, ReadsBackItsSettingsAndNeverItems)
{
    TestSandbox sandbox;
    TProject project;
    project.SetMiniWidth(640);
    project.SetLangs(QStringLiteral("en,fr"));
    project.MyFont()->SetText(QStringLiteral("My book"));
    project.SetIntroText({ QStringLiteral("in memory") });
    // Two pages here and one in the next chapter make the 3 that the loaded project and the copy
    // must report.
    Tchapter* chapter = project.book()->AddChapter();
    chapter->AddPage();
    chapter->AddPage();
    project.book()->AddChapter()->AddPage();
    EXPECT_EQ(project.GetPageCount(), 3);

    QByteArray text = project.SaveXmlText();
    // Adds elements to the root that do not belong there: two named like parts of a book and one
    // that merely starts like MyFont. Loading has to pass over them without making items, hence
    // the Count of 0.
    text.replace("</leafwright>", "<chapter/><page/><MyFontx/></leafwright>");
    TProject read;
    read.LoadXmlText(text);
    EXPECT_EQ(read.Count(), 0);
    EXPECT_EQ(read.MiniWidth(), 640);
    EXPECT_EQ(read.Langs(), QStringLiteral("en,fr"));
    EXPECT_EQ(read.MyFont()->Text(), QStringLiteral("My book"));
    EXPECT_EQ(read.GetPageCount(), 3);
    EXPECT_TRUE(read.IntroText().isEmpty());
    EXPECT_EQ(read.book()->RootName(), QStringLiteral("book"));
    // Loading keeps the parent links: MyFont reports to the project that was read, while Backgd
    // has no parent to report to.
    EXPECT_EQ(read.MyFont()->Parent(), &read);
    EXPECT_EQ(read.Backgd()->Parent(), nullptr);

    TProject copy;
    copy.AssignFrom(project);
    EXPECT_TRUE(copy.IntroText().isEmpty()) << "the intro text is no model value";
    EXPECT_EQ(copy.GetPageCount(), 3);
}
