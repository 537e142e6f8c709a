/*
 * Checks that the stock data agrees across the places that use it. The thumbnails in the source
 * tree are the starting list: each needs a movie of the same name in the program folder and, in
 * the style folders, an entry in the viewer's style tables, which are read out of the script as
 * text. The effect catalogue is loaded separately, and its motion names are put to the preview.
 */
#include "core/book/texteffect.h"
#include "pageeditor/dialogs/effectcatalogue.h"
#include "pageeditor/ui/texteffect/effectmotion.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The literals are joined at compile time, so the macro has to be a string literal ending in a
// slash.
QString sourceData() { return QStringLiteral(PAGEWING_SOURCE_DIR "data/elements/"); }

// The names of one table of the viewer's style looks (the skins' colour keys left out).
QStringList viewerStyles(const char* table)
{
    const QString source = QString::fromUtf8(testsupport::ReadFile(PAGEWING_SOURCE_DIR "src/viewer/core/styles.js"));
    // Takes the text after the table's opening line up to the first "};", so nothing inside a
    // table may end that way. An unknown table gives an empty body and so no names, and the lookup
    // in the test then fails.
    const QString body = source.section(QStringLiteral("export const %1 = {").arg(QLatin1String(table)), 1)
                             .section(QStringLiteral("};"), 0, 0);
    QStringList names;
    // A key counts at the start of an indented line, after "{ " or after ", ", unless a quoted
    // colour follows it. For example, an indented "dark: { back: '#000', size: 3 }" gives dark and
    // size but not back. Such extra inner names do no harm, because the caller only asks whether a
    // name is present.
    static const QRegularExpression key(
        QStringLiteral("(?:^\\s+|\\{ |, )(\\w+):(?! '#)"), QRegularExpression::MultilineOption);
    for (auto it = key.globalMatch(body); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

TEST(StockData, EveryThumbnailHasItsMovieAndLook)
{
    const QString program = testsupport::ProgramFolder() + QStringLiteral("elements/");
    // Matched by the start of the relative path. A thumbnail outside these folders only needs its
    // movie.
    const struct {
        const char* folder;
        const char* table;
    } looks[] = { { "shape/", "SHAPES" }, { "image/Mask/", "MASKS" }, { "Bubbles/", "BUBBLES" },
        { "DyText/", "DYNAMIC_TEXTS" }, { "gal/", "SKINS" }, { "Player/", "SKINS" }, { "snds/", "SKINS" } };
    int thumbnails = 0;
    QDirIterator it(sourceData(), { QStringLiteral("*.jpg") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(sourceData()).relativeFilePath(it.next());
        // Stands for no mask, and picking it gives an empty path, so no movie is expected.
        if (relative == QLatin1String("image/none.jpg"))
            continue;
        SCOPED_TRACE(relative.toStdString());
        ++thumbnails;
        // Drops the three letters of jpg and keeps the dot: shape/B/star.jpg becomes
        // shape/B/star.swf.
        const QString movie = program + relative.left(relative.size() - 3) + QStringLiteral("swf");
        EXPECT_TRUE(QFileInfo::exists(movie));
        // Lower-cased for the lookup below, so a thumbnail Star.jpg needs the key star.
        const QString name = QFileInfo(relative).completeBaseName();
        for (const auto& look : looks)
            if (relative.startsWith(QLatin1String(look.folder)))
                EXPECT_TRUE(viewerStyles(look.table).contains(name.toLower())) << look.table;
    }
    // Without this, a missing or empty source folder would let the loop pass with nothing checked.
    EXPECT_GT(thumbnails, 0);
    for (const char* required : { "shape/Action Button/None.swf", "Player/Basic/player01.swf",
             "snds/Basic/classic_mini.swf", "snds/Basic/dark_mini.swf", "DyText/Basic/Introduction.swf" })
        EXPECT_TRUE(QFileInfo::exists(program + QLatin1String(required))) << required;
    EXPECT_TRUE(QFileInfo::exists(testsupport::ProgramFolder() + QStringLiteral("TextEffect.swf")));
    EXPECT_FALSE(QDir(sourceData()).entryList({ QStringLiteral("*.swf") }, QDir::Files).size());
}

TEST(StockData, TextEffectsAreOnesThePreviewPlays)
{
    testsupport::TestSandbox sandbox;
    core::TKtexteffect catalogue;
    ASSERT_TRUE(
        pageeditor::LoadEffectCatalogue(testsupport::ProgramFolder() + QStringLiteral("TextEffect.xml"), catalogue));
    // The casts give both lists one type, which the braced list needs for its element type to be
    // deduced. Entry 0 of each list is not checked.
    for (core::TKeffects* list :
        { static_cast<core::TKeffects*>(catalogue.enters()), static_cast<core::TKeffects*>(catalogue.leaves()) })
        for (int i = 1; i < list->Count(); ++i)
            EXPECT_TRUE(pageeditor::ui::IsKnownMotion(list->GetEffect(i)->funname()))
                << list->GetEffect(i)->funname().toStdString();
}

} // namespace
