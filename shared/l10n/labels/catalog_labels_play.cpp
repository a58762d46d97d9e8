// Labels of sports, positions, teams, tactics, board lines and notes, and live-session activity.
#include <array>
#include <cmath>

#include "shared/l10n/labels/catalog_labels.h"
#include "shared/l10n/labels/label_tables.h"
#include "core/sports/football_positions.h"
#include "core/sports/rugby_positions.h"
#include "core/sports/sport_registry.h"
#include "core/sports/tactic_taxonomy.h"
#include "core/text/utf16.h"

namespace corvane {

using labels::KeyEntry;
using labels::keyFor;
using labels::textFor;
using labels::textOf;
using L = AppLocalizations;

namespace {

constexpr std::array kSports = std::to_array<KeyEntry>({
    {"football", &L::sportFootball},
    {"futsal", &L::sportFutsal},
    {"handball", &L::sportHandball},
    {"basketball", &L::sportBasketball},
    {"rugby", &L::sportRugby},
    {"volleyball", &L::sportVolleyball},
    {"hockey", &L::sportHockey},
    {"baseball", &L::sportBaseball},
    {"american-football", &L::sportAmericanFootball},
});

// Expects a code that is already upper-cased: "gk" would not match. None of the position tables
// has a goalkeeper row, so both position and positionAbbreviation have to ask here before they
// look a code up.
bool isGoalkeeper(std::string_view code) {
    return code == "GK" || code == "GR" || code == "GOL";
}

// Codes are upper-cased before these tables are read; synonyms stand beside their code.
constexpr std::array kFutsalPositions = std::to_array<KeyEntry>({
    {"FIX", &L::positionFutsalFixer},
    {"DEF", &L::positionFutsalFixer},
    {"DF", &L::positionFutsalFixer},
    {"LW", &L::positionFutsalLeftWinger},
    {"WNG", &L::positionFutsalLeftWinger},
    {"RW", &L::positionFutsalRightWinger},
    {"PIV", &L::positionPivot},
    {"P", &L::positionPivot},
    {"UNI", &L::positionFutsalUniversal},
});

// CB, LB, RB, LW and RW are football codes too but have other names here, so position has to read
// this table before the football one.
constexpr std::array kHandballPositions = std::to_array<KeyEntry>({
    {"CB", &L::positionHandballCentreBack},
    {"LB", &L::positionHandballLeftBack},
    {"RB", &L::positionHandballRightBack},
    {"LW", &L::positionHandballLeftWing},
    {"RW", &L::positionHandballRightWing},
    {"PV", &L::positionHandballPivot},
    {"PIV", &L::positionHandballPivot},
});

// Codes that do not tell the two sides apart take the first of the pair: LK and LO read as L4, CE
// as IC, WI as WL. The table is read for rugby itself and again as the last table for sports other
// than football.
constexpr std::array kRugbyPositions = std::to_array<KeyEntry>({
    {"LH", &L::positionLH}, {"HO", &L::positionHO}, {"HK", &L::positionHO}, {"TH", &L::positionTH},
    {"L4", &L::positionL4}, {"LK", &L::positionL4}, {"LO", &L::positionL4}, {"L5", &L::positionL5},
    {"BL", &L::positionBL}, {"LF", &L::positionBL}, {"FL", &L::positionBL}, {"OP", &L::positionOP},
    {"RF", &L::positionOP}, {"N8", &L::positionN8}, {"SH", &L::positionSH}, {"FH", &L::positionFH},
    {"IC", &L::positionIC}, {"CE", &L::positionIC}, {"OC", &L::positionOC}, {"WL", &L::positionWL},
    {"WI", &L::positionWL}, {"WR", &L::positionWR}, {"FB", &L::positionFB},
});

// Also the second choice for every other sport, after its own table if it has one. A code added
// here therefore gets this name in all sports that do not name it themselves.
constexpr std::array kFootballPositions = std::to_array<KeyEntry>({
    {"CB", &L::positionCB},
    {"LB", &L::positionLB},
    {"RB", &L::positionRB},
    {"CDM", &L::positionCDM},
    {"CM", &L::positionCM},
    {"CAM", &L::positionCAM},
    {"LM", &L::positionLM},
    {"RM", &L::positionRM},
    {"LW", &L::positionLW},
    {"RW", &L::positionRW},
    {"ST", &L::positionST},
    {"CF", &L::positionCF},
});

// Read after the football table and not for football. A row whose code also stands in
// kFootballPositions would never be reached.
constexpr std::array kOtherPositions = std::to_array<KeyEntry>({
    {"PV", &L::positionHandballPivot},
    {"PG", &L::positionPG},
    {"SG", &L::positionSG},
    {"SF", &L::positionSF},
    {"PF", &L::positionPF},
    {"C", &L::positionC},
});

// Holds the same twelve codes as kFootballPositions. A code added to one table but not the other
// would have a translated full name and an untranslated short label, or the reverse.
constexpr std::array kFootballAbbreviations = std::to_array<KeyEntry>({
    {"CB", &L::positionAbbrCB},
    {"LB", &L::positionAbbrLB},
    {"RB", &L::positionAbbrRB},
    {"CDM", &L::positionAbbrCDM},
    {"CM", &L::positionAbbrCM},
    {"CAM", &L::positionAbbrCAM},
    {"LM", &L::positionAbbrLM},
    {"RM", &L::positionAbbrRM},
    {"LW", &L::positionAbbrLW},
    {"RW", &L::positionAbbrRW},
    {"ST", &L::positionAbbrST},
    {"CF", &L::positionAbbrCF},
});

// Keys are whole formation strings, hyphens included, so "433" finds nothing and is shown as it
// is. The lookup has no sport, so a formation used by two sports shares one summary.
constexpr std::array kFormations = std::to_array<KeyEntry>({
    {"4-3-3", &L::formationSummary433},       {"4-4-2", &L::formationSummary442},
    {"4-2-3-1", &L::formationSummary4231},    {"4-1-4-1", &L::formationSummary4141},
    {"4-3-1-2", &L::formationSummary4312},    {"4-5-1", &L::formationSummary451},
    {"4-1-2-1-2", &L::formationSummary41212}, {"4-3-2-1", &L::formationSummary4321},
    {"3-5-2", &L::formationSummary352},       {"3-4-3", &L::formationSummary343},
    {"3-4-2-1", &L::formationSummary3421},    {"5-3-2", &L::formationSummary532},
    {"5-4-1", &L::formationSummary541},       {"5-2-1-2", &L::formationSummary5212},
    {"5-1", &L::formationSummary51},          {"6-0", &L::formationSummary60},
    {"4-2", &L::formationSummary42},          {"3-3", &L::formationSummary33},
    {"1-2-2", &L::formationSummary122},       {"2-3", &L::formationSummary23},
    {"3-2", &L::formationSummary32},          {"1-3-1", &L::formationSummary131},
    {"1-2-1", &L::formationSummary121},       {"2-2", &L::formationSummary22},
    {"3-1", &L::formationSummary31},          {"4-0", &L::formationSummary40},
    {"8-7", &L::formationSummary87},          {"3-4-1-7", &L::formationSummary3417},
});

constexpr std::array kKitStyles = std::to_array<KeyEntry>({
    {"plain", &L::kitStylePlain},
    {"stripes", &L::kitStyleStripes},
    {"hoops", &L::kitStyleHoops},
    {"halves", &L::kitStyleHalves},
    {"sash", &L::kitStyleSash},
});

// Singular and plural ids such as "restart" and "restarts", or "penalty" and "penalties", are
// separate categories with their own texts. An id missing here is labelled in English by
// englishCategoryLabel.
constexpr std::array kCategories = std::to_array<KeyEntry>({
    {"open_play", &L::tacticCategoryOpenPlay},
    {"corners", &L::tacticCategoryCorners},
    {"throws", &L::tacticCategoryThrows},
    {"free_kicks", &L::tacticCategoryFreeKicks},
    {"kick_offs", &L::tacticCategoryKickOffs},
    {"goal_kick", &L::tacticCategoryGoalKick},
    {"penalties", &L::tacticCategoryPenalties},
    {"press", &L::tacticCategoryPress},
    {"transition", &L::tacticCategoryTransition},
    {"defensive_transition", &L::tacticCategoryDefensiveTransition},
    {"offensive_transition", &L::tacticCategoryOffensiveTransition},
    {"offensive_organization", &L::tacticCategoryOffensiveOrganization},
    {"defensive_organization", &L::tacticCategoryDefensiveOrganization},
    {"kick_ins", &L::tacticCategoryKickIns},
    {"restarts", &L::tacticCategoryRestarts},
    {"half_court", &L::tacticCategoryHalfCourt},
    {"sideline", &L::tacticCategorySideline},
    {"baseline", &L::tacticCategoryBaseline},
    {"free_throws", &L::tacticCategoryFreeThrows},
    {"set_plays", &L::tacticCategorySetPlays},
    {"throw_offs", &L::tacticCategoryThrowOffs},
    {"throw_ins", &L::tacticCategoryThrowIns},
    {"seven_metres", &L::tacticCategorySevenMetres},
    {"scrum", &L::tacticCategoryScrum},
    {"lineout", &L::tacticCategoryLineout},
    {"ruck", &L::tacticCategoryRuck},
    {"maul", &L::tacticCategoryMaul},
    {"restart", &L::tacticCategoryRestart},
    {"penalty", &L::tacticCategoryPenalty},
    {"conversion", &L::tacticCategoryConversion},
    {"direct_free_kick", &L::tacticCategoryDirectFreeKick},
    {"organized_attack", &L::tacticCategoryOrganizedAttack},
    {"block", &L::tacticCategoryBlock},
    {"superiority_5v4", &L::tacticCategorySuperiority5v4},
    {"defensive_block", &L::tacticCategoryDefensiveBlock},
});

// Covers only part of kCategories. An id without a row, such as "scrum" or "lineout", gets its
// category name in upper case from tacticBadge, so a new category works without a badge text of
// its own.
constexpr std::array kBadges = std::to_array<KeyEntry>({
    {"open_play", &L::tacticBadgeOpenPlay},
    {"corners", &L::tacticBadgeCorner},
    {"throws", &L::tacticBadgeThrowIn},
    {"free_kicks", &L::tacticBadgeFreeKick},
    {"kick_offs", &L::tacticBadgeKickOff},
    {"penalties", &L::tacticBadgePenalty},
    {"press", &L::tacticBadgePress},
    {"transition", &L::tacticBadgeTransition},
    {"kick_ins", &L::tacticBadgeKickIn},
    {"restarts", &L::tacticBadgeRestart},
    {"goal_kick", &L::tacticBadgeGoalKick},
    {"defensive_transition", &L::tacticBadgeDefensiveTransition},
    {"offensive_transition", &L::tacticBadgeOffensiveTransition},
    {"offensive_organization", &L::tacticBadgeOffensiveOrganization},
    {"defensive_organization", &L::tacticBadgeDefensiveOrganization},
    {"direct_free_kick", &L::tacticBadgeDirectFreeKick},
    {"organized_attack", &L::tacticBadgeOrganizedAttack},
    {"block", &L::tacticBadgeBlock},
    {"superiority_5v4", &L::tacticBadgeSuperiority5v4},
    {"defensive_block", &L::tacticBadgeDefensiveBlock},
});

constexpr std::array kTypes =
    std::to_array<KeyEntry>({{"attack", &L::tacticTypeAttack}, {"defense", &L::tacticTypeDefense}});
constexpr std::array kStyles = std::to_array<KeyEntry>({
    {"possession", &L::tacticStylePossession},
    {"direct", &L::tacticStyleDirect},
    {"mixed", &L::tacticStyleMixed},
});
constexpr std::array kPhases = std::to_array<KeyEntry>({
    {"own", &L::tacticPhaseOwn},
    {"opposition", &L::tacticPhaseOpposition},
    {"centre", &L::tacticPhaseCentre},
});
constexpr std::array kSorts = std::to_array<KeyEntry>({
    {"recent", &L::tacticsSortRecentlyEdited},
    {"name", &L::commonName},
    {"mostUsed", &L::tacticsFilterMostUsed},
});

constexpr std::array kNoteKinds = std::to_array<KeyEntry>({
    {"sticky", &L::tacticsNote},
    {"callout", &L::tacticsCallout},
    {"headline", &L::tacticsHeadline},
    {"space", &L::tacticsSpace},
    {"blocked", &L::tacticsBlocked},
    {"focus", &L::tacticsFocus},
    {"crest", &L::tacticsClubLogo},
});

// There is no "arrow" row because liveEntity answers that kind itself, from kArrowEntities and the
// line kind.
constexpr std::array kEntities = std::to_array<KeyEntry>({
    {"player", &L::liveEntityPlayer},
    {"ball", &L::liveEntityBall},
    {"fieldObject", &L::liveEntityObject},
    {"note", &L::liveEntityNote},
    {"frame", &L::liveEntityFrame},
    {"board", &L::liveEntityBoard},
});
// Keyed by the line kind of an arrow, not by the entity kind. A line kind without a row is called
// an arrow in general.
constexpr std::array kArrowEntities = std::to_array<KeyEntry>({
    {"pass", &L::liveEntityPass},
    {"runWithBall", &L::lineKindRunWithBall},
    {"run", &L::liveEntityRun},
    {"shoot", &L::liveEntityShot},
    {"dribble", &L::liveEntityDribble},
});

// The English label of a category without a key: the first sport whose taxonomy labels it
// otherwise than by its id, else the football category list, else the id.
std::string englishCategoryLabel(std::string_view categoryId) {
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        for (const sports::TacticCatalogOption& option : profile->taxonomy().categories) {
            // A taxonomy may carry an option whose label merely repeats its id. Such an option is
            // passed over so that a later sport with a real label can still supply it. When
            // several sports label the id differently, the order of profiles() decides.
            if (option.id == categoryId && option.label != categoryId) {
                return option.label;
            }
        }
    }
    return sports::categoryLabelFor(sports::SportRegistry::require("football").taxonomy().categories,
                                    categoryId);
}

// A tag without a value shows its key alone, with no dangling separator: key "zone" and value
// "left" give "zone · left", an empty value gives "zone". Both parts are shown as stored, not
// translated.
std::string tagChip(const CatalogLabels::TacticTag& tag) {
    return tag.value.empty() ? tag.key : tag.key + " · " + tag.value;
}

}  // namespace

