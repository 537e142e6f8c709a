/*
 * Checks the toolbar button file: its XML form, how a check box changes the buttons it stands for,
 * and the defaults shipped in the program folder. A change runs per button: the file is loaded,
 * the button's visibility set, the file saved and an XML fragment passed to a callback. The
 * fixture keeps those fragments in a list, while the state is read back from disk. One test also
 * ties the shipped file to the settings of a new project.
 */
#include "core/model/modelerror.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/viewer/buttoncfg.h"

#include "goldenfile.h"
#include "support/testsandbox.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace core;

namespace {

class ToolbarButtons : public ::testing::Test {
protected:
    ToolbarButtons()
    {
        // btn_toc is listed twice on purpose, to show which of two equal names a change reaches.
        path = sandbox.writeFile(QStringLiteral("files/data/buttoncfg.xml"),
            "<Tbuttoncfgs version=\"4.0.0\"><buttoncfg name=\"btn_first\" visible=\"true\"/>"
            "<buttoncfg name=\"btn_toc\" visible=\"true\"/><buttoncfg name=\"btn_last\" visible=\"true\"/>"
            "<buttoncfg name=\"btn_toc\" visible=\"true\"/></Tbuttoncfgs>");
    }
    // "name=visible" of every button in the file.
    QStringList fileState() const
    {
        // Loads the file anew on each call, so the tests see what was saved and not an object
        // still in memory.
        Tbuttoncfgs buttons;
        buttons.LoadFromFile(path);
        QStringList result;
        for (int i = 0; i < buttons.Count(); ++i)
            result << buttons.Button(i)->name
                    + (buttons.Button(i)->visible ? QLatin1String("=1") : QLatin1String("=0"));
        return result;
    }
    void setVisible(const QString& checkBox, bool visible)
    {
        // Each button of the box goes through its own change, so a box with two buttons sends two
        // fragments.
        for (const QString& name : ToolbarButtonsOfCheckBox(checkBox))
            SetToolbarButtonVisible(path, name, visible, [this](const QString& fragment) { sent << fragment; });
    }

    testsupport::TestSandbox sandbox;
    QString path;
    QStringList sent;
};

TEST_F(ToolbarButtons, NewButtonWritesBothAttributes)
{
    Tbuttoncfg button;
    EXPECT_EQ(button.GetXml(QStringLiteral("buttoncfg")).toStdString(), R"x(<buttoncfg name="" visible="true"/>)x");

    Tbuttoncfgs buttons;
    buttons.Add(std::make_unique<Tbuttoncfg>());
    auto slider = std::make_unique<Tbuttoncfg>();
    slider->name = QStringLiteral("slider");
    slider->visible = false;
    buttons.Add(std::move(slider));
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("buttoncfg.xml"), buttons.SaveXmlText());
}

TEST_F(ToolbarButtons, CheckBoxChangesEachOfItsButtonsInItsOwnCycle)
{
    // The rows share one file and build on each other: rck_cover hides first and last, rck_toc
    // then hides the first btn_toc, and the final row shows first and last again while that
    // btn_toc stays hidden. Names missing from the file change nothing there but are still sent,
    // hence two sends for rck_zoom.
    const struct {
        const char* checkBox;
        bool visible;
        QStringList state;
        int sends;
    } cases[] = {
        { "rck_cover", false, { "btn_first=0", "btn_toc=1", "btn_last=0", "btn_toc=1" }, 2 },
        { "rck_toc", false, { "btn_first=0", "btn_toc=0", "btn_last=0", "btn_toc=1" }, 1 }, // only the first
        { "rck_zoom", false, { "btn_first=0", "btn_toc=0", "btn_last=0", "btn_toc=1" }, 2 }, // names not in file
        { "rck_cover", true, { "btn_first=1", "btn_toc=0", "btn_last=1", "btn_toc=1" }, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checkBox);
        // Emptied per row so that the size counts this row's sends alone.
        sent.clear();
        setVisible(QString::fromLatin1(c.checkBox), c.visible);
        EXPECT_EQ(fileState(), c.state);
        ASSERT_EQ(sent.size(), c.sends);
    }
    // The fragment's root carries no version attribute, although the file it was made from had
    // one.
    EXPECT_TRUE(sent.last().startsWith(QLatin1String("<Tbuttoncfgs><buttoncfg name=\"btn_first\" visible=\"true\"/>")))
        << sent.last().toStdString();
}

TEST_F(ToolbarButtons, UnreadableFileFailsWithoutSending)
{
    // Replaces the fixture's file at the same path with XML that breaks off inside a tag. Loading
    // has to throw before the callback runs, so that no half-read state goes out.
    sandbox.writeFile(QStringLiteral("files/data/buttoncfg.xml"), "<Tbuttoncfgs><buttoncfg");
    EXPECT_THROW(
        SetToolbarButtonVisible(path, QStringLiteral("btn_toc"), false, [this](const QString& f) { sent << f; }),
        core::ModelError);
    EXPECT_TRUE(sent.isEmpty());
}

// Each check box with the project setting it stands for.
TEST_F(ToolbarButtons, ProgramFolderFileHoldsEveryButtonAsANewProjectShowsIt)
{
    Tbuttoncfgs defaults;
    defaults.LoadFromFile(core::GetExeButtonCfgPath());
    const core::TProject project;
    const std::pair<const char*, const char*> checkBoxes[] = { { "rck_about", "ShowAbout" },
        { "rck_bookcase", "ShowBookCase" }, { "rck_bookmark", "ShowBookmark" }, { "rck_cover", "ShowCover" },
        { "rck_download", "ShowDownload" }, { "rck_draw", "ShowDraw" }, { "rck_exit", "ShowExit" },
        { "rck_lang", "ShowLang" }, { "rck_music", "ShowMusic" }, { "rck_playstop", "ShowPlayStop" },
        { "rck_prenext", "ShowPreNext" }, { "rck_print", "ShowPrint" }, { "rck_screen", "ShowScreen" },
        { "rck_searchbox", "ShowSearchBox" }, { "rck_search", "ShowSearch" }, { "rck_share", "ShowShare" },
        { "rck_slider", "ShowSlider" }, { "rck_textsheep", "ShowText" }, { "rck_thumbnail", "ShowThumbnail" },
        { "rck_toc", "ShowToc" }, { "rck_zoombar", "ShowZoomBar" }, { "rck_zoom", "ShowZoom" } };
    QStringList named;
    for (const auto& [box, setting] : checkBoxes) {
        SCOPED_TRACE(box);
        // The expected state comes from the untouched project, not from a table here, so changing
        // a default in only one of the two places fails.
        const bool shown = project.PropertyText(QString::fromLatin1(setting)) == QLatin1String("true");
        const QStringList buttons = ToolbarButtonsOfCheckBox(QString::fromLatin1(box));
        EXPECT_FALSE(buttons.isEmpty());
        for (const QString& name : buttons) {
            named << name;
            const Tbuttoncfg* button = defaults.Find(name);
            // A missing name has to end the test here, because the pointer is used on the next
            // line.
            ASSERT_NE(button, nullptr) << name.toStdString();
            EXPECT_EQ(button->visible, shown) << name.toStdString();
        }
    }
    // The 22 boxes stand for 26 buttons, as some, like rck_cover, have two. The list and the set
    // of names being equally long proves that no name occurs twice.
    EXPECT_EQ(named.size(), 26);
    EXPECT_EQ(QSet<QString>(named.begin(), named.end()).size(), 26) << "no button serves two check boxes";
}

} // namespace
