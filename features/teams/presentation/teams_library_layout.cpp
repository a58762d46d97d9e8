/*
 * Picks grid or list and counts columns and rows from the arguments alone, keeping no state.
 */
#include "features/teams/presentation/teams_library_layout.h"

namespace corvane::teams::TeamsLibraryLayout {

TeamLibraryLayout effectiveLayout(const TeamLibraryQuery& query, bool layoutChosen, bool phoneLike,
                                  bool landscape) {
    if (landscape) {
        return TeamLibraryLayout::grid;
    }
    // Only a stored grid is overridden; a stored list already gives the phone default.
    if (phoneLike && !layoutChosen && query.layout == TeamLibraryLayout::grid) {
        return TeamLibraryLayout::list;
    }
    return query.layout;
}

int gridColumns(bool narrow, double innerWidth) {
    return !narrow && innerWidth >= 976 ? 2 : 1;
}

std::size_t landscapeRows(std::size_t items) {
    // Rounds up: 5 items take 3 rows, 0 take none.
    return (items + 1) / 2;
}

// Once true it stays true.
bool layoutChosenAfter(bool layoutChosen, TeamLibraryLayout effective, const TeamLibraryQuery& next) {
    return layoutChosen || next.layout != effective;
}

}  // namespace corvane::teams::TeamsLibraryLayout