std::string CatalogLabels::sport(const L& l, std::string_view sportId) {
    return textFor(l, kSports, sportId);
}

// Every sport not named here, and an unknown or empty id, gets the neutral side label.
std::string CatalogLabels::preferredSide(const L& l, std::string_view sportId) {
    if (sportId == "football" || sportId == "futsal") {
        return textOf(l, &L::rosterPreferredFoot);
    }
    if (sportId == "handball" || sportId == "basketball") {
        return textOf(l, &L::rosterPreferredHand);
    }
    return textOf(l, &L::rosterPreferredSide);
}

// Looks from the most specific names to the most general: goalkeeper codes, the sport's own table,
// football, then the remaining tables, and at last FootballPositions. The order matters because
// sports share codes: "lw" becomes "LW" and is positionHandballLeftWing in handball, but
// positionLW in basketball, which has no table of its own.
std::string CatalogLabels::position(const L& l, std::string_view code,
                                    std::optional<std::string_view> sportId) {
    const std::string upper = labels::upperCode(code);
    // No sport becomes the empty string, which matches no sport's table but also is not
    // "football", so a code such as "LH" can still be found among the rugby positions.
    const std::string_view sport = sportId.value_or("");
    if (isGoalkeeper(upper)) {
        if (sport == "futsal") {
            return textOf(l, &L::positionFutsalGK);
        }
        return textOf(l, sport == "handball" ? &L::positionHandballGoalkeeper : &L::positionGoalkeeper);
    }
    if (sport == "futsal" || sport == "handball" || sport == "rugby") {
        // The tables are arrays of different lengths and so of different types; spans give the
        // three branches one common type. The const reference keeps the chosen temporary span
        // alive for the lookup below.
        const auto& own = sport == "futsal"     ? std::span<const KeyEntry>(kFutsalPositions)
                          : sport == "handball" ? std::span<const KeyEntry>(kHandballPositions)
                                                : std::span<const KeyEntry>(kRugbyPositions);
        if (const auto key = keyFor(own, upper)) {
            return textOf(l, *key);
        }
    }
    if (const auto key = keyFor(kFootballPositions, upper)) {
        return textOf(l, *key);
    }
    // Football stops before these tables, so that a stray "PG" or "HO" in a football squad does
    // not take a basketball or rugby name.
    if (sport != "football") {
        for (std::span<const KeyEntry> table :
             {std::span<const KeyEntry>(kOtherPositions), std::span<const KeyEntry>(kRugbyPositions)}) {
            if (const auto key = keyFor(table, upper)) {
                return textOf(l, *key);
            }
        }
    }
    // Receives the code as the caller wrote it, not the upper-cased copy used for the tables.
    return sports::FootballPositions::labelFor(code);
}

