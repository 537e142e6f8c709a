/*
 * Opens four dialogs with the program's own data, grabs each from the screen and saves the picture
 * to the screenshot folder. A count of distinct colours serves as a rough test that something was
 * drawn. Each dialog is closed before the next is shown, so an earlier one cannot cover the window
 * being grabbed.
 */
#include "app/aboutform.h"
#include "app/dialogs/backgroundform.h"
#include "app/languages/addlanguageform.h"
#include "app/languages/flagform.h"
#include "core/languages/languagefolders.h"
#include "core/pathgetter.h"
#include "mainformtestkit.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using mainformtest::WaitUntil;

// Shows the dialog, waits until the X server has it on screen and saves what it shows.
QImage shoot(QWidget& dialog, const char* name)
{
    dialog.show();
    EXPECT_TRUE(WaitUntil([&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); }, 10000));
    // Being exposed does not mean being fully painted, so a fixed pause of 300 ms follows; its
    // condition never holds.
    WaitUntil([] { return false; }, 300);
    const QImage shot = dialog.screen()->grabWindow(dialog.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // The folder is made first because saving an image does not create it; an existing folder is
    // fine.
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    EXPECT_TRUE(shot.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/") + QLatin1String(name)));
    return shot;
}

// The program's own colours are on screen, not an empty window.
int distinctColours(const QImage& image)
{
    // Every fourth pixel of every fourth row is sampled, about a sixteenth of the picture: 400 by
    // 300 pixels give 100 * 75 = 7500 samples. An empty image gives 0, which fails the lower
    // bounds in the test.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace

// The design page's dialogs with the program's data, as the X server draws them.
TEST(DesignDialogScreenshots, LanguageFlagBackgroundAndAbout)
{
    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
    const core::LanguageRoots roots = core::LanguageRoots::Current();

    app::TAddLanguageForm add(roots, { "en", "de", "fr" });
    add.EdtLang->setText(QStringLiteral("fr"));
    EXPECT_GT(distinctColours(shoot(add, "addlanguage.png")), 20);
    add.close();

    app::TFlagForm flags(roots);
    EXPECT_GE(flags.PVFlags->count(), 5);
    EXPECT_GT(distinctColours(shoot(flags, "flagform.png")), 20);
    flags.close();

    const QString backgrounds = core::GetTemplateDataFolder() + QStringLiteral("backgrounds/");
    app::TBackgroundForm background(
        backgrounds, QDir(backgrounds).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    EXPECT_EQ(background.imv_bg->count(), 2) << "the first category's pictures";
    EXPECT_GT(distinctColours(shoot(background, "background.png")), 50);
    background.close();

    app::TAboutForm about;
    EXPECT_GT(distinctColours(shoot(about, "about.png")), 20);
    about.close();
}
