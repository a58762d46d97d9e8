#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/point2.h"

namespace corvane::sports {

/// A playing position: its stored code and its English display label.
struct SportPosition {
    std::string code;
    std::string label;

    friend bool operator==(const SportPosition&, const SportPosition&) = default;
};

struct SportPositionEntry {
    SportPosition position;
    /// The id of the position's `PositionGroup`.
    std::string groupId;
};

struct PositionGroup {
    std::string id;
    /// English display label ("Goalkeepers").
    std::string label;
};

/// A coarse depth band; every sport's formation slots use it. The group ids of the football lines
/// are "GK", "DF", "MF", "FW" (`FootballPositions::lineGroupId`).
enum class FootballLine { goalkeeper, defence, midfield, attack };

struct TeamFormationSlot {
    /// The text shown on the slot.
    std::string label;
    FootballLine line = FootballLine::attack;
    /// Canonical point, the own team attacking towards end B.
    geometry::Point2 point;
    /// Position codes that suit the slot, best first; they may be aliases or codes of no catalog.
    std::vector<std::string> codes;
};

struct TeamFormation {
    /// Stored formation id ("4-3-3").
    std::string id;
    /// The shown name (the label); equal to the id in every built-in formation.
    std::string name;
    std::string description;
    std::vector<TeamFormationSlot> slots;
};

/// How a side of a sport is made up: players on the field, the position catalog and its groups,
/// the accepted alternative codes and the formations.
struct CompositionSpec {
    int playersPerSide = 0;
    /// The position catalog, in order.
    std::vector<SportPositionEntry> positions;
    std::vector<PositionGroup> groups;
    std::vector<TeamFormation> formations;
    /// Always names one of `formations`.
    std::string defaultFormationId;
    /// The code of the position that wears the specialist (goalkeeper) kit.
    std::optional<std::string> specialistCode;
    /// Upper-case alternative code → canonical position code.
    std::map<std::string, std::string, std::less<>> aliases;

    /// The positions of the catalog, in order.
    std::vector<SportPosition> positionCatalog() const;

    /// Trimmed and upper-cased, then replaced by its alias target when it has one (one step, the
    /// target is not looked up again); the empty text stays empty.
    std::string canonicalCode(std::string_view code) const;

    /// The canonical code, or `defaultPositionCode` when that is empty (an absent code is empty).
    std::string resolvePositionCode(std::optional<std::string_view> code) const;

    /// "CM" when the catalog has it; else the first position that is not the specialist's; else the
    /// first position.
    std::string defaultPositionCode() const;

    /// The catalog for a position picker; when the canonical form of `currentCode` is not empty and
    /// not in the catalog, one extra position with that text as code and label follows, so that a
    /// legacy or foreign code stays visible and selectable.
    std::vector<SportPosition> pickerPositions(std::string_view currentCode) const;

    /// The group of the first catalog position whose upper-cased code equals the canonical code;
    /// nothing for an empty or unknown code.
    std::optional<std::string> groupIdFor(std::string_view code) const;

    /// The formation with the trimmed id, or the default formation for an absent, empty or unknown id.
    const TeamFormation& resolveFormation(std::optional<std::string_view> formationId) const;

    /// Whether a formation has exactly this id (no trimming, case-sensitive).
    bool isKnownFormation(std::string_view formationId) const;

    /// The first max(count, 1) slots of `resolveFormation` (all of them when it has fewer).
    std::vector<TeamFormationSlot> slotsFor(std::optional<std::string_view> formationId, int count) const;

    /// Whether a player wears the specialist kit: the canonical position code, or else the canonical
    /// role code, equals the specialist code upper-cased. Always false without a specialist code.
    /// The board passes the placement's role code and the player's position code.
    bool wearsSpecialistKit(std::optional<std::string_view> roleCode,
                            std::optional<std::string_view> positionCode = std::nullopt) const;
};

}  // namespace corvane::sports
