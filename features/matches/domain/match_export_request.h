#pragma once

// What an export of a match's boards asks for: which tactics, in which file format, what the boards
// show and the orientation of PDF pages. A value the workspace keeps while it is open; never stored.
#include <optional>

namespace corvane::matches {

enum class MatchExportScope { current, all };

enum class MatchExportFormat { png, pdf, mp4 };

struct MatchExportIncludes {
    bool title = true;
    bool category = true;
    bool playerNames = true;
    bool shirtNumbers = true;
    bool navigationHints = false;
    /// PDF only: phase sheets instead of one board per page.
    bool phaseSheets = false;

    MatchExportIncludes copyWith(std::optional<bool> nextTitle = std::nullopt,
                                 std::optional<bool> nextCategory = std::nullopt,
                                 std::optional<bool> nextPlayerNames = std::nullopt,
                                 std::optional<bool> nextShirtNumbers = std::nullopt,
                                 std::optional<bool> nextNavigationHints = std::nullopt,
                                 std::optional<bool> nextPhaseSheets = std::nullopt) const {
        return {nextTitle.value_or(title),
                nextCategory.value_or(category),
                nextPlayerNames.value_or(playerNames),
                nextShirtNumbers.value_or(shirtNumbers),
                nextNavigationHints.value_or(navigationHints),
                nextPhaseSheets.value_or(phaseSheets)};
    }
    friend bool operator==(const MatchExportIncludes&, const MatchExportIncludes&) = default;
};

struct MatchExportRequest {
    MatchExportScope scope = MatchExportScope::current;
    MatchExportFormat format = MatchExportFormat::pdf;
    MatchExportIncludes includes{};
    /// Orientation of PDF pages; PNG images do not depend on it.
    bool landscape = true;

    MatchExportRequest copyWith(std::optional<MatchExportScope> nextScope = std::nullopt,
                                std::optional<MatchExportFormat> nextFormat = std::nullopt,
                                std::optional<MatchExportIncludes> nextIncludes = std::nullopt,
                                std::optional<bool> nextLandscape = std::nullopt) const {
        return {nextScope.value_or(scope), nextFormat.value_or(format), nextIncludes.value_or(includes),
                nextLandscape.value_or(landscape)};
    }
    friend bool operator==(const MatchExportRequest&, const MatchExportRequest&) = default;
};

}  // namespace corvane::matches
