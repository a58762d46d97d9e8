/*
 * Computes page sizes, image fits and the phase-sheet grid as plain arithmetic on points, without
 * state. layoutPhaseSheetPage combines the page size, panels per page and page count into one
 * page's boxes, while fitInside is applied separately to place an image within such a box.
 */
#include "features/matches/export/match_export_layout.h"

#include <algorithm>

namespace corvane::matches {

ExportRect a4Page(bool landscape) {
    return landscape ? ExportRect{0.0, 0.0, kA4LongSidePt, kA4ShortSidePt}
                     : ExportRect{0.0, 0.0, kA4ShortSidePt, kA4LongSidePt};
}

int phaseSheetPanelsPerPage(bool landscape) {
    return landscape ? 4 : 6;
}

int phaseSheetPageCount(int panelCount, int perPage) {
    if (panelCount <= 0 || perPage <= 0) {
        return 0;
    }
    // Adding perPage - 1 rounds the division up: 7 panels at 6 a page give 12 / 6 = 2 pages, and 6
    // panels give 11 / 6 = 1.
    return (panelCount + perPage - 1) / perPage;
}

ExportRect fitInside(double imageWidth, double imageHeight, const ExportRect& box) {
    const double centreX = box.x + box.width / 2.0;
    const double centreY = box.y + box.height / 2.0;
    if (imageWidth <= 0.0 || imageHeight <= 0.0 || box.width <= 0.0 || box.height <= 0.0) {
        return {centreX, centreY, 0.0, 0.0};
    }
    // The smaller ratio makes both sides fit: a 1000 × 500 image in a 200 × 200 box scales by 0.2
    // to 200 × 100, leaving 50 points above and below.
    const double scale = std::min(box.width / imageWidth, box.height / imageHeight);
    const double width = imageWidth * scale;
    const double height = imageHeight * scale;
    return {centreX - width / 2.0, centreY - height / 2.0, width, height};
}

PhaseSheetPageLayout layoutPhaseSheetPage(bool landscape, int panelCount, int page, double headingHeight) {
    const ExportRect paper = a4Page(landscape);
    const double contentWidth = paper.width - 2.0 * kPhaseSheetMarginPt;
    const double contentHeight = paper.height - 2.0 * kPhaseSheetMarginPt;
    const int perPage = phaseSheetPanelsPerPage(landscape);
    const int pages = phaseSheetPageCount(panelCount, perPage);
    constexpr int kColumns = 2;
    const int rows = perPage / kColumns;

    PhaseSheetPageLayout layout;
    layout.heading = {0.0, 0.0, contentWidth, headingHeight};
    if (pages > 1) {
        layout.pageLabel = std::to_string(page + 1) + " / " + std::to_string(pages);
    }
    layout.firstPanel = page * perPage;
    // For 7 portrait panels, page 1 starts at panel 6 and holds one. A page past the end gets a
    // count of 0 rather than a negative one.
    layout.panelCount = std::clamp(panelCount - layout.firstPanel, 0, perPage);

    const double gridTop = headingHeight + kPhaseSheetGapPt;
    // In portrait with a heading of 16 points, the grid starts at 24 and each of the 3 rows is
    // (793.89 - 24 - 16) / 3, about 251.3 points high. A heading too tall for the page gives rows
    // of zero height, not negative ones.
    const double rowHeight = std::max(0.0, (contentHeight - gridTop - kPhaseSheetGapPt * (rows - 1)) / rows);
    const double cellWidth = (contentWidth - kPhaseSheetGapPt * (kColumns - 1)) / kColumns;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            layout.cells.push_back({column * (cellWidth + kPhaseSheetGapPt),
                                    gridTop + row * (rowHeight + kPhaseSheetGapPt), cellWidth, rowHeight});
        }
    }
    return layout;
}

}  // namespace corvane::matches
