#pragma once

// What an export of a match's boards takes: which tactics, in which format, what the boards show
// and the PDF pages' orientation. Held by the workspace for as long as it is open, never stored.
#include <optional>
#include <string>
#include <string_view>

namespace corvane::matches {

enum class MatchExportScope { current, all };
enum class MatchExportFormat { png, pdf, mp4 };

struct MatchExportIncludes {
    /// The tactic title line of the caption box.
    bool title = true;
    /// The category eyebrow line of the caption box.
    bool category = true;
    bool playerNames = true;
    bool shirtNumbers = true;
    /// The page label line of the caption box.
    bool navigationHints = false;
    /// PDF only: phase sheets instead of one board per page.
    bool phaseSheets = false;

    struct Changes {
        std::optional<bool> title = std::nullopt;
        std::optional<bool> category = std::nullopt;
        std::optional<bool> playerNames = std::nullopt;
        std::optional<bool> shirtNumbers = std::nullopt;
        std::optional<bool> navigationHints = std::nullopt;
        std::optional<bool> phaseSheets = std::nullopt;
    };
    MatchExportIncludes copyWith(const Changes& changes) const;

    bool operator==(const MatchExportIncludes&) const = default;
};

struct MatchExportRequest {
    MatchExportScope scope = MatchExportScope::current;
    MatchExportFormat format = MatchExportFormat::pdf;
    MatchExportIncludes includes{};
    /// The PDF pages' orientation; PNG images do not depend on it and MP4 does not offer it.
    bool landscape = true;

    struct Changes {
        std::optional<MatchExportScope> scope = std::nullopt;
        std::optional<MatchExportFormat> format = std::nullopt;
        std::optional<MatchExportIncludes> includes = std::nullopt;
        std::optional<bool> landscape = std::nullopt;
    };
    MatchExportRequest copyWith(const Changes& changes) const;

    bool operator==(const MatchExportRequest&) const = default;
};

std::string_view nameOf(MatchExportScope scope);
std::string_view nameOf(MatchExportFormat format);
std::optional<MatchExportScope> parseExportScope(std::string_view name);
std::optional<MatchExportFormat> parseExportFormat(std::string_view name);

namespace MatchExportRules {

/// The tactics the request would take: the index's count for `all`; for `current` 1 when the match
/// has any tactic, else 0.
int exportCount(MatchExportScope scope, int tacticCount);
/// The orientation choice is offered for PNG and PDF.
bool offersOrientation(MatchExportFormat format);
/// The phase-sheet switch shows only for PDF.
bool offersPhaseSheets(MatchExportFormat format);
/// Not busy and something to export.
bool canExport(bool busy, MatchExportScope scope, int tacticCount);

}  // namespace MatchExportRules

}  // namespace corvane::matches
