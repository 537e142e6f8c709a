#include "publish/ui/publishform.h"

#include "core/config/appconfig.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"
#include "publishuitestkit.h"
#include "standinpublishhost.h"

#include "support/testsandbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace publishuitest {
namespace {

using publish::PublishFormat;
using publish::ui::TPublishForm;

// Holds what every form here needs. The forms are local to the tests, so they are gone before the
// project and host they refer to, and the sandbox, declared first, is removed last.
class PublishFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash matters, as the tests compare this text with what the dialog shows
        // and stores.
        out = sandbox.root() + QStringLiteral("out/");
        QDir().mkpath(out);
        // Makes the sandbox folder the last output folder, which a new form then offers.
        core::SetConfigValue(QStringLiteral("Output"), out);
        // The page size that the video test expects back as 800x600 for Keep original, although
        // that test sets it again for each row.
        project.SetPageWidth(800);
        project.SetPageHeight(600);
    }
    // Looks up the text for a key, so that the tests compare with the language file and not with
    // fixed wording.
    QString text(const char* key) const { return core::GetLangConstant(QLatin1String(key)); }

    testsupport::TestSandbox sandbox;
    EnglishTexts english;
    QString out;
    core::TProject project;
    StandInPublishHost host;
};

TEST_F(PublishFormTest, FormatRadiosSetTheMobileBoxAdvancedAndTheTipLink)
{
    // Set before the form is built, since the tip link is hidden without an address.
    host.videoTipAddress = QStringLiteral("https://example.org/video");
    TPublishForm form(project, host, TPublishForm::Mode::Book);
    form.show();
    EXPECT_TRUE(form.rrb_html->isChecked());
    EXPECT_EQ(form.format(), PublishFormat::Html);
    EXPECT_TRUE(form.rck_mobile->isChecked()) << "a book starts with its mobile version";
    EXPECT_FALSE(form.rgb_video->isVisible());
    EXPECT_FALSE(form.pnl_batch->isVisible());
    EXPECT_FALSE(form.rck_ftp->isVisible()) << "the upload is not offered";

    // The order of the rows matters, as all of them click through one form. Mobile checks the box
    // and locks it, the single SWF clears it, and going back to HTML leaves it cleared although
    // the form started with it checked. A hidden box is still expected to be enabled, so Mobile's
    // lock must not carry over.
    const struct {
        QRadioButton* radio;
        PublishFormat format;
        bool mobileChecked, mobileVisible, mobileEnabled, advanced;
    } rows[] = {
        { form.rrb_mobile, PublishFormat::Mobile, true, true, false, false },
        { form.rrb_swf, PublishFormat::SingleSwf, false, false, true, false },
        { form.rrb_html, PublishFormat::Html, false, true, true, true },
        { form.rrb_exe, PublishFormat::Exe, false, false, true, false },
        { form.rrb_app, PublishFormat::MacApp, false, false, true, false },
        { form.rrb_scr, PublishFormat::ScreenSaver, false, false, true, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.radio->objectName().toStdString());
        row.radio->click();
        // Layouts normally wait for the event loop before they move widgets. Activating them here,
        // nested ones included, makes the positions below valid at once.
        form.layout()->activate();
        for (QLayout* layout : form.findChildren<QLayout*>())
            layout->activate();
        EXPECT_EQ(form.format(), row.format);
        EXPECT_EQ(form.rck_mobile->isChecked(), row.mobileChecked);
        EXPECT_EQ(form.rck_mobile->isVisible(), row.mobileVisible);
        EXPECT_EQ(form.rck_mobile->isEnabled(), row.mobileEnabled);
        EXPECT_EQ(form.rbt_advance->isVisible(), row.advanced);
        EXPECT_EQ(form.Request().mobile, row.mobileChecked);
        ASSERT_TRUE(form.lb_tips->isVisible());
        // QRect::right() is the last pixel inside the button, so 1 is added to get past it, then
        // the gap of 8. A button at x 10 that is 80 wide has right() 89, which puts the link at
        // 98. When the button is hidden the link takes its x.
        const int expected = row.advanced ? form.rbt_advance->geometry().right() + 1 + 8 : form.rbt_advance->x();
        EXPECT_EQ(form.lb_tips->x(), expected) << "8 pixels right of Advanced, else in its place";
    }
}

