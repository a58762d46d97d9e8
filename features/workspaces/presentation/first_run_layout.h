#pragma once

// The sizes of the first-run sport screen and of the sport choice grid, in logical pixels.
#include <cstdint>
#include <optional>

namespace corvane {

struct FirstRunLayout {
    static constexpr double kSplitMinWidth = 760;
    static constexpr double kCardMaxWidth = 1080;
    static constexpr double kCardMaxHeight = 780;
    static constexpr double kMargin = 24;

    bool split = false;
    /// Split layout: the card and its brand panel.
    double cardWidth = 0;
    double cardHeight = 0;
    double panelWidth = 0;
    /// The chooser inside its padding.
    double chooserWidth = 0;
    double chooserHeight = 0;
    /// At least 520 wide and less than 640 high.
    bool shortChooser = false;
    /// Less than 440 wide: the hint stands above a full-width button.
    bool narrowFooter = false;
    int columns = 2;
    std::optional<double> tileHeight;

    /// The layout of a screen of `width` × `height` inside its safe area (insets already removed).
    /// In the stacked layout `stripHeight` is what the brand strip takes at the top.
    static FirstRunLayout of(double width, double height, double stripHeight = 0);
};

struct SportChoiceGridLayout {
    static constexpr double kGap = 16;
    static constexpr double kDefaultTileHeight = 140;

    double cardWidth = 0;
    double cardHeight = 0;
    int rows = 0;
    double height = 0;

    /// `columns` cards per row for `cardCount` cards; an unbounded (or non-number) width counts as
    /// `columns` × the tile height.
    static SportChoiceGridLayout of(std::optional<double> width, int columns, std::optional<double> tileHeight,
                                    int cardCount = 5);
};

/// The rail colour of a sport on the brand panel (football's green for any other id).
std::uint32_t sportRailColor(const char* sportId);

}  // namespace corvane
