/*
 * Words the filter values, lists the active filters as chips and builds the cleared query of the
 * sheet's draft. The chip functions reuse the sheet's texts but return an empty string for `any`,
 * and activeChips() pairs each text with the query that results from removing that one filter. The
 * functions keep no state, so the same query gives the same chips in the same order.
 */
#include "features/teams/presentation/team_library_filters.h"

namespace corvane::teams {

namespace TeamLibraryFilterLabels {

std::string squadSize(const AppLocalizations& l, TeamLibrarySquadSize value) {
    switch (value) {
        case TeamLibrarySquadSize::any:
            return std::string(l.teamsFilterAnySize());
        case TeamLibrarySquadSize::thin:
            return std::string(l.teamsFilterSquadThin());
        case TeamLibrarySquadSize::standard:
            return std::string(l.teamsFilterSquadStandard());
        case TeamLibrarySquadSize::deep:
            return std::string(l.teamsFilterSquadDeep());
    }
    // Reached only by a number cast from outside the enum. The switch has no default, so a
    // compiler can warn when a new value has no text.
    return {};
}

std::string coverage(const AppLocalizations& l, TeamLibraryCoverageFilter value) {
    switch (value) {
        case TeamLibraryCoverageFilter::any:
            return std::string(l.teamsFilterAnyCoverage());
        case TeamLibraryCoverageFilter::complete:
            return std::string(l.teamsFilterComplete());
        case TeamLibraryCoverageFilter::gaps:
            return std::string(l.teamsFilterCoverageGaps());
    }
    return {};
}

std::string onboarding(const AppLocalizations& l, TeamLibraryOnboardingFilter value) {
    switch (value) {
        case TeamLibraryOnboardingFilter::any:
            return std::string(l.teamsFilterAnyOnboarding());
        case TeamLibraryOnboardingFilter::complete:
            // Shares its text with complete coverage, so changing that string rewords both
            // filters.
            return std::string(l.teamsFilterComplete());
        case TeamLibraryOnboardingFilter::incomplete:
            return std::string(l.teamsFilterIncomplete());
    }
    return {};
}

std::string sort(const AppLocalizations& l, TeamLibrarySort value) {
    switch (value) {
        case TeamLibrarySort::recent:
            return std::string(l.matchesFilterRecentlyUpdated());
        case TeamLibrarySort::name:
            return std::string(l.commonName());
        case TeamLibrarySort::squadSize:
            return std::string(l.teamsSortSquadSize());
    }
    return {};
}

std::string squadChip(const AppLocalizations& l, TeamLibrarySquadSize value) {
    return value == TeamLibrarySquadSize::any ? std::string() : squadSize(l, value);
}

std::string coverageChip(const AppLocalizations& l, TeamLibraryCoverageFilter value) {
    return value == TeamLibraryCoverageFilter::any ? std::string() : coverage(l, value);
}

std::string onboardingChip(const AppLocalizations& l, TeamLibraryOnboardingFilter value) {
    return value == TeamLibraryOnboardingFilter::any ? std::string() : onboarding(l, value);
}

// The order of the checks is the order of the chips, and callers address a chip by its position.
// With ownOnly and a deep squad set, chip 0 is the own team and chip 1 the squad size; sort, tab
// and layout make none.
std::vector<ActiveChip> activeChips(const AppLocalizations& l, const TeamLibraryQuery& query) {
    std::vector<ActiveChip> chips;
    if (query.ownOnly) {
        // `without` is a full copy with one field changed, so the other filters stay when this
        // chip is removed.
        chips.push_back({std::string(l.teamsFilterYourTeam()), query.copyWith({.ownOnly = false})});
    }
    if (query.squadSize != TeamLibrarySquadSize::any) {
        chips.push_back(
            {squadChip(l, query.squadSize), query.copyWith({.squadSize = TeamLibrarySquadSize::any})});
    }
    if (query.coverage != TeamLibraryCoverageFilter::any) {
        chips.push_back(
            {coverageChip(l, query.coverage), query.copyWith({.coverage = TeamLibraryCoverageFilter::any})});
    }
    if (query.onboarding != TeamLibraryOnboardingFilter::any) {
        chips.push_back({onboardingChip(l, query.onboarding),
                         query.copyWith({.onboarding = TeamLibraryOnboardingFilter::any})});
    }
    return chips;
}

}  // namespace TeamLibraryFilterLabels

// Members are initialised in declaration order, `_opened` before `_draft`. The draft must copy the
// member, since the parameter has been moved from by then.
TeamLibraryFilterDraft::TeamLibraryFilterDraft(TeamLibraryQuery opened, ResultCount resultCount)
    : _opened(std::move(opened)), _draft(_opened), _resultCount(std::move(resultCount)) {}

// Starts from the opened query rather than the draft, so edits made in the sheet can't leak into
// the result.
TeamLibraryQuery TeamLibraryFilterDraft::cleared() const {
    return _opened.copyWith({.ownOnly = false,
                             .squadSize = TeamLibrarySquadSize::any,
                             .coverage = TeamLibraryCoverageFilter::any,
                             .onboarding = TeamLibraryOnboardingFilter::any,
                             .sort = TeamLibrarySort::recent});
}

}  // namespace corvane::teams
