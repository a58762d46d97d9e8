/*
 * Checks the arithmetic behind phase sheets and fitted images: page counts, fits that keep the
 * aspect ratio, and the grid of cells on an A4 page. Cell positions are points inside the content
 * box, which is 48 points smaller than the paper on both axes. A page that is not full keeps its
 * whole grid and reports the smaller number in panelCount.
 */
#include "features/matches/export/match_export_layout.h"

#include <gtest/gtest.h>

namespace corvane::matches {
namespace {

TEST(MatchExportLayout, PagesOfASheetRoundUpAndNoPanelsTakeNoPage) {
    struct Case {
        int panels;
        int perPage;
        int pages;
    };
    // Division rounds up: 13 panels at 6 per page need 3 pages, the last holding one panel, while
    // 0 panels give 0 pages and not a blank one.
    for (const Case& c : {Case{0, 4, 0}, Case{1, 4, 1}, Case{4, 4, 1}, Case{5, 4, 2}, Case{6, 6, 1},
                          Case{7, 6, 2}, Case{13, 6, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.panels << " panels, " << c.perPage << " per page");
        EXPECT_EQ(phaseSheetPageCount(c.panels, c.perPage), c.pages);
    }
    EXPECT_EQ(phaseSheetPanelsPerPage(true), 4);
    EXPECT_EQ(phaseSheetPanelsPerPage(false), 6);
}

TEST(MatchExportLayout, FitInsideKeepsTheAspectRatioAndCentres) {
    const ExportRect box{10.0, 20.0, 200.0, 100.0};
    // The scale is the smaller of 200/400 and 100/100, so 0.5: the result is 200 by 50, with y =
    // 20 + (100 - 50) / 2 = 45.
    EXPECT_EQ(fitInside(400.0, 100.0, box), (ExportRect{10.0, 45.0, 200.0, 50.0}));   // letterboxed
    EXPECT_EQ(fitInside(100.0, 100.0, box), (ExportRect{60.0, 20.0, 100.0, 100.0}));  // pillarboxed
    EXPECT_EQ(fitInside(20.0, 10.0, box), (ExportRect{10.0, 20.0, 200.0, 100.0}));    // scaled up
    // A zero side has no ratio to keep, so the result shrinks to the centre of the box: 10 + 200 /
    // 2 = 110 and 20 + 100 / 2 = 70.
    EXPECT_EQ(fitInside(0.0, 10.0, box), (ExportRect{110.0, 70.0, 0.0, 0.0}));
}

TEST(MatchExportLayout, LandscapeLastPageKeepsTheGridAndLabelsItsPage) {
    const double heading = 20.0;
    const PhaseSheetPageLayout first = layoutPhaseSheetPage(true, 5, 0, heading);
    const PhaseSheetPageLayout last = layoutPhaseSheetPage(true, 5, 1, heading);
    EXPECT_EQ(first.pageLabel, "1 / 2");
    EXPECT_EQ(last.pageLabel, "2 / 2");
    EXPECT_EQ(first.panelCount, 4);
    // Page indexes count from 0 but labels from 1. The first page took panels 0 to 3, so the
    // second begins at panel 4.
    EXPECT_EQ(last.firstPanel, 4);
    EXPECT_EQ(last.panelCount, 1);
    ASSERT_EQ(last.cells.size(), 4u);
    EXPECT_EQ(last.cells, first.cells);

    // Content: 841.89 − 48 wide, 595.28 − 48 high; two columns 8 apart, two rows under the heading.
    const double contentWidth = kA4LongSidePt - 48.0;
    const double rowHeight = (kA4ShortSidePt - 48.0 - heading - 8.0 - 8.0) / 2.0;
    const double cellWidth = (contentWidth - 8.0) / 2.0;
    EXPECT_EQ(last.heading, (ExportRect{0.0, 0.0, contentWidth, heading}));
    EXPECT_EQ(last.cells[0], (ExportRect{0.0, heading + 8.0, cellWidth, rowHeight}));
    EXPECT_EQ(last.cells[3],
              (ExportRect{cellWidth + 8.0, heading + 8.0 + rowHeight + 8.0, cellWidth, rowHeight}));
}

TEST(MatchExportLayout, PortraitHasTwoColumnsOfThreeRowsAndOnePageNeedsNoLabel) {
    const PhaseSheetPageLayout page = layoutPhaseSheetPage(false, 6, 0, 18.0);
    EXPECT_EQ(page.pageLabel, "");
    EXPECT_EQ(page.panelCount, 6);
    ASSERT_EQ(page.cells.size(), 6u);
    EXPECT_EQ(page.cells[0].x, 0.0);
    EXPECT_GT(page.cells[1].x, page.cells[0].x);
    EXPECT_EQ(page.cells[2].x, 0.0);
    EXPECT_GT(page.cells[2].y, page.cells[0].y);
    EXPECT_GT(page.cells[4].y, page.cells[2].y);
    EXPECT_DOUBLE_EQ(page.cells[5].y + page.cells[5].height, kA4LongSidePt - 48.0);
    EXPECT_DOUBLE_EQ(page.cells[5].x + page.cells[5].width, kA4ShortSidePt - 48.0);
    EXPECT_EQ(layoutPhaseSheetPage(true, 4, 0, 18.0).pageLabel, "");
}

}  // namespace
}  // namespace corvane::matches
