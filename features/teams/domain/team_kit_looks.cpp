#include "features/teams/domain/team_kit_looks.h"

#include "core/database/tables/teams_table.h"

namespace corvane::teams {

TeamKitLooks TeamKitLooks::builtIn() {
    constexpr KitArgb kNearWhite = 0xFFF5F5F5;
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
    return TeamKitLooks{.main = KitLook::mainOf(*team),
                        .goalkeeper = KitLook::gkOf(*team),
                        .opposition = KitLook::oppositionOf(*team)};
}

TeamKitLooks TeamKitLooks::forMatch(const db::Team* opponent, const db::Team* own) {
    TeamKitLooks looks = of(own);
    if (opponent != nullptr) {
        looks.opposition = KitLook::mainOf(*opponent);
        looks.oppositionGoalkeeper = KitLook::gkOf(*opponent);
    }
    return looks;
}

}  // namespace corvane::teams
