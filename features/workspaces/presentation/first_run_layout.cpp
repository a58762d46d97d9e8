/*
 * Computes the sizes of the first-run screen and its card grid from the space available.
 * FirstRunLayout::of settles split or stacked, then the chooser's size; chooseGrid reads that
 * size, so it must run last.
 */
#include "features/workspaces/presentation/first_run_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvane {

namespace {

void chooseGrid(FirstRunLayout& layout) {
    layout.shortChooser = layout.chooserWidth >= 520 && layout.chooserHeight < 640;
    layout.narrowFooter = layout.chooserWidth < 440;
    layout.columns = layout.shortChooser ? 3 : 2;
    layout.tileHeight = layout.shortChooser ? std::optional<double>(132) : std::nullopt;
}

}  // namespace

FirstRunLayout FirstRunLayout::of(double width, double height, double stripHeight) {
    FirstRunLayout layout;
    layout.split = width >= kSplitMinWidth;
    if (layout.split) {
        layout.cardWidth = std::max(0.0, std::min(kCardMaxWidth, width - 2 * kMargin));
        layout.cardHeight = std::max(0.0, std::min(kCardMaxHeight, height - 2 * kMargin));
        // A 1000 × 700 screen gives a 952 × 652 card, a panel of 342.72 and a chooser of 529.28 ×
        // 588, which is short and gets three columns. At width 760 the card is 712 and the panel
        // is raised from 256.32 to 280.
        layout.panelWidth = std::clamp(layout.cardWidth * 0.36, 280.0, 400.0);
        const double vertical = layout.cardHeight < 640 ? 16 : 32;
        layout.chooserWidth = std::max(0.0, layout.cardWidth - layout.panelWidth - 2 * 40);
        layout.chooserHeight = std::max(0.0, layout.cardHeight - 2 * vertical);
    } else {
        layout.chooserWidth = std::max(0.0, std::min(720.0, width) - 2 * 24);
        layout.chooserHeight = std::max(0.0, height - stripHeight - 24 - 16);
    }
    chooseGrid(layout);
    return layout;
}

SportChoiceGridLayout SportChoiceGridLayout::of(std::optional<double> width, int columns,
                                                std::optional<double> tileHeight, int cardCount) {
    SportChoiceGridLayout grid;
    const int perRow = std::max(1, columns);
    grid.cardHeight = tileHeight.value_or(kDefaultTileHeight);
    const bool bounded = width && std::isfinite(*width);
    // Two columns at height 140 count as 296 wide; taking off the gap and halving gives square
    // cards of 140.
    const double available = bounded ? *width : perRow * grid.cardHeight + (perRow - 1) * kGap;
    grid.cardWidth = std::max(0.0, (available - (perRow - 1) * kGap) / perRow);
    // Rounds up: 5 cards in 2 columns make 3 rows, 3 × 140 + 2 × 16 = 452 high.
    grid.rows = (std::max(0, cardCount) + perRow - 1) / perRow;
    grid.height = grid.rows == 0 ? 0 : grid.rows * grid.cardHeight + (grid.rows - 1) * kGap;
    return grid;
}

std::uint32_t sportRailColor(const char* sportId) {
    struct Entry {
        const char* id;
        std::uint32_t color;
    };
    static constexpr Entry kColors[] = {
        {"futsal", 0xFF60A5FAU}, {"handball", 0xFFF4C66AU}, {"basketball", 0xFFFB923CU}, {"rugby", 0xFF99F6E4U}};
    for (const Entry& entry : kColors) {
        // Compares the characters, not the pointers, so sportId must be a null-terminated string.
        if (std::strcmp(entry.id, sportId) == 0) {
            return entry.color;
        }
    }
    return 0xFF4ADE80U;
}

}  // namespace corvane
