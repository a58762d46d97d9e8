/*
 * Filters a match's tactics by normalised play type and category, then steps through what is left
 * with offsets that wrap at both ends. A type switch runs in layers: `tacticForTypeSwitch` works
 * out the new type, `firstTacticForType` asks `navigateCategoryId` for a category, and the first
 * fitting tactic there is returned. For the line-up counts, `groupedAssignments` turns assignment
 * rows into the views that the planners read. Nothing is kept between calls, so a result holds
 * only for the index, rows and `PlayTypeOf` it was computed from.
 */
#include "features/matches/domain/match_presentation.h"

#include <algorithm>
#include <unordered_map>

#include "core/text/unicode/unicode_text.h"
#include "features/tactics/domain/library/tactic_catalog.h"

namespace corvane::matches {

namespace match_presentation_detail {

std::string normalized(const std::optional<std::string>& playType) {
    // The view borrows the caller's string just for this call. An absent type is passed on as
    // absent, which leaves the default to the catalog.
    return tactics::TacticCatalog::normalizeType(playType ? std::optional<std::string_view>(*playType)
                                                          : std::nullopt);
}

std::string typeOf(const PlayTypeOf& playTypeOf, const db::MatchTactic& tactic) {
    // Calling an empty `std::function` throws, so without a lookup the tactic is treated as having
    // no play type.
    return normalized(playTypeOf ? playTypeOf(tactic) : std::nullopt);
}

/// The remainder of value by size, never negative.
std::size_t wrapped(long long value, std::size_t size) {
    // The size is made signed before the division; otherwise a negative value would be converted
    // to a huge unsigned one. `%` keeps the sign of the dividend, hence the second step: for -1
    // and size 5, -1 % 5 is -1, plus 5 is 4, and 4 % 5 is 4. The size must not be 0, which callers
    // rule out beforehand.
    const auto n = static_cast<long long>(size);
    return static_cast<std::size_t>(((value % n) + n) % n);
}

}  // namespace match_presentation_detail

using namespace match_presentation_detail;

std::string MatchPresentationPosition::pageLabel() const {
    return std::to_string(index) + " / " + std::to_string(total);
}

std::string MatchPresentationPosition::eyebrow() const {
    // The two escapes are the UTF-8 bytes of the middle dot. A hex escape swallows every hex digit
    // after it, so the space also serves to end the second one.
    return text::upperUnicode(categoryLabel) + " \xC2\xB7 " + std::to_string(index) + " of " +
           std::to_string(total);
}

std::vector<db::MatchTactic> MatchPresentation::navigateTactics(const std::string& categoryId,
                                                                const std::optional<std::string>& playType,
                                                                const PlayTypeOf& playTypeOf,
                                                                const std::vector<db::MatchTactic>& tactics) {
    const std::string type = normalized(playType);
    std::vector<db::MatchTactic> kept;
    for (const db::MatchTactic& tactic : tactics) {
        if (typeOf(playTypeOf, tactic) == type && tactic.category == categoryId) {
            kept.push_back(tactic);
        }
    }
    return kept;
}

std::vector<db::MatchTactic> MatchPresentation::tacticsForType(const MatchTacticIndex& index,
                                                               const std::optional<std::string>& playType,
                                                               const PlayTypeOf& playTypeOf) {
    const std::string type = normalized(playType);
    std::vector<db::MatchTactic> kept;
    for (const db::MatchTactic& tactic : index.tacticsInOrder()) {
        if (typeOf(playTypeOf, tactic) == type) {
            kept.push_back(tactic);
        }
    }
    return kept;
}

std::string MatchPresentation::navigateCategoryId(const std::optional<std::string>& playType,
                                                  const PlayTypeOf& playTypeOf,
                                                  const std::optional<std::string>& preferredCategoryId,
                                                  const std::vector<db::MatchTactic>& tactics,
                                                  const sports::TacticTaxonomy& taxonomy) {
    const std::string type = normalized(playType);
    // Only membership matters here. The order of choice comes from the taxonomy below, not from
    // the tactics.
    std::set<std::string> held;
    for (const db::MatchTactic& tactic : tactics) {
        if (typeOf(playTypeOf, tactic) == type) {
            held.insert(tactic.category);
        }
    }
    if (preferredCategoryId && held.contains(*preferredCategoryId)) {
        return *preferredCategoryId;
    }
    // If the held categories are "corner" and "throw", the preferred one is neither, and the
    // taxonomy lists "throw" before "corner", the answer is "throw".
    for (const sports::TacticCatalogOption& option : taxonomy.categories) {
        if (held.contains(option.id)) {
            return option.id;
        }
    }
    // From here on the answer may name a category without a tactic of the type, so callers can't
    // take a match for granted. With no preference and an empty taxonomy it is an empty string.
    if (preferredCategoryId) {
        return *preferredCategoryId;
    }
    return taxonomy.categories.empty() ? std::string() : taxonomy.categories.front().id;
}

std::optional<db::MatchTactic> MatchPresentation::firstTacticForType(
    const MatchTacticIndex& index, const std::optional<std::string>& playType, const PlayTypeOf& playTypeOf,
    const std::optional<std::string>& preferredCategoryId) {
    const std::vector<db::MatchTactic> ofType = tacticsForType(index, playType, playTypeOf);
    if (ofType.empty()) {
        return std::nullopt;
    }
    // The index's own categories stand in for a taxonomy, so the fallback category follows the
    // order of the index.
    sports::TacticTaxonomy own;
    for (const auto& category : index.categories()) {
        own.categories.push_back({category.id, category.label});
    }
    const std::string chosen =
        navigateCategoryId(playType, playTypeOf, preferredCategoryId, index.tacticsInOrder(), own);
    for (const db::MatchTactic& tactic : ofType) {
        if (tactic.category == chosen) {
            return tactic;
        }
    }
    // Reached when no tactic of the type stores the chosen category id. The list is not empty
    // here, so a match with any tactic of the type always gives one.
    return ofType.front();
}

std::string MatchPresentation::navigateTypeByOffset(const std::optional<std::string>& playType, int offset) {
    // Attack is place 0 and defense place 1. From defense, offset -1 gives 0, attack; from attack,
    // -1 wraps to 1, defense. Widening before the addition keeps a large offset from overflowing
    // `int`.
    const std::size_t place = normalized(playType) == kDefense ? 1 : 0;
    return wrapped(static_cast<long long>(place) + offset, 2) == 0 ? kAttack : kDefense;
}

std::optional<db::MatchTactic> MatchPresentation::tacticForTypeSwitch(
    const MatchTacticIndex& index, const std::optional<db::MatchTactic>& current, int offset,
    const PlayTypeOf& playTypeOf) {
    // With no current tactic the step starts from attack, so offset 1 looks for a defense tactic.
    // The current category is passed on as a preference. An even offset keeps the type but still
    // returns the first fitting tactic, which need not be the current one.
    const std::string from = current ? typeOf(playTypeOf, *current) : std::string(kAttack);
    return firstTacticForType(index, navigateTypeByOffset(from, offset), playTypeOf,
                              current ? std::optional(current->category) : std::nullopt);
}

std::optional<db::MatchTactic> MatchPresentation::tacticByTypeOffset(
    const MatchTacticIndex& index, const std::optional<db::MatchTactic>& current, int offset,
    const PlayTypeOf& playTypeOf) {
    if (!current) {
        return std::nullopt;
    }
    const std::vector<db::MatchTactic> ofType =
        tacticsForType(index, typeOf(playTypeOf, *current), playTypeOf);
    // Besides a lone tactic, this stops an empty list from reaching `wrapped` as size 0.
    if (ofType.size() < 2) {
        return std::nullopt;
    }
    const auto found = std::find_if(ofType.begin(), ofType.end(),
                                    [&](const db::MatchTactic& tactic) { return tactic.id == current->id; });
    // The place is found by id, so an older copy of the tactic still works, but the type was read
    // from the copy passed in. A tactic missing from the index's list of that type has no
    // neighbour.
    if (found == ofType.end()) {
        return std::nullopt;
    }
    // Among three tactics, offset -1 from the first gives wrapped(-1, 3) = 2, the last; offset 3
    // comes back to the same tactic.
    return ofType[wrapped(static_cast<long long>(found - ofType.begin()) + offset, ofType.size())];
}

std::string MatchPresentation::navigateCategoryByOffset(const std::optional<std::string>& categoryId,
                                                        int offset, const sports::TacticTaxonomy& taxonomy) {
    // There is nothing to step through, and the size would be a zero divisor below, so the given
    // id comes back unchanged.
    if (taxonomy.categories.empty()) {
        return categoryId.value_or("");
    }
    // An absent or unknown id leaves the place at 0: with four categories, offset 1 then gives the
    // second and -1 the fourth.
    std::size_t place = 0;
    for (std::size_t i = 0; i < taxonomy.categories.size(); ++i) {
        if (categoryId && taxonomy.categories[i].id == *categoryId) {
            place = i;
            break;
        }
    }
    return taxonomy.categories[wrapped(static_cast<long long>(place) + offset, taxonomy.categories.size())]
        .id;
}

bool MatchPresentation::hasBothPlayTypes(const PlayTypeOf& playTypeOf,
                                         const std::vector<db::MatchTactic>& tactics) {
    bool attack = false;
    bool defense = false;
    // The conditional selects one of the two flags itself, not its value, and sets it; whatever is
    // not defense sets the attack flag. The loop ends once both are seen, and an empty list gives
    // false.
    for (const db::MatchTactic& tactic : tactics) {
        (typeOf(playTypeOf, tactic) == kDefense ? defense : attack) = true;
        if (attack && defense) {
            return true;
        }
    }
    return false;
}

std::optional<MatchPresentationPosition> MatchPresentation::positionOf(
    const MatchTacticIndex& index, const std::optional<db::MatchTactic>& tactic,
    const std::optional<std::string>& playType, const PlayTypeOf& playTypeOf) {
    if (!tactic) {
        return std::nullopt;
    }
    // The category comes from the index group that holds the tactic's id, so the label and the
    // counts below belong to that group, whatever category the passed copy stores.
    const auto* category =
        index.categoryOfTactic([&](const db::MatchTactic& candidate) { return candidate.id == tactic->id; });
    if (!category) {
        return std::nullopt;
    }
    // A given type wins over the tactic's own. Without a lookup the type is merely reported, and
    // the loop below counts every tactic of the category.
    const std::string type = playType     ? normalized(playType)
                             : playTypeOf ? typeOf(playTypeOf, *tactic)
                                          : std::string(kAttack);
    int place = 0;
    int total = 0;
    // For A (attack), B (defense) and C (attack), asking for C as attack gives 2 of 2. Asking for
    // B as attack gives 0 of 2, as B is passed over. The test on `place` keeps the first position
    // should an id repeat.
    for (const db::MatchTactic& candidate : category->tactics) {
        if (playTypeOf && typeOf(playTypeOf, candidate) != type) {
            continue;
        }
        ++total;
        if (place == 0 && candidate.id == tactic->id) {
            place = total;
        }
    }
    return MatchPresentationPosition{category->id, category->label, tactic->name, type, place, total};
}

std::string MatchPresentation::fileStem(const std::string& title) {
    const std::string lower = text::lowerUnicode(title);
    std::string stem;
    bool pendingDash = false;
    // A dash is held back until the next kept character, which is what merges runs and trims both
    // ends: "Corner #1!" becomes "corner-1". The scan goes by byte, and no byte of a multi-byte
    // UTF-8 character falls in the kept ranges, so "Tête" becomes "t-te".
    for (const char c : lower) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            if (pendingDash && !stem.empty()) {
                stem.push_back('-');
            }
            pendingDash = false;
            stem.push_back(c);
        } else {
            pendingDash = true;
        }
    }
    return stem.empty() ? std::string("tactic") : stem;
}

