/*
 * Copies export settings with some fields changed, converts scopes and formats to and from their
 * text names, and decides what a request may offer. Parsing a format goes through nameOf, and
 * canExport rests on exportCount, so each pair stays in step.
 */
#include "features/matches/domain/match_export_request.h"

namespace corvane::matches {

MatchExportIncludes MatchExportIncludes::copyWith(const Changes& changes) const {
    // An absent change keeps the current value, while a present false switches the field off.
    MatchExportIncludes next = *this;
    next.title = changes.title.value_or(title);
    next.category = changes.category.value_or(category);
    next.playerNames = changes.playerNames.value_or(playerNames);
    next.shirtNumbers = changes.shirtNumbers.value_or(shirtNumbers);
    next.navigationHints = changes.navigationHints.value_or(navigationHints);
    next.phaseSheets = changes.phaseSheets.value_or(phaseSheets);
    return next;
}

MatchExportRequest MatchExportRequest::copyWith(const Changes& changes) const {
    MatchExportRequest next = *this;
    next.scope = changes.scope.value_or(scope);
    next.format = changes.format.value_or(format);
    // The includes are replaced as a whole; to flip one switch, first call copyWith on the current
    // includes and pass the result.
    next.includes = changes.includes.value_or(includes);
    next.landscape = changes.landscape.value_or(landscape);
    return next;
}

std::string_view nameOf(MatchExportScope scope) {
    return scope == MatchExportScope::all ? "all" : "current";
}

std::string_view nameOf(MatchExportFormat format) {
    switch (format) {
        case MatchExportFormat::png:
            return "png";
        case MatchExportFormat::pdf:
            return "pdf";
        case MatchExportFormat::mp4:
            return "mp4";
    }
    // Reached only by a value outside the enumerators.
    return "pdf";
}

// The match is exact and case-sensitive: "All" gives nothing.
std::optional<MatchExportScope> parseExportScope(std::string_view name) {
    if (name == "current") {
        return MatchExportScope::current;
    }
    if (name == "all") {
        return MatchExportScope::all;
    }
    return std::nullopt;
}

std::optional<MatchExportFormat> parseExportFormat(std::string_view name) {
    // A new format must be added to this list as well as to nameOf, or its name will not parse.
    for (const MatchExportFormat format :
         {MatchExportFormat::png, MatchExportFormat::pdf, MatchExportFormat::mp4}) {
        if (nameOf(format) == name) {
            return format;
        }
    }
    return std::nullopt;
}

namespace MatchExportRules {

// With 7 tactics, all gives 7 and current gives 1; with none, both give 0.
int exportCount(MatchExportScope scope, int tacticCount) {
    if (scope == MatchExportScope::all) {
        return tacticCount;
    }
    return tacticCount > 0 ? 1 : 0;
}

bool offersOrientation(MatchExportFormat format) {
    return format != MatchExportFormat::mp4;
}

bool offersPhaseSheets(MatchExportFormat format) {
    return format == MatchExportFormat::pdf;
}

bool canExport(bool busy, MatchExportScope scope, int tacticCount) {
    return !busy && exportCount(scope, tacticCount) != 0;
}

}  // namespace MatchExportRules

}  // namespace corvane::matches
