#pragma once

// How a presented match moves through its tactics: by play type (attack, defense) and category,
// where the shown tactic stands, and the line-up counts and statuses the workspace's panels show.
// A match tactic takes its play type from its source tactic through `PlayTypeOf`; every play type
// read or given is normalised (anything but "attack" or "defense" counts as attack). Pure.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/database/tables/match_assignments_table.h"
#include "core/database/tables/match_tactics_table.h"
#include "core/sports/tactic_taxonomy.h"
#include "features/matches/domain/match_board.h"
#include "features/matches/domain/match_export_request.h"
#include "features/matches/domain/match_lineup_rules.h"

namespace corvane::matches {

using PlayTypeOf = std::function<std::optional<std::string>(const db::MatchTactic&)>;
using MatchTacticIndex = MatchBoardIndex<db::MatchTactic>;

struct MatchPresentationPosition {
    std::string categoryId;
    std::string categoryLabel;
    std::string title;
    std::string playType;
    /// 1-based; 0 when the tactic is not among the counted ones.
    int index = 0;
    int total = 0;

    /// "2 / 5".
    std::string pageLabel() const;
    /// "CORNER · 2 of 5".
    std::string eyebrow() const;
    bool operator==(const MatchPresentationPosition&) const = default;
};

enum class MatchPlayerFieldStatus { available, current, inAnotherRole };

namespace MatchPresentation {

inline constexpr const char* kAttack = "attack";
inline constexpr const char* kDefense = "defense";

/// The tactics of that type whose stored category is exactly the id, in list order.
std::vector<db::MatchTactic> navigateTactics(const std::string& categoryId,
                                             const std::optional<std::string>& playType,
                                             const PlayTypeOf& playTypeOf,
                                             const std::vector<db::MatchTactic>& tactics);
/// The index's tactics of that type, across every category, in index order.
std::vector<db::MatchTactic> tacticsForType(const MatchTacticIndex& index,
                                            const std::optional<std::string>& playType,
                                            const PlayTypeOf& playTypeOf);
/// The preferred category when it holds a tactic of the type, else the first taxonomy category
/// that does, else the preferred one, else the taxonomy's first.
std::string navigateCategoryId(const std::optional<std::string>& playType, const PlayTypeOf& playTypeOf,
                               const std::optional<std::string>& preferredCategoryId,
                               const std::vector<db::MatchTactic>& tactics,
                               const sports::TacticTaxonomy& taxonomy);
std::optional<db::MatchTactic> firstTacticForType(const MatchTacticIndex& index,
                                                  const std::optional<std::string>& playType,
                                                  const PlayTypeOf& playTypeOf,
                                                  const std::optional<std::string>& preferredCategoryId);
/// An odd offset switches the type, an even one keeps it.
std::string navigateTypeByOffset(const std::optional<std::string>& playType, int offset);
std::optional<db::MatchTactic> tacticForTypeSwitch(const MatchTacticIndex& index,
                                                   const std::optional<db::MatchTactic>& current, int offset,
                                                   const PlayTypeOf& playTypeOf);
/// The neighbour among the tactics of the same type, wrapping; nothing for a lone tactic.
std::optional<db::MatchTactic> tacticByTypeOffset(const MatchTacticIndex& index,
                                                  const std::optional<db::MatchTactic>& current, int offset,
                                                  const PlayTypeOf& playTypeOf);
/// The taxonomy's category at the offset from the given one (from the first when unknown).
std::string navigateCategoryByOffset(const std::optional<std::string>& categoryId, int offset,
                                     const sports::TacticTaxonomy& taxonomy);
bool hasBothPlayTypes(const PlayTypeOf& playTypeOf, const std::vector<db::MatchTactic>& tactics);
std::optional<MatchPresentationPosition> positionOf(const MatchTacticIndex& index,
                                                    const std::optional<db::MatchTactic>& tactic,
                                                    const std::optional<std::string>& playType = std::nullopt,
                                                    const PlayTypeOf& playTypeOf = {});
/// The base name of export files: the lower-cased title with runs of other characters than a-z
/// and 0-9 as one "-", none at the ends; "tactic" when nothing is left.
std::string fileStem(const std::string& title);
/// One view per given tactic, in order; assignments of other tactics are dropped.
std::vector<MatchTacticAssignments> groupedAssignments(const std::vector<db::MatchAssignment>& assignments,
                                                       const std::vector<db::MatchTactic>& tactics);
int affectedSubstitutionCount(const std::string& incomingPlayerId, const std::string& outgoingPlayerId,
                              const std::vector<MatchTacticAssignments>& grouped);
int affectedPositionChangeCount(const std::string& chosenPlayerId, const std::string& currentPlayerId,
                                const std::vector<MatchTacticAssignments>& grouped);
MatchPlayerFieldStatus playerStatus(const std::set<std::string>& assignedPlayerIds,
                                    const std::optional<std::string>& currentPlayerId,
                                    const std::string& playerId);
/// The source tactics already copied into the match.
std::set<std::string> addedSourceIds(const std::vector<db::MatchTactic>& tactics);
/// The caption lines of an exported board: the eyebrow (with `category`), the phase caption when
/// given, the title (with `title`) and the page label (with `navigationHints`), in that order.
std::vector<std::string> exportCaptions(const std::optional<std::string>& phaseCaption,
                                        const MatchPresentationPosition& position,
                                        const MatchExportRequest& request);

}  // namespace MatchPresentation

}  // namespace corvane::matches