// The sport is decided before the table because the same code is shortened differently: "PIV"
// stays "PIV" in futsal and becomes "PV" in handball. A code that no rule knows comes back
// upper-cased, so "xy" shows as "XY".
std::string CatalogLabels::positionAbbreviation(const L& l, std::string_view code, std::string_view sportId) {
    const std::string upper = labels::upperCode(code);
    // Stands before the goalkeeper check, so a rugby code gets its shirt number or itself and
    // never the goalkeeper's abbreviation.
    if (sportId == "rugby") {
        return sports::RugbyPositions::shirtNumber(code).value_or(upper);
    }
    if (isGoalkeeper(upper)) {
        return textOf(l, &L::positionAbbrGK);
    }
    if (sportId == "futsal") {
        // Folds the synonyms into one code, grouped as in kFutsalPositions: "DF" and "DEF" both
        // show "FIX". These codes are the same in every language; a synonym added to that table
        // needs a row here too, or its short label will be the synonym itself.
        static constexpr std::pair<std::string_view, std::string_view> futsal[] = {
            {"FIX", "FIX"}, {"DEF", "FIX"}, {"DF", "FIX"}, {"LW", "LW"},   {"WNG", "LW"},
            {"RW", "RW"},   {"PIV", "PIV"}, {"P", "PIV"},  {"UNI", "UNI"},
        };
        for (const auto& [from, to] : futsal) {
            if (from == upper) {
                return std::string(to);
            }
        }
        return upper;
    }
    if (sportId == "handball" || sportId == "basketball") {
        // Both pivot spellings are shown as "PV"; other codes of these two sports are shown as
        // they are, without translation.
        return upper == "PV" || upper == "PIV" ? std::string("PV") : upper;
    }
    // Reached by football and by every sport without a branch above, which therefore share the
    // translated football abbreviations where the codes coincide.
    const auto key = keyFor(kFootballAbbreviations, upper);
    return key ? textOf(l, *key) : upper;
}