TEST_F(PublishFormTest, LinksOpenTheirAddressesAndHideWithoutOne)
{
    {
        TPublishForm form(project, host, TPublishForm::Mode::Book);
        form.show();
        EXPECT_FALSE(form.lb_tips->isVisible());
        EXPECT_FALSE(form.lb_format_help->isVisible());
        EXPECT_FALSE(form.rbt_help->isVisible());
    }
    host.formatHelpAddress = QStringLiteral("https://example.org/formats");
    host.videoTipAddress = QStringLiteral("https://example.org/video");
    TPublishForm form(project, host, TPublishForm::Mode::Book);
    form.show();
    // The links are labels, which have no click() of their own, so real mouse clicks are sent to
    // them.
    QTest::mouseClick(form.lb_format_help, Qt::LeftButton);
    form.rbt_help->click();
    QTest::mouseClick(form.lb_tips, Qt::LeftButton);
    // The help button and the format link share one address, hence the same entry twice before the
    // video tip.
    EXPECT_EQ(host.log,
        QStringList({ "open https://example.org/formats", "open https://example.org/formats",
            "open https://example.org/video" }));
    EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
}

TEST_F(PublishFormTest, TheNameOfferedIsTheFirstFreeOneInTheLastOutputFolder)
{
    {
        TPublishForm form(project, host, TPublishForm::Mode::Book);
        EXPECT_EQ(form.rbdt_path->text(), out);
        EXPECT_EQ(form.rdt_name->text(), QStringLiteral("Book"));
    }
    // Book and Book1 are taken, so the next form must count on to Book2. The name is worked out
    // when the form is built, which is why a new one is made after the folders.
    QDir().mkpath(out + QStringLiteral("Book"));
    QDir().mkpath(out + QStringLiteral("Book1"));
    TPublishForm form(project, host, TPublishForm::Mode::Book);
    EXPECT_EQ(form.rdt_name->text(), QStringLiteral("Book2"));
}

TEST_F(PublishFormTest, FolderButtonTakesAndStoresTheChosenFolder)
{
    TPublishForm form(project, host, TPublishForm::Mode::Book);
    const QString other = sandbox.root() + QStringLiteral("other");
    QDir().mkpath(other);
    // An empty choice is what the host returns for a cancelled folder dialog, and the path must
    // then stay as it was.
    host.chosenFolder = QString();
    form.rbt_browseClick();
    EXPECT_EQ(form.rbdt_path->text(), out) << "cancelled";
    host.chosenFolder = other + QStringLiteral("/missing");
    form.rbt_browseClick();
    EXPECT_EQ(form.rbdt_path->text(), out) << "a folder that is not there";
    host.chosenFolder = other;
    form.rbt_browseClick();
    // The chosen folder has no trailing slash. The form adds one, and the same text goes into the
    // configuration.
    EXPECT_EQ(form.rbdt_path->text(), other + u'/');
    EXPECT_EQ(core::GlobalConfig()->Output, other + u'/');
    EXPECT_EQ(host.log.first(), QStringLiteral("folder ") + text("LANG_SELECT_DIR"));
}

