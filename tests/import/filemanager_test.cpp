/*
 * Checks that an import job keeps its content on the way out and back. A TFileBook holds sheets,
 * one per language here, and a sheet holds page entries with the file to import and its settings;
 * AddSheet and AddPage return pointers through which the tests fill the book in place. The tests
 * cover the values of a fresh page, a round trip through a file, and the reading of XML text with
 * elements that do not belong, followed by writing it out again.
 */
#include "import/filemanager.h"

#include "core/model/modelwarnings.h"
#include "import/importmodule.h"

#include "support/testsandbox.h"

#include <gtest/gtest.h>

namespace import {

TEST(FileManager, NewPageHasQuality85AndZeros)
{
    TFilePage page;
    EXPECT_EQ(page.Quality(), 85);
    EXPECT_EQ(page.Rasterize(), 0);
    EXPECT_EQ(page.LowQuality(), 0);
    EXPECT_TRUE(page.NoItems());
}

TEST(FileManager, JobSurvivesSavingAndLoading)
{
    testsupport::TestSandbox sandbox;
    InitImportModule();
    TFileBook job;
    const struct {
        const char* language;
        const char* hint;
        // A QString, unlike its neighbours: the first name has characters outside Latin-1 given as
        // UTF-8 bytes, which QLatin1String would turn into wrong letters.
        QString file;
        const char* password;
        const char* range;
        int quality;
        int rasterize;
    } rows[] = {
        { "en", "English", QString::fromUtf8("/docs/Gr\xC3\xBC\xC3\x9F\xC3\xA9 \xE6\x96\x87.pdf"), "", "quick", 60, 2 },
        { "de", "Deutsch", QStringLiteral("/docs/b & <c>.pdf"), "p\"w'd", "1,3,5-10", 85, 0 },
    };
    for (const auto& row : rows) {
        TFileSheet* sheet = job.AddSheet();
        sheet->SetLanguage(QLatin1String(row.language));
        sheet->SetLangHint(QLatin1String(row.hint));
        TFilePage* page = sheet->AddPage();
        page->SetFileName(row.file);
        page->SetPrivateName(row.file);
        page->SetPassword(QLatin1String(row.password));
        page->SetRange(QLatin1String(row.range));
        page->SetQuality(row.quality);
        page->SetFormat(QStringLiteral("SWF"));
        page->SetRasterize(row.rasterize);
        // Differs from the default of 0, so an attribute lost on the way through the file shows up
        // after loading.
        page->SetLowQuality(3);
    }
    const QString path = sandbox.root() + QStringLiteral("files/other/name.dat");
    job.SaveToFile(path);

    TFileBook loaded;
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TFileSheet* sheet = loaded.GetSheet(i);
        ASSERT_TRUE(sheet && sheet->GetPage(0));
        const TFilePage* page = sheet->GetPage(0);
        EXPECT_EQ(sheet->Language(), QLatin1String(rows[i].language));
        EXPECT_EQ(sheet->LangHint(), QLatin1String(rows[i].hint));
        EXPECT_EQ(page->FileName(), rows[i].file);
        EXPECT_EQ(page->PrivateName(), rows[i].file);
        EXPECT_EQ(page->Password(), QLatin1String(rows[i].password));
        EXPECT_EQ(page->Range(), QLatin1String(rows[i].range));
        EXPECT_EQ(page->Quality(), rows[i].quality);
        EXPECT_EQ(page->Format(), QStringLiteral("SWF"));
        EXPECT_EQ(page->Rasterize(), rows[i].rasterize);
        EXPECT_EQ(page->LowQuality(), 3);
    }
}

TEST(FileManager, FileShapeAndUnknownElements)
{
    testsupport::TestSandbox sandbox;
    InitImportModule();
    QStringList warnings;
    core::SetModelWarningSink([&](const QString& text) { warnings << text; });
    TFileBook job;
    // The literal is split after \xA7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ais" is one.
    job.LoadXmlText("<TFileBook version=\"4.0.0\"><FileSheet Language=\"fr\" LangHint=\"Fran\xC3\xA7"
                    "ais\">"
                    "<Unknown/><FilePage FileName=\"/a.pdf\" Quality=\"70\"><FilePage FileName=\"/nested.pdf\"/>"
                    "</FilePage></FileSheet></TFileBook>");
    // The sink refers to the local list, so it is taken away before the list goes out of scope.
    core::SetModelWarningSink({});
    ASSERT_EQ(job.Count(), 1);
    const TFileSheet* sheet = job.GetSheet(0);
    ASSERT_EQ(sheet->Count(), 1) << "the unknown element is skipped";
    EXPECT_EQ(sheet->GetPage(0)->Quality(), 70);
    EXPECT_EQ(sheet->GetPage(0)->Count(), 0) << "a page holds no items";
    // Two elements are dropped, Unknown and the nested FilePage, but the list holds one warning.
    EXPECT_EQ(warnings.size(), 1);

    const QByteArray text = job.SaveXmlText();
    EXPECT_TRUE(text.contains("<TFileBook version=")) << text.constData();
    EXPECT_TRUE(text.contains("<FileSheet Language=\"fr\"")) << text.constData();
    EXPECT_TRUE(text.contains("Password=\"\" Range=\"\" Quality=\"70\"")) << text.constData();
}

} // namespace import