std::string CatalogLabels::footballLine(const L& l, sports::FootballLine line) {
    switch (line) {
        case sports::FootballLine::goalkeeper:
            return textOf(l, &L::lineGoalkeepers);
        case sports::FootballLine::defence:
            return textOf(l, &L::lineDefenders);
        case sports::FootballLine::midfield:
            return textOf(l, &L::lineMidfielders);
        case sports::FootballLine::attack:
            return textOf(l, &L::lineForwards);
    }
    // An enumeration can hold a value outside its named ones, for instance after a cast; such a
    // value reads as forwards instead of running off the end of the function.
    return textOf(l, &L::lineForwards);
}

std::string CatalogLabels::positionGroup(const L& l, std::string_view groupId, std::string_view sportId) {
    const std::string sport = text::trim(sportId);
    // A blank sport counts as football for the four line groups. Group ids are compared exactly,
    // without the upper-casing that position codes get, so "gk" is not the goalkeepers' line.
    if (sport.empty() || sport == "football") {
        static constexpr std::pair<std::string_view, sports::FootballLine> lines[] = {
            {"GK", sports::FootballLine::goalkeeper},
            {"DF", sports::FootballLine::defence},
            {"MF", sports::FootballLine::midfield},
            {"FW", sports::FootballLine::attack},
        };
        for (const auto& [id, line] : lines) {
            if (id == groupId) {
                return footballLine(l, line);
            }
        }
    }
    // Groups outside the football lines show the label written in the sport's composition, the
    // same in every language. An id the composition does not have is returned unchanged.
    for (const sports::PositionGroup& group : sports::SportRegistry::require(sport).composition().groups) {
        if (group.id == groupId) {
            return group.label;
        }
    }
    return std::string(groupId);
}

