/*
 * Builds the kits for a board from team rows, or from a built-in set when there is no team. Each
 * kit of a row is read by one shared helper that is told which five columns to use. A match starts
 * from the own team's set and then replaces the opposition's part.
 */
#include "features/teams/domain/team_kit_looks.h"

#include "core/database/tables/teams_table.h"
#include "features/teams/domain/kit_palette.h"

namespace corvane::teams {

namespace {

/// The five columns of one kit in a team row.
struct KitRowColumns {
    // Pointers to members name a column without a row, so `kitLookOfRow` can read any of the three
    // kits.
    std::string db::Team::*style;
    std::int64_t db::Team::*primary;
    std::int64_t db::Team::*secondary;
    std::int64_t db::Team::*onShirtNumber;
    std::int64_t db::Team::*outsideNumber;
};

KitLook kitLookOfRow(const db::Team& team, const KitRowColumns& columns) {
    return KitLook{.style = kitStyleFromStored(team.*columns.style),
                   .primary = KitPalette::fromStored(team.*columns.primary),
                   .secondary = KitPalette::fromStored(team.*columns.secondary),
                   .onShirtNumberArgb = KitPalette::fromStored(team.*columns.onShirtNumber),
                   .outsideNumberArgb = KitPalette::fromStored(team.*columns.outsideNumber)};
}

}  // namespace

KitLook mainKitOf(const db::Team& team) {
    // The order must follow the fields of `KitRowColumns`: the four colour columns share one type,
    // so a swapped pair would still compile and merely draw the wrong colours.
    return kitLookOfRow(team, {&db::Team::kitStyle, &db::Team::kitColor, &db::Team::kitSecondaryColor,
                               &db::Team::kitNumberColor, &db::Team::kitOutsideNumberColor});
}

KitLook oppositionKitOf(const db::Team& team) {
    return kitLookOfRow(team, {&db::Team::oppositionKitStyle, &db::Team::oppositionKitColor,
                               &db::Team::oppositionKitSecondaryColor, &db::Team::oppositionKitNumberColor,
                               &db::Team::oppositionKitOutsideNumberColor});
}

KitLook goalkeeperKitOf(const db::Team& team) {
    return kitLookOfRow(team, {&db::Team::gkKitStyle, &db::Team::gkKitColor, &db::Team::gkKitSecondaryColor,
                               &db::Team::gkKitNumberColor, &db::Team::gkKitOutsideNumberColor});
}

TeamKitLooks TeamKitLooks::builtIn() {
    constexpr KitArgb kNearWhite = 0xFFF5F5F5;
    // Style and number colours are not set here and keep the defaults of `KitLook`.
    return TeamKitLooks{
        .main = KitLook{.primary = 0xFF2563EB, .secondary = kNearWhite},
        .goalkeeper = KitLook{.primary = 0xFFFACC15, .secondary = kNearWhite},
        .opposition = KitLook{.primary = 0xFFDC2626, .secondary = kNearWhite},
    };
}

TeamKitLooks TeamKitLooks::of(const db::Team* team) {
    if (team == nullptr) {
        return builtIn();
    }
    return TeamKitLooks{.main = mainKitOf(*team),
                        .goalkeeper = goalkeeperKitOf(*team),
                        .opposition = oppositionKitOf(*team)};
}

TeamKitLooks TeamKitLooks::forMatch(const db::Team* opponent, const db::Team* own) {
    // With no own team this is the built-in set, so a known opponent still meets a blue main kit
    // and a yellow goalkeeper.
    TeamKitLooks looks = of(own);
    if (opponent != nullptr) {
        // The opponent appears in its own main kit, which replaces the opposition kit from the own
        // team's row; both opposition fields change together so that they describe the same team.
        looks.opposition = mainKitOf(*opponent);
        looks.oppositionGoalkeeper = goalkeeperKitOf(*opponent);
    }
    return looks;
}

}  // namespace corvane::teams