TEST_F(PublishFormTest, ATypedFolderIsRememberedWhenThePublicationStarts)
{
    const QString typed = sandbox.root() + QStringLiteral("typed");
    QDir().mkpath(typed);
    // An ordinary file in the way: a folder below it cannot be created, so the start that names
    // typed/file/gone is refused.
    sandbox.writeFile(QStringLiteral("typed/file"), "not a folder");
    {
        TPublishForm form(project, host, TPublishForm::Mode::Book);
        form.rbdt_path->setText(typed + QStringLiteral("/file/gone"));
        form.rbt_ok->click();
        EXPECT_EQ(form.result(), 0);
        EXPECT_EQ(core::GlobalConfig()->Output, out) << "a refused folder is not kept";
    }
    {
        TPublishForm form(project, host, TPublishForm::Mode::Book);
        form.rbdt_path->setText(typed);
        form.rbt_ok->click();
        EXPECT_EQ(form.result(), 1);
    }
    // Drops the configuration in memory and reads it from disk again, so the check passes only if
    // the folder was really saved.
    core::FreeConfig();
    core::LoadConfig(core::UserDataFolder());
    TPublishForm form(project, host, TPublishForm::Mode::Book);
    EXPECT_EQ(form.rbdt_path->text(), typed + u'/') << "offered again after a restart";
}

TEST_F(PublishFormTest, ANewUserIsOfferedTheDefaultFolderReadyToPublishInto)
{
    core::FreeConfig();
    // With the file gone, loading falls back on the defaults and not on the folder that SetUp
    // stored.
    QFile::remove(core::UserDataFolder() + QStringLiteral("config.cfg"));
    core::LoadConfig(core::UserDataFolder());
    TPublishForm form(project, host, TPublishForm::Mode::Book);
    const QString published = core::UserDataFolder() + QStringLiteral("published/");
    EXPECT_EQ(form.rbdt_path->text(), published);
    // The default folder already exists when the form is up, so the start that follows needs
    // neither a message nor a question.
    EXPECT_TRUE(QFileInfo(published).isDir());
    form.rbt_ok->click();
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(host.log, QStringList());
}

TEST_F(PublishFormTest, StartRefusesWhatCannotBePublishedAndAsksBeforeFillingAFolder)
{
    // A row with said expects that one message, a row with answers expects one question, and the
    // remaining rows must leave the log empty. Fresh can be used again and again, because the
    // dialog only accepts a start and does not create the publication's folder itself.
    const struct {
        const char* what;
        QString folder;
        const char* name;
        QList<bool> answers;
        int result;
        const char* said;
    } rows[] = {
        { "fine", out, "Fresh", {}, 1, nullptr },
        { "a typed folder not there yet is made", out + QStringLiteral("new/deeper"), "Fresh", {}, 1, nullptr },
        { "a folder that cannot be made", out + QStringLiteral("Used/index.html/sub"), "Fresh", {}, 0,
            "LANG_OUTPUT_NO_FOLDER" },
        { "a relative folder", QStringLiteral("relative/out"), "Fresh", {}, 0, "LANG_OUTPUT_NO_FOLDER" },
        { "climbing name", out, "..", {}, 0, "LANG_NAME_INVALID" },
        { "name with a separator", out, "a/b", {}, 0, "LANG_NAME_INVALID" },
        { "folder with files, no", out, "Used", { false }, 0, nullptr },
        { "folder with files, yes", out, "Used", { true }, 1, nullptr },
    };
    // Serves two rows: it makes Used a folder with content, which calls for the question, and it
    // is a file in the path of Used/index.html/sub, which therefore cannot be made.
    sandbox.writeFile(QStringLiteral("out/Used/index.html"), "earlier");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        host.log.clear();
        host.answers = row.answers;
        TPublishForm form(project, host, TPublishForm::Mode::Book);
        form.rbdt_path->setText(row.folder);
        form.rdt_name->setText(QLatin1String(row.name));
        form.rbt_ok->click();
        EXPECT_EQ(form.result(), row.result);
        // The folder out exists from the start and would prove nothing, so only rows with another
        // folder are checked.
        if (row.folder != out)
            EXPECT_EQ(QFileInfo(row.folder).isDir(), row.result == 1) << "a folder is made only for a start";
        if (row.said)
            EXPECT_EQ(host.log, QStringList({ QStringLiteral("message ") + text(row.said) }));
        else if (!row.answers.isEmpty())
            EXPECT_EQ(host.log, QStringList({ QStringLiteral("ask ") + text("LANG_OUTPUT_EXISTS") + "Used" }));
        else
            EXPECT_EQ(host.log, QStringList());
    }
}

