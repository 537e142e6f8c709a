/*
 * Checks how preview::RebuildLayoutXml carries a project's title font, logo and background into
 * the book's layout.xml. The fixture puts a copy of the standard template into the book data
 * folder; a test then sets project fields, runs the rebuild and looks at the result, either loaded
 * through TKlayout or as raw text. The parsed values show what a reader of the file gets back, the
 * raw text how a number was spelled. A rebuild works on the file that is already there, so state
 * carries over between calls within a test.
 */
#include "preview/rebuildlayout.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/viewer/layout.h"
#include "support/commadecimallocale.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::ReadFile;

QString standardLayout() { return core::GetTemplateDataFolder() + QStringLiteral("layouts/float_normal.xml"); }

class RebuildLayoutTest : public ::testing::Test {
protected:
    RebuildLayoutTest()
    {
        // QFile::copy makes no folders and does not replace an existing file, so the data folder
        // has to exist first and hold no layout.xml yet.
        QDir().mkpath(core::GetBookDataFolder(true));
        QFile::copy(standardLayout(), layoutFile());
    }
    static QString layoutFile() { return core::GetBookDataFolder(true) + QStringLiteral("layout.xml"); }
    static std::unique_ptr<core::TKlayout> readLayout()
    {
        auto layout = std::make_unique<core::TKlayout>();
        layout->LoadFromFile(layoutFile());
        return layout;
    }

    // Members are built in this order before the constructor's body runs, so the sandbox is there
    // before the project and before the template is copied.
    testsupport::TestSandbox m_sandbox;
    core::TProject m_project;
};

TEST_F(RebuildLayoutTest, TitleAndBrandComeFromTheProject)
{
    core::TMyFont& font = *m_project.MyFont();
    font.SetName(QStringLiteral("Georgia"));
    font.SetSize(17);
    font.SetBold(false);
    font.SetItalic(true);
    font.SetUnderline(true);
    font.SetColor(0x0000FF); // red as the project stores colours (blue in the low byte)
    font.SetUrl(QStringLiteral("https://example.com/"));
    core::TLogo& logo = *m_project.Logo();
    logo.SetUseLogo(true);
    logo.SetImagePath(QStringLiteral("/pictures/logo.png"));
    logo.SetUrl(QStringLiteral("https://example.com/home"));
    logo.SetWidth(80);
    logo.SetHeight(40);
    logo.SetTarget(QStringLiteral("_blank"));
    preview::RebuildLayoutXml(m_project);

    const auto layout = readLayout();
    const core::TKtitle& title = *layout->navigation->title;
    EXPECT_EQ(title.font, "Georgia");
    EXPECT_EQ(title.size, 17);
    EXPECT_FALSE(title.bold);
    EXPECT_TRUE(title.italic);
    EXPECT_TRUE(title.underline);
    EXPECT_EQ(title.color, 0xFF0000u) << "red and blue swap for the viewer";
    EXPECT_EQ(title.url, "https://example.com/");
    EXPECT_EQ(layout->brand->background, "image(/pictures/logo.png)");
    EXPECT_EQ(layout->brand->url, "https://example.com/home");
    EXPECT_EQ(layout->brand->width, 80);
    EXPECT_EQ(layout->brand->height, 40);
    EXPECT_EQ(layout->brand->target, "_blank");
    EXPECT_EQ(layout->navigation->navbottombar->anchors, "0,ph-44,pw,44") << "the template's other parts stay";
    // The book XML must exist after the rebuild too; its content is not looked at here.
    EXPECT_TRUE(QFile::exists(core::GetBookXmlPath(true)));
}

