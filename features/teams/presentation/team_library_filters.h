#pragma once

// The labels of the teams library's filter values and the filter sheet's draft, which reaches the
// library only when its results button is pressed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/teams/domain/team_library.h"
#include "l10n/app_localizations.h"

namespace corvane::teams {

namespace TeamLibraryFilterLabels {

/// The sheet's texts ("Any size" for any).
std::string squadSize(const AppLocalizations& l, TeamLibrarySquadSize value);
std::string coverage(const AppLocalizations& l, TeamLibraryCoverageFilter value);
std::string onboarding(const AppLocalizations& l, TeamLibraryOnboardingFilter value);
std::string sort(const AppLocalizations& l, TeamLibrarySort value);
/// The bar's chip texts: the sheet's text, empty for any.
std::string squadChip(const AppLocalizations& l, TeamLibrarySquadSize value);
std::string coverageChip(const AppLocalizations& l, TeamLibraryCoverageFilter value);
std::string onboardingChip(const AppLocalizations& l, TeamLibraryOnboardingFilter value);

/// One removable chip of the compact bar: its label and the query without it.
struct ActiveChip {
    std::string label;
    TeamLibraryQuery without;
};
/// In order: "Your team", squad size, coverage, onboarding; the search never makes a chip.
std::vector<ActiveChip> activeChips(const AppLocalizations& l, const TeamLibraryQuery& query);

}  // namespace TeamLibraryFilterLabels

class TeamLibraryFilterDraft {
public:
    using ResultCount = std::function<std::int64_t(const TeamLibraryQuery&)>;

    TeamLibraryFilterDraft(TeamLibraryQuery opened, ResultCount resultCount);

    const TeamLibraryQuery& draft() const { return _draft; }
    /// The opened query with the own-club switch off, the three filters any and sort recent; its
    /// search, tab and layout stay.
    TeamLibraryQuery cleared() const;

    void setOwnOnly(bool ownOnly) { _draft.ownOnly = ownOnly; }
    void setSquadSize(TeamLibrarySquadSize value) { _draft.squadSize = value; }
    void setCoverage(TeamLibraryCoverageFilter value) { _draft.coverage = value; }
    void setOnboarding(TeamLibraryOnboardingFilter value) { _draft.onboarding = value; }
    void setSort(TeamLibrarySort value) { _draft.sort = value; }
    /// "Clear all" and "Reset".
    void reset() { _draft = cleared(); }

    std::int64_t resultCount() const { return _resultCount ? _resultCount(_draft) : 0; }
    /// "Show 3 teams".
    std::string showLabel(const AppLocalizations& l) const { return l.teamsShowResults(resultCount()); }

private:
    TeamLibraryQuery _opened;
    TeamLibraryQuery _draft;
    ResultCount _resultCount;
};

}  // namespace corvane::teams