std::vector<MatchTacticAssignments> MatchPresentation::groupedAssignments(
    const std::vector<db::MatchAssignment>& assignments, const std::vector<db::MatchTactic>& tactics) {
    std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>> byTactic;
    for (const db::MatchAssignment& row : assignments) {
        auto& entries = byTactic[row.matchTacticId];
        const auto same = std::find_if(entries.begin(), entries.end(),
                                       [&](const auto& entry) { return entry.first == row.id; });
        // A repeated assignment id within a tactic overwrites the player but keeps the earlier
        // place: (a1, p1), (a2, p2), (a1, p3) become a1 with p3, then a2 with p2. This upholds the
        // one entry per id that the planners' input promises, and the order decides which row
        // `assignmentFor` finds first.
        if (same != entries.end()) {
            same->second = row.playerId;
        } else {
            entries.emplace_back(row.id, row.playerId);
        }
    }
    std::vector<MatchTacticAssignments> grouped;
    grouped.reserve(tactics.size());
    // A tactic without assignments still gets a view, with an empty list, so the result matches
    // the given tactics one to one.
    for (const db::MatchTactic& tactic : tactics) {
        const auto found = byTactic.find(tactic.id);
        grouped.push_back(
            {tactic.id, tactic.name,
             found == byTactic.end() ? std::vector<std::pair<std::string, std::string>>{} : found->second});
    }
    return grouped;
}

