/*
 * Builds a book of six pages, reshapes it for each landscape state and compares the pages written
 * as short texts. The pages are split over two chapters to show that first and last are meant for
 * the whole book: in state 1 the pages at the chapter boundary stay spreads.
 */
#include "core/bookhelpers/landscapepages.h"

#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/project/project.h"

#include "support/testsandbox.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Six pages over two chapters; "L" marks a spread, the number is the picture's width.
struct Shape {
    bool landscape;
    int width;
};

void build(TProject& project, const std::vector<Shape>& shapes)
{
    Tchapter* chapters[2] = { project.book()->AddChapter(), project.book()->AddChapter() };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Tpage* page = chapters[i < 3 ? 0 : 1]->AddPage();
        auto picture = std::make_unique<Timg>();
        picture->Setwidth(shapes[i].width);
        page->AddElement(std::move(picture));
        page->Setlandscape(shapes[i].landscape);
    }
}

std::vector<QString> shapes(const TProject& project)
{
    std::vector<QString> result;
    for (int c = 0; c < project.book()->Count(); ++c) {
        const Tchapter* chapter = project.book()->GetChapter(c);
        for (int p = 0; p < chapter->Count(); ++p) {
            const Tpage* page = chapter->GetPage(p);
            result.push_back(
                (page->landscape() ? QStringLiteral("L") : QString()) + QString::number(page->GetElement(0)->width()));
        }
    }
    return result;
}

TEST(LandscapePages, EachStateReshapesThePages)
{
    testsupport::TestSandbox sandbox;
    // The first page is a spread already, as is page 4; odd widths show the division toward zero.
    const std::vector<Shape> start
        = { { true, 801 }, { false, 400 }, { false, 401 }, { true, 800 }, { false, 400 }, { true, 803 } };
    // State 1 makes all but the first and last page spreads, state 0 makes all pages single, and
    // state 2 leaves them alone. Becoming a spread doubles the picture, 401 to 802, and becoming
    // single halves it, 801 to 400.
    const struct {
        int state;
        std::vector<QString> expected;
    } cases[] = {
        { 1, { "400", "L800", "L802", "L800", "L800", "401" } },
        { 0, { "400", "400", "401", "400", "400", "401" } },
        { 2, { "L801", "400", "401", "L800", "400", "L803" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        TProject project;
        build(project, start);
        project.SetIsLandScape(c.state);
        // Cleared so that the flag checked below can only come from reshaping. It is expected even
        // in state 2, where no page changes.
        project.SetModified(false);
        ReshapePagesForLandscape(project);
        EXPECT_EQ(shapes(project), c.expected);
        EXPECT_TRUE(project.Modified());
    }
}

} // namespace