TEST_F(RebuildLayoutTest, EveryBackgroundKindAndStyleReplacesThePreviousOne)
{
    // The rows run in order on the same file, so each also shows that the one before left nothing behind.
    const struct {
        const char* what;
        int kind;
        // Matched without regard to case and only for pictures: "CENTER" centres one, but "Center"
        // with kind 1 and "Tile" with kind 2 still fill the whole area unrepeated.
        const char* style;
        // In tenths and, for the background, the opacity itself: 3 gives alpha 0.3 and 0 gives
        // alpha 0.
        int transparency;
        const char* background;
        const char* anchors;
        bool repeat;
        // The alpha attribute as spelled in the file, or null where none is written.
        const char* alpha;
    } rows[] = {
        { "centred picture", 0, "CENTER", 3, "image(/pictures/bg.jpg)", "(pw-w)/2,(ph-h)/2", false, "0.3" },
        { "tiled picture", 0, "Tile", 10, "image(/pictures/bg.jpg)", "0,0,pw,ph", true, nullptr },
        { "stretched picture", 0, "Stretch", 5, "image(/pictures/bg.jpg)", "0,0,pw,ph", false, "0.5" },
        { "one colour", 1, "Center", 7, "color(255)", "0,0,pw,ph", false, "0.7" },
        { "two colours", 2, "Tile", 0, "gradient(linear,255,16711680)", "0,0,pw,ph", false, "0" },
    };
    core::TBackgd& background = *m_project.Backgd();
    background.SetImagePath(QStringLiteral("/pictures/bg.jpg"));
    background.SetBackColor1(255);
    background.SetBackColor2(16711680);
    background.SetColorStyle(QStringLiteral("linear"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        background.SetAType(row.kind);
        background.SetImageStyle(QString::fromUtf8(row.style));
        background.SetTransParent(row.transparency);
        preview::RebuildLayoutXml(m_project);
        const auto layout = readLayout();
        const core::TKbackground& bg = *layout->megazine->megazinebg;
        EXPECT_EQ(bg.background, QString::fromUtf8(row.background));
        EXPECT_EQ(bg.anchors, QString::fromUtf8(row.anchors));
        EXPECT_EQ(bg.backgroundrepeat, row.repeat);
        // The tiled row expects 10 / 10.0 = 1 without an attribute, so the 0.3 of the row before
        // must be gone from the file.
        EXPECT_DOUBLE_EQ(bg.alpha, row.transparency / 10.0);
        if (row.alpha) { // the default 1 is not written
            EXPECT_TRUE(ReadFile(layoutFile()).contains(QByteArray("alpha=\"") + row.alpha + '"'));
        }
    }
}

TEST_F(RebuildLayoutTest, DecimalsArePointsInAnyLocale)
{
    // Lives to the end of the test, so the file is both written and parsed back under this locale.
    testsupport::CommaDecimalLocale comma;
    m_project.Backgd()->SetAType(1);
    m_project.Backgd()->SetTransParent(5);
    // The logo counts transparency, unlike the background: 3 becomes 1 - 0.3 = 0.7, while the
    // background's 5 becomes 0.5.
    m_project.Logo()->SetImageTrans(3);
    preview::RebuildLayoutXml(m_project);
    const QByteArray text = ReadFile(layoutFile());
    const qsizetype bg = text.indexOf("<megazinebg");
    ASSERT_GE(bg, 0);
    // Cut down to the one tag, so that another element's alpha cannot satisfy the check.
    EXPECT_TRUE(text.mid(bg, text.indexOf('>', bg) - bg).contains("alpha=\"0.5\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("alpha=\"0.7\"")) << "the brand's opacity";
    EXPECT_FALSE(text.contains("0,5"));
    EXPECT_DOUBLE_EQ(readLayout()->megazine->megazinebg->alpha, 0.5);
}

TEST_F(RebuildLayoutTest, AMissingLayoutIsTheStandardOne)
{
    ASSERT_TRUE(QFile::remove(layoutFile()));
    m_project.MyFont()->SetColor(0x0000FF);
    preview::RebuildLayoutXml(m_project);
    // With no layout to work on, the standard one is put there byte for byte; the colour set above
    // does not reach it in this call.
    EXPECT_EQ(ReadFile(layoutFile()), ReadFile(standardLayout()));
    EXPECT_NE(ReadFile(layoutFile()), "<missing>");
}

} // namespace
