#pragma once

// The kits a board draws for one team or for a match: the own side's outfield and goalkeeper kits,
// the kit of the opposition and, when an actual opponent is known, its goalkeeper's kit.
#include <cstddef>
#include <functional>
#include <optional>

#include "core/painting/kit_look.h"

namespace corvane::db {
struct Team;
}

namespace corvane::teams {

/// The team row's main kit (the `kit_` columns), opposition kit (`opposition_kit_`) and goalkeeper
/// kit (`gk_kit_`); colours through `KitPalette::fromStored`, numbers as stored.
KitLook mainKitOf(const db::Team& team);
KitLook oppositionKitOf(const db::Team& team);
KitLook goalkeeperKitOf(const db::Team& team);

struct TeamKitLooks {
    KitLook main;
    KitLook goalkeeper;
    KitLook opposition;
    std::optional<KitLook> oppositionGoalkeeper{};

    /// The kits without a team: blue, yellow and red, plain on near white, automatic numbers. They
    /// differ from the columns' defaults that a stored team starts with.
    static TeamKitLooks builtIn();
    /// The kits of a team (the built-in set for none), without an opposition goalkeeper.
    static TeamKitLooks of(const db::Team* team);
    /// The own team's main and goalkeeper kits; the opposition in the opponent's main and goalkeeper
    /// kits when it is known, else in the own team's opposition kit without a goalkeeper.
    static TeamKitLooks forMatch(const db::Team* opponent, const db::Team* own);

    friend bool operator==(const TeamKitLooks&, const TeamKitLooks&) = default;
};

}  // namespace corvane::teams

template <>
struct std::hash<corvane::teams::TeamKitLooks> {
    std::size_t operator()(const corvane::teams::TeamKitLooks& looks) const noexcept {
        const std::hash<corvane::teams::KitLook> kit;
        std::size_t seed = kit(looks.main);
        const std::size_t parts[] = {
            kit(looks.goalkeeper), kit(looks.opposition),
            looks.oppositionGoalkeeper ? kit(*looks.oppositionGoalkeeper) : 0x51ED27u};
        for (const std::size_t part : parts) {
            seed ^= part + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
        }
        return seed;
    }
};
