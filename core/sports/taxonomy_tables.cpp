// The tactic categories of the five sports, and the fixed category badges shared by all of them.
#include <array>

#include "core/sports/internal/sport_tables.h"

namespace corvane::sports::internal {

namespace {

// Id and English label, in display order.
std::array<TacticTaxonomy, kSportCount> makeTaxonomies() {
    // The outer order is the sport index: football, futsal, handball, basketball, rugby. Moving a
    // block would give a sport another one's categories. Football alone lists the two transition
    // successors and leaves out "press" and "transition"; adding either legacy id there would stop
    // `normalizeCategory` from replacing it. Ids that look alike are separate: football's "throws"
    // has the fixed badge "THROW-IN", while handball's "throw_ins" has none and shows "THROW-INS"
    // from its label.
    return {{
        {{
            {"open_play", "Open play"},
            {"corners", "Corners"},
            {"throws", "Throw-ins"},
            {"free_kicks", "Free kicks"},
            {"kick_offs", "Kick-offs"},
            {"goal_kick", "Goal Kick"},
            {"penalties", "Penalties"},
            {"defensive_transition", "Defensive Transition"},
            {"offensive_transition", "Offensive Transition"},
            {"offensive_organization", "Offensive Organization"},
            {"defensive_organization", "Defensive Organization"},
        }},
        {{
            {"open_play", "Open play"},
            {"kick_ins", "Kick-ins"},
            {"corners", "Corners"},
            {"restarts", "Restarts"},
            {"penalties", "Penalties"},
            {"press", "Press"},
            {"transition", "Transition"},
            {"direct_free_kick", "Direct Free Kick"},
            {"organized_attack", "Organized Attack"},
            {"block", "Block"},
            {"superiority_5v4", "5v4 Superiority"},
        }},
        {{
            {"open_play", "Open play"},
            {"throw_offs", "Throw-offs"},
            {"throw_ins", "Throw-ins"},
            {"free_throws", "Free throws"},
            {"seven_metres", "7-metre throws"},
            {"press", "Press"},
            {"transition", "Transition"},
            {"organized_attack", "Organized Attack"},
            {"defensive_block", "Defensive Block"},
        }},
        {{
            {"open_play", "Open play"},
            {"half_court", "Half-court"},
            {"sideline", "Sideline"},
            {"baseline", "Baseline"},
            {"free_throws", "Free throws"},
            {"set_plays", "Set plays"},
            {"press", "Press"},
            {"transition", "Transition"},
        }},
        {{
            {"open_play", "Open play"},
            {"scrum", "Scrum"},
            {"lineout", "Lineout"},
            {"ruck", "Ruck"},
            {"maul", "Maul"},
            {"restart", "Restart"},
            {"penalty", "Penalty"},
            {"conversion", "Conversion"},
            {"press", "Press"},
            {"transition", "Transition"},
        }},
    }};
}

// Category id → badge, whatever the sport; every other id shows its label upper-cased.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kFixedBadges = {{
    {"open_play", "OPEN PLAY"},
    {"corners", "CORNER"},
    {"throws", "THROW-IN"},
    {"free_kicks", "FREE KICK"},
    {"kick_offs", "KICK-OFF"},
    {"goal_kick", "GOAL KICK"},
    {"penalties", "PENALTY"},
    {"press", "PRESS"},
    {"transition", "TRANSITION"},
    {"defensive_transition", "DEF TRANS"},
    {"offensive_transition", "OFF TRANS"},
    {"offensive_organization", "OFF ORG"},
    {"defensive_organization", "DEF ORG"},
    {"kick_ins", "KICK-IN"},
    {"restarts", "RESTART"},
    {"direct_free_kick", "DIRECT FK"},
    {"organized_attack", "ORG ATTACK"},
    {"block", "BLOCK"},
    {"superiority_5v4", "5V4"},
    {"defensive_block", "DEF BLOCK"},
}};

}  // namespace

const TacticTaxonomy& taxonomyTable(int sport) {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // and the strings inside it stay valid.
    static const std::array<TacticTaxonomy, kSportCount> taxonomies = makeTaxonomies();
    // `at` checks the range: an index past the last sport throws `std::out_of_range`, and so does
    // a negative one, since the cast turns it into a huge number.
    return taxonomies.at(static_cast<std::size_t>(sport));
}

// The id is compared exactly and no sport is passed in, so "corners" gets the same badge in
// football and futsal. The returned view points at constant text and may outlive the call.
std::optional<std::string_view> fixedCategoryBadge(std::string_view categoryId) {
    for (const auto& [id, badge] : kFixedBadges) {
        if (id == categoryId) {
            return badge;
        }
    }
    // Having no entry is a normal result, as for "lineout" or "half_court": `categoryBadgeLabel`
    // then builds the badge from the sport's label.
    return std::nullopt;
}

}  // namespace corvane::sports::internal
