#pragma once

// The teams library screen's layout rules, apart from its views.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "features/teams/domain/team_library.h"

namespace corvane::teams::TeamsLibraryLayout {

/// Grid in the phone-landscape chrome; list on a phone-like layout until the user chose a layout;
/// else the query's own.
TeamLibraryLayout effectiveLayout(const TeamLibraryQuery& query, bool layoutChosen, bool phoneLike,
                                  bool landscape);
/// Two columns on a wide layout at least 976 px wide inside its insets, else one.
int gridColumns(bool narrow, double innerWidth);
/// Rows of two cards in the phone-landscape chrome.
std::size_t landscapeRows(std::size_t items);
/// Whether a change from the filter bar makes the user's layout choice: it already was, or the new
/// layout differs from the effective one.
bool layoutChosenAfter(bool layoutChosen, TeamLibraryLayout effective, const TeamLibraryQuery& next);

}  // namespace corvane::teams::TeamsLibraryLayout