std::string CatalogLabels::rosterEmptyTitle(const L& l) {
    return textOf(l, &L::rosterEmptyFilterTitle);
}

std::string CatalogLabels::rosterEmptyMessage(const L& l, const std::optional<std::string>& groupId,
                                              const std::optional<std::string>& positionCode,
                                              std::string_view sportId) {
    // The group wins when both filters are set. Its name is put in lower case because it stands
    // inside a sentence of the catalog.
    if (groupId) {
        return l.rosterEmptyFilterLine(labels::lowerCase(l, positionGroup(l, *groupId, sportId)));
    }
    if (positionCode) {
        return l.rosterEmptyFilterPosition(labels::lowerCase(l, position(l, *positionCode)));
    }
    return textOf(l, &L::rosterEmptyFilterGeneric);
}

std::string CatalogLabels::formationSummary(const L& l, std::string_view formation) {
    return textFor(l, kFormations, formation);
}

std::string CatalogLabels::kitStyle(const L& l, std::string_view style) {
    return textFor(l, kKitStyles, style);
}

std::string CatalogLabels::teamKind(const L& l, bool isClub) {
    return textOf(l, isClub ? &L::teamsKindClub : &L::teamsKindOpponent);
}

std::string CatalogLabels::teamBadge(const L& l, bool isClub) {
    return textOf(l, isClub ? &L::teamsBadgeClub : &L::teamsBadgeOpponent);
}

