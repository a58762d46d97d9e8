#pragma once

// Where the export documents put their images, in PDF points (1/72 inch, y down). Plain C++: the
// painter only turns these boxes into drawing calls.
#include <string>
#include <vector>

namespace corvane::matches {

struct ExportRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool operator==(const ExportRect&) const = default;
};

/// A4 in points (210 × 297 mm at 72 points per inch).
inline constexpr double kA4ShortSidePt = 595.275590551181;
inline constexpr double kA4LongSidePt = 841.8897637795275;
/// Margin of a phase-sheet page on all four sides, and the space between its rows and cells.
inline constexpr double kPhaseSheetMarginPt = 24.0;
inline constexpr double kPhaseSheetGapPt = 8.0;
inline constexpr double kPhaseSheetTitlePt = 14.0;
inline constexpr double kPhaseSheetPageLabelPt = 10.0;

/// The page's width and height: the long side across in landscape.
ExportRect a4Page(bool landscape);

/// Panels on one phase-sheet page: 4 (2 × 2) in landscape, 6 (2 × 3) in portrait.
int phaseSheetPanelsPerPage(bool landscape);

/// Pages a sheet of `panelCount` panels takes; none for no panels.
int phaseSheetPageCount(int panelCount, int perPage);

/// An image of `imageWidth` × `imageHeight` scaled to fit inside `box` with its aspect ratio kept,
/// centred both ways. An image without area gets an empty box at the centre.
ExportRect fitInside(double imageWidth, double imageHeight, const ExportRect& box);

/// One phase-sheet page in the coordinates of its content area (the page less its margins).
struct PhaseSheetPageLayout {
    /// The heading row across the content's width; the title sits at its left, the page label
    /// (when there is one) at its right, both centred vertically.
    ExportRect heading;
    /// "2 / 3", or empty when the sheet fits on one page.
    std::string pageLabel;
    /// Every cell of the grid in row order (row r, column c at r·2 + c), filled or not, so a partly
    /// filled last page keeps the grid's size.
    std::vector<ExportRect> cells;
    /// Panels of the sheet on this page: the first is panel `firstPanel`, one per cell from the first.
    int firstPanel = 0;
    int panelCount = 0;
};

/// Page `page` (from 0) of a sheet with `panelCount` panels; `headingHeight` is the height of the
/// heading row as its fonts measure it, points.
PhaseSheetPageLayout layoutPhaseSheetPage(bool landscape, int panelCount, int page, double headingHeight);

}  // namespace corvane::matches