int MatchPresentation::affectedSubstitutionCount(const std::string& incomingPlayerId,
                                                 const std::string& outgoingPlayerId,
                                                 const std::vector<MatchTacticAssignments>& grouped) {
    // Skips are not counted: a tactic where the incoming player already stands adds nothing, and
    // equal ids give 0.
    return static_cast<int>(
        MatchSubstitutionRules::plan(incomingPlayerId, outgoingPlayerId, grouped).changes.size());
}

int MatchPresentation::affectedPositionChangeCount(const std::string& chosenPlayerId,
                                                   const std::string& currentPlayerId,
                                                   const std::vector<MatchTacticAssignments>& grouped) {
    // Counts the tactics where the two players would really swap; those holding just one of them
    // are left out.
    return static_cast<int>(
        MatchPositionChangeRules::plan(chosenPlayerId, currentPlayerId, grouped).changes.size());
}

MatchPlayerFieldStatus MatchPresentation::playerStatus(const std::set<std::string>& assignedPlayerIds,
                                                       const std::optional<std::string>& currentPlayerId,
                                                       const std::string& playerId) {
    // The slot's player is usually in the assigned set as well, so testing the set first would
    // report him as being in another role.
    if (currentPlayerId == playerId) {
        return MatchPlayerFieldStatus::current;
    }
    return assignedPlayerIds.contains(playerId) ? MatchPlayerFieldStatus::inAnotherRole
                                                : MatchPlayerFieldStatus::available;
}

std::set<std::string> MatchPresentation::addedSourceIds(const std::vector<db::MatchTactic>& tactics) {
    std::set<std::string> ids;
    for (const db::MatchTactic& tactic : tactics) {
        // Tactics without a source add nothing, and two copies of one source give a single id.
        if (tactic.sourceTacticId) {
            ids.insert(*tactic.sourceTacticId);
        }
    }
    return ids;
}

std::vector<std::string> MatchPresentation::exportCaptions(const std::optional<std::string>& phaseCaption,
                                                           const MatchPresentationPosition& position,
                                                           const MatchExportRequest& request) {
    std::vector<std::string> lines;
    if (request.includes.category) {
        lines.push_back(position.eyebrow());
    }
    // No flag of the request governs this line, so the phase caption appears even with every
    // include off. Without it and with all three flags off, the result is empty.
    if (phaseCaption) {
        lines.push_back(*phaseCaption);
    }
    if (request.includes.title) {
        lines.push_back(position.title);
    }
    if (request.includes.navigationHints) {
        lines.push_back(position.pageLabel());
    }
    return lines;
}

}  // namespace corvane::matches