std::string CatalogLabels::teamAlert(const L& l, std::string_view alertId, std::string_view alertText,
                                     std::int64_t count) {
    // The count is used by this alert alone; the other alerts ignore it.
    if (alertId == "gaps") {
        return l.teamsPositionGaps(count);
    }
    if (alertId == "numbers") {
        return textOf(l, &L::teamsMissingShirtNumbers);
    }
    return std::string(alertText);
}

std::string CatalogLabels::teamCompletion(const L& l, double fraction) {
    // Rounds to the nearest whole percent, halves away from zero: 0.666 gives 67, and 0.996
    // already gives 100 although something is still missing. The fraction is not clamped, so 1.2
    // would read as 120.
    return l.teamsPercentComplete(static_cast<std::int64_t>(std::round(fraction * 100.0)));
}

std::string CatalogLabels::teamPlayerCount(const L& l, std::int64_t count) {
    // Zero has a phrase of its own, so the counted text is not asked to express an empty squad.
    return count == 0 ? textOf(l, &L::teamsNoPlayers) : l.notificationsPlayersCount(count);
}

std::string CatalogLabels::teamKindBreakdown(const L& l, std::int64_t clubs, std::int64_t opponents) {
    // Each count is worded by its own catalog text, so the two can take singular and plural
    // independently. Their order and the bullet are fixed for every language.
    return l.teamsClubCount(clubs) + " \u2022 " + l.teamsOpponentCount(opponents);
}

namespace {

// Keyed by the lower-case need ids, which are compared as they are. "mid" stands for a need and
// has no row in the position tables, so it depends on this table for its words.
constexpr KeyEntry kFootballNeeds[] = {
    {"gk", &L::teamsNeedGoalkeeper},    {"lb", &L::teamsNeedLeftDefender},  {"cb", &L::teamsNeedCentreBack},
    {"rb", &L::teamsNeedRightDefender}, {"mid", &L::teamsNeedMidfielder},   {"lw", &L::teamsNeedLeftAttacker},
    {"st", &L::teamsNeedForward},       {"rw", &L::teamsNeedRightAttacker},
};

// The same eight ids as kFootballNeeds, worded as the start of a headline instead of the middle of
// a sentence. A need added to one table belongs in the other as well.
constexpr KeyEntry kNeedTitles[] = {
    {"gk", &L::teamsNeedTitleGoalkeeper}, {"lb", &L::teamsNeedTitleLeftBack},
    {"cb", &L::teamsNeedTitleCentreBack}, {"rb", &L::teamsNeedTitleRightBack},
    {"mid", &L::teamsNeedTitleMidfield},  {"lw", &L::teamsNeedTitleLeftWing},
    {"st", &L::teamsNeedTitleForward},    {"rw", &L::teamsNeedTitleRightWing},
};

/// A need outside football is one position of the sport, its id the code in lower case; inside a
/// sentence it is lower case too, but German keeps the capital of its nouns.
std::string needPosition(const L& l, std::string_view needId, std::string_view sportId) {
    // In futsal "piv" becomes "PIV" and gives positionPivot. position upper-cases for its own
    // tables anyway, but passes the code as received to its last fallback, so converting it here
    // makes that step see a proper code too.
    const std::string name = CatalogLabels::position(l, labels::upperCode(needId), sportId);
    // Matching the start of the locale name covers plain "de" as well as a form with a country,
    // such as "de_DE".
    return l.localeName().starts_with("de") ? name : labels::lowerCase(l, name);
}

}  // namespace