TEST_F(PublishFormTest, VideoWithoutAUsableProfileSaysSoAndOffersNoStart)
{
    TPublishForm form(project, host, TPublishForm::Mode::Video);
    SaveScreenshot(form, QStringLiteral("publishform-video.png"));
    EXPECT_EQ(host.log, QStringList({ QStringLiteral("message ") + text("LANG_VIDEO_NO_PROFILE") }));
    EXPECT_FALSE(form.rbt_ok->isEnabled());
    EXPECT_FALSE(form.rgb_format->isVisible());
    EXPECT_TRUE(form.rgb_video->isVisible());
    EXPECT_FALSE(form.rbt_advance->isVisible());
    EXPECT_FALSE(form.lb_tips->isVisible());
    EXPECT_EQ(form.format(), PublishFormat::Video);
    // The button is disabled, so the handler is called directly: it has to refuse the start by
    // itself as well.
    form.rbt_okClick();
    EXPECT_EQ(form.result(), 0);
}

TEST_F(PublishFormTest, VideoResolutionsAndKeepOriginal)
{
    // The profile lists three sizes and names 1280x720 as its own choice. The first row shows that
    // the page size is put in the box ahead of that choice.
    host.videoProfile = publish::ui::VideoProfile { 1004, QStringLiteral("MP4 Video"),
        QStringLiteral("Keep original,640x480,1280x720"), QStringLiteral("1280x720"), QStringLiteral("mp4") };
    const struct {
        const char* what;
        int width, height;
        // A null entry leaves the box alone, which tests what the form filled in. The other rows
        // pick an entry as a user would.
        const char* chosen; // nullptr: leave the box as it was filled
        const char* size;
    } rows[] = {
        { "page size not listed stays in the box", 612, 792, nullptr, "612x792" },
        { "a listed size", 612, 792, "640x480", "640x480" },
        { "Keep original gives the page size", 800, 600, "Keep original", "800x600" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        project.SetPageWidth(row.width);
        project.SetPageHeight(row.height);
        TPublishForm form(project, host, TPublishForm::Mode::Video);
        EXPECT_TRUE(form.rbt_ok->isEnabled());
        EXPECT_EQ(form.rdt_video_format->text(), QStringLiteral("MP4 Video"));
        // Still the three listed entries: a page size such as 612x792 is shown as the box's text
        // but not added to its list.
        EXPECT_EQ(form.rcb_resolution->count(), 3);
        if (row.chosen)
            form.rcb_resolution->setCurrentText(QLatin1String(row.chosen));
        // A dot inside a name is allowed, unlike the name made of two dots that the start refuses
        // above.
        form.rdt_name->setText(QStringLiteral("my.book"));
        form.rbt_ok->click();
        EXPECT_EQ(form.result(), 1);
        // Keep original is never passed on as words; the page's width and height take its place.
        EXPECT_EQ(form.VideoSize(), QLatin1String(row.size));
        EXPECT_EQ(form.Request().format, PublishFormat::Video);
    }
}

TEST_F(PublishFormTest, ScreenshotOfTheBookDialog)
{
    // Both addresses are set so that the links and the help button appear in the picture.
    host.formatHelpAddress = QStringLiteral("https://example.org/formats");
    host.videoTipAddress = QStringLiteral("https://example.org/video");
    TPublishForm form(project, host, TPublishForm::Mode::Book);
    SaveScreenshot(form, QStringLiteral("publishform.png"));
    // The batch panel is hidden in this mode, and the limit fails if its height is still reserved.
    EXPECT_LT(form.height(), 420) << "no room is kept for the batch list";
}

} // namespace
} // namespace publishuitest
