#pragma once

// The library card's rules that a test pins without QML: which look it takes and which entries its
// overflow menu offers.
#include <string>
#include <vector>

#include "features/matches/domain/match_library.h"

namespace corvane::matches {

namespace MatchLibraryCardRules {

/// "statusKey" form of a status: draft, inPreparation, ready, completed, archived.
std::string statusKey(MatchLibraryStatus status);
/// The overflow entries, in order: "remove_access" alone for a shared match; else "share" when
/// offered, then for an editable match "restore" (archived) or "ready", "done" and "archive"
/// (each unless the match has that status already), and last "delete".
std::vector<std::string> menuEntries(const MatchLibraryItem& item, bool editable, bool shared, bool canShare);
/// The effective layout: a phone in landscape shows the grid until the user picks a layout; an
/// upright phone shows the list in place of the starting grid until then.
MatchLibraryLayout effectiveLayout(const MatchLibraryQuery& query, bool layoutChosen, bool compactPhone,
                                   bool phoneLandscape);

}  // namespace MatchLibraryCardRules

}  // namespace corvane::matches