std::string CatalogLabels::teamCoverageBanner(const L& l, std::string_view teamName, std::string_view needId,
                                              std::string_view sportId) {
    // The sport is checked because ids overlap: "lb" in handball has to give the handball left
    // back, not the football defender. A football id without a row also goes on to needPosition.
    const auto key = sportId == "football" ? keyFor(kFootballNeeds, needId) : std::nullopt;
    return l.teamsCoverageBanner(std::string(teamName),
                                 key ? textOf(l, *key) : needPosition(l, needId, sportId));
}

std::string CatalogLabels::teamCoverageHeadline(const L& l, std::string_view needId,
                                                std::string_view sportId) {
    const auto key = keyFor(kNeedTitles, needId);
    // needPosition returns words meant for the middle of a sentence, so the first letter is raised
    // again for the start of the headline: "Left Winger" becomes "left winger" and then "Left
    // winger". A title from the table is used as written.
    return l.teamsCoverageHeadline(key ? textOf(l, *key)
                                       : labels::upperFirst(l, needPosition(l, needId, sportId)));
}

std::string CatalogLabels::teamUpdated(const L& l, Timestamp updated, Timestamp now) {
    // The six texts are matched by position, from the newest age to the oldest, so their order has
    // to follow labels::AgeTexts. The current time comes from the caller, which keeps the result
    // dependent on the arguments alone.
    static constexpr labels::AgeTexts texts{&L::teamsUpdatedJustNow,    &L::teamsUpdatedMinutesAgo,
                                            &L::teamsUpdatedOneHourAgo, &L::teamsUpdatedHoursAgo,
                                            &L::teamsUpdatedYesterday,  &L::teamsUpdatedDaysAgo};
    return labels::relativeAge(l, texts, updated, now);
}

std::string CatalogLabels::tacticCategory(const L& l, std::string_view categoryId) {
    const auto key = keyFor(kCategories, categoryId);
    // textFor would return an unknown id as it is; the separate lookup leaves room to try the
    // English taxonomy labels first.
    return key ? textOf(l, *key) : englishCategoryLabel(categoryId);
}

std::string CatalogLabels::tacticType(const L& l, std::string_view type) {
    return textFor(l, kTypes, type);
}

std::string CatalogLabels::tacticStyle(const L& l, std::string_view style) {
    return textFor(l, kStyles, style);
}

std::string CatalogLabels::tacticPhase(const L& l, std::string_view phase) {
    return textFor(l, kPhases, phase);
}

std::string CatalogLabels::tacticBadge(const L& l, std::string_view categoryId) {
    const auto key = keyFor(kBadges, categoryId);
    // The fallback runs through tacticCategory, so an id without a badge is tried as a translated
    // category, then as an English label, and only then shown as the id, in upper case each time.
    return key ? textOf(l, *key) : labels::upperCase(l, tacticCategory(l, categoryId));
}

std::string CatalogLabels::tacticTypeBadge(const L& l, std::string_view type) {
    return labels::upperCase(l, tacticType(l, type));
}

std::vector<std::string> CatalogLabels::tacticFacets(const L& l, std::string_view sideId,
                                                     std::string_view styleId,
                                                     const std::vector<TacticTag>& tags) {
    // Side and style come first even when their ids are unknown or empty, so the result has two
    // entries more than there are tags: three tags give five facets. Tags keep their order, and
    // repeated ones are not merged.
    std::vector<std::string> facets{l.tacticsFacetSide(tacticPhase(l, sideId)),
                                    l.tacticsFacetStyle(tacticStyle(l, styleId))};
    for (const TacticTag& tag : tags) {
        facets.push_back(tagChip(tag));
    }
    return facets;
}

std::string CatalogLabels::tacticSort(const L& l, std::string_view sort) {
    return textFor(l, kSorts, sort);
}

std::string CatalogLabels::tacticUsage(const L& l, std::int64_t matchCount) {
    // Zero, and likewise a negative count, reads as not used yet.
    return matchCount > 0 ? l.tacticsUsedInMatches(matchCount) : textOf(l, &L::tacticsNotUsedYet);
}

// The chip's kind chooses the source of the text. Side, style, use and date are read from the
// query and ignore the chip's value, so the query passed in has to be the one the chip was built
// from. The play type and the tags are read from the chip.
std::string CatalogLabels::tacticLibraryChip(const L& l, const LibraryChip& chip, const LibraryQuery& query) {
    if (chip.kind == "playType") {
        return tacticType(l, chip.value);
    }
    if (chip.kind == "phaseSide") {
        // Without a side in the query the empty id comes back unchanged, which leaves the facet
        // text with an empty name instead of failing. The style below behaves the same way.
        return l.tacticsFacetSide(tacticPhase(l, query.sideId.value_or("")));
    }
    if (chip.kind == "style") {
        return l.tacticsFacetStyle(tacticStyle(l, query.styleId.value_or("")));
    }
    if (chip.kind == "usedIn") {
        // Two outcomes only: anything other than "used", including "any", reads as not used. The
        // chip is therefore meaningful only while this filter is set; the date filter below treats
        // everything but "thisWeek" as this month in the same way.
        return textOf(l, query.usedIn == "used" ? &L::tacticsFilterUsed : &L::tacticsFilterNotUsed);
    }
    if (chip.kind == "updated") {
        return textOf(
            l, query.updated == "thisWeek" ? &L::matchesCatalogUpdatedWeek : &L::tacticsUpdatedThisMonth);
    }
    return chip.value;  // a tag chip shows its own text
}

std::string CatalogLabels::lineKind(const L& l, std::string_view kind, std::string_view sportId) {
    const bool rugby = sportId == "rugby";
    // The two kinds whose name depends on the sport are answered before the table, which holds the
    // kinds that read the same in every sport.
    if (kind == "shoot") {
        return textOf(l, rugby ? &L::lineKindKick : &L::lineKindShoot);
    }
    if (kind == "dribble") {
        return textOf(l, rugby ? &L::lineKindCarry : &L::lineKindDribble);
    }
    static constexpr std::array kinds = std::to_array<KeyEntry>({
        {"run", &L::lineKindRun},
        {"pass", &L::lineKindPass},
        {"runWithBall", &L::lineKindRunWithBall},
    });
    return textFor(l, kinds, kind);
}

std::string CatalogLabels::boardNoteKind(const L& l, std::string_view kind) {
    return textFor(l, kNoteKinds, kind);
}

std::string CatalogLabels::liveEntity(const L& l, std::string_view kind,
                                      std::optional<std::string_view> lineKind, std::int64_t count) {
    // Several entities are only counted, without their kind: three players and three arrows both
    // give liveEntityItems(3), and the line kind is not looked at. The board is a single thing
    // however many entries changed, so it keeps its own phrase. A count of zero or less is worded
    // like one.
    if (count > 1 && kind != "board") {
        return l.liveEntityItems(count);
    }
    if (kind == "arrow") {
        // A missing line kind and an unknown one both end at the general arrow phrase, so the raw
        // kind never appears in the feed.
        const auto key = lineKind ? keyFor(kArrowEntities, *lineKind) : std::nullopt;
        return textOf(l, key ? *key : &L::liveEntityArrow);
    }
    return textFor(l, kEntities, kind);
}

// The entity is inserted into the sentence as given, so it has to be display text already, such as
// the result of liveEntity, and not a kind like "fieldObject".
std::string CatalogLabels::liveOp(const L& l, std::string_view actorName, std::string_view entity,
                                  std::string_view verb) {
    if (verb == "moved") {
        return l.liveOpMoved(actorName, entity);
    }
    if (verb == "drewPass") {
        return l.liveOpDrew(actorName, entity);
    }
    if (verb == "addedNote") {
        return l.liveOpAdded(actorName, entity);
    }
    if (verb == "deleted") {
        return l.liveOpDeleted(actorName, entity);
    }
    // Takes "edited" and every verb not listed above, so an unknown verb still gives a full
    // sentence instead of being returned as it is. This text names the actor only; the entity is
    // dropped.
    return l.liveOpEdited(actorName);
}

}  // namespace corvane
