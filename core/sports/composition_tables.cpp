// The compositions of the five sports: position catalogs, groups, aliases and formations, and the
// rugby shirt numbers.
#include <array>

#include "core/sports/football_positions.h"
#include "core/sports/internal/sport_tables.h"

namespace corvane::sports::internal {

namespace {

// Shorthands for the line column of the slot rows, used by all five sports and not only by
// football. Futsal and handball formations open with a G slot as football's do, while basketball
// and rugby have none.
constexpr FootballLine G = FootballLine::goalkeeper;
constexpr FootballLine D = FootballLine::defence;
constexpr FootballLine M = FootballLine::midfield;
constexpr FootballLine A = FootballLine::attack;

using Aliases = std::map<std::string, std::string, std::less<>>;

// Every built-in formation is named by its id.
TeamFormation formation(std::string id, std::string description, std::vector<TeamFormationSlot> slots) {
    // The id is copied into both of the first two fields, so "4-3-3" becomes the id and the name
    // alike. It must not be moved into the first, because the second is initialised after it and
    // would then read a moved-from string. The description and the slots are each used once, so
    // they can be moved.
    TeamFormation result{id, id, std::move(description), std::move(slots)};
    return result;
}

// clang-format off
// Each formation: id, description, then its slots: label, line, canonical point (the own team
// attacking towards end B) and the suitable codes, best first.
std::vector<TeamFormation> footballFormations() {
    // The numbers in an id add up to the outfield players: 4+3+3 is 10, and the goalkeeper slot
    // makes the 11 of playersPerSide. Points run from the own left (x near 0) to the right and
    // from the own goal (y 0.08) towards the attack (y 0.88). The line column is set by hand for
    // each shape and need not agree with FootballPositions::lineFor: "LWB" is midfield in 3-5-2
    // but defence in 5-3-2, and the two "CAM" slots of 4-3-2-1 are attack although lineFor gives
    // midfield for that code.
    return {
        formation("4-3-3", "Wide attacking front three", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LB", D, {0.12, 0.26}, {"LB", "LWB"}},
            {"CB", D, {0.36, 0.22}, {"CB"}},
            {"CB", D, {0.64, 0.22}, {"CB"}},
            {"RB", D, {0.88, 0.26}, {"RB", "RWB"}},
            {"CM", M, {0.5, 0.44}, {"CDM", "DM", "CM"}},
            {"CM", M, {0.28, 0.56}, {"CM", "LM", "CAM"}},
            {"CM", M, {0.72, 0.56}, {"CM", "RM", "CAM"}},
            {"LW", A, {0.14, 0.8}, {"LW", "LM"}},
            {"ST", A, {0.5, 0.88}, {"ST", "CF"}},
            {"RW", A, {0.86, 0.8}, {"RW", "RM"}},
        }),
        formation("4-4-2", "Two banks of four and a strike pair", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LB", D, {0.12, 0.26}, {"LB", "LWB"}},
            {"CB", D, {0.36, 0.22}, {"CB"}},
            {"CB", D, {0.64, 0.22}, {"CB"}},
            {"RB", D, {0.88, 0.26}, {"RB", "RWB"}},
            {"LM", M, {0.12, 0.54}, {"LM", "LW"}},
            {"CM", M, {0.36, 0.5}, {"CM", "CDM"}},
            {"CM", M, {0.64, 0.5}, {"CM", "CDM"}},
            {"RM", M, {0.88, 0.54}, {"RM", "RW"}},
            {"ST", A, {0.36, 0.86}, {"ST", "CF"}},
            {"ST", A, {0.64, 0.86}, {"ST", "CF"}},
        }),
        formation("4-2-3-1", "Double pivot under a 10", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LB", D, {0.12, 0.26}, {"LB", "LWB"}},
            {"CB", D, {0.36, 0.22}, {"CB"}},
            {"CB", D, {0.64, 0.22}, {"CB"}},
            {"RB", D, {0.88, 0.26}, {"RB", "RWB"}},
            {"CDM", M, {0.34, 0.44}, {"CDM", "DM", "CM"}},
            {"CDM", M, {0.66, 0.44}, {"CDM", "DM", "CM"}},
            {"LW", A, {0.14, 0.66}, {"LW", "LM"}},
            {"CAM", M, {0.5, 0.64}, {"CAM", "AM", "CM"}},
            {"RW", A, {0.86, 0.66}, {"RW", "RM"}},
            {"ST", A, {0.5, 0.88}, {"ST", "CF"}},
        }),
        formation("4-1-4-1", "Holding midfielder under a flat four", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LB", D, {0.12, 0.26}, {"LB", "LWB"}},
            {"CB", D, {0.36, 0.22}, {"CB"}},
            {"CB", D, {0.64, 0.22}, {"CB"}},
            {"RB", D, {0.88, 0.26}, {"RB", "RWB"}},
            {"CDM", M, {0.5, 0.42}, {"CDM", "DM", "CM"}},
            {"LM", M, {0.12, 0.58}, {"LM", "LW"}},
            {"CM", M, {0.36, 0.56}, {"CM", "CAM"}},
            {"CM", M, {0.64, 0.56}, {"CM", "CAM"}},
            {"RM", M, {0.88, 0.58}, {"RM", "RW"}},
            {"ST", A, {0.5, 0.88}, {"ST", "CF"}},
        }),
        formation("4-3-1-2", "Midfield three, a 10 and two strikers", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LB", D, {0.12, 0.26}, {"LB", "LWB"}},
            {"CB", D, {0.36, 0.22}, {"CB"}},
            {"CB", D, {0.64, 0.22}, {"CB"}},
            {"RB", D, {0.88, 0.26}, {"RB", "RWB"}},
            {"CM", M, {0.28, 0.48}, {"CM", "CDM"}},
            {"CDM", M, {0.5, 0.42}, {"CDM", "DM", "CM"}},
            {"CM", M, {0.72, 0.48}, {"CM", "CDM"}},
            {"CAM", M, {0.5, 0.64}, {"CAM", "AM"}},
            {"ST", A, {0.34, 0.86}, {"ST", "CF"}},
            {"ST", A, {0.66, 0.86}, {"ST", "CF"}},
        }),
        formation("4-5-1", "Crowded midfield, lone striker", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LB", D, {0.12, 0.26}, {"LB", "LWB"}},
            {"CB", D, {0.36, 0.22}, {"CB"}},
            {"CB", D, {0.64, 0.22}, {"CB"}},
            {"RB", D, {0.88, 0.26}, {"RB", "RWB"}},
            {"LM", M, {0.12, 0.58}, {"LM", "LW"}},
            {"CM", M, {0.32, 0.5}, {"CM", "CDM"}},
            {"CM", M, {0.5, 0.54}, {"CM", "CAM"}},
            {"CM", M, {0.68, 0.5}, {"CM", "CDM"}},
            {"RM", M, {0.88, 0.58}, {"RM", "RW"}},
            {"ST", A, {0.5, 0.88}, {"ST", "CF"}},
        }),
        formation("4-1-2-1-2", "Diamond midfield", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LB", D, {0.12, 0.26}, {"LB", "LWB"}},
            {"CB", D, {0.36, 0.22}, {"CB"}},
            {"CB", D, {0.64, 0.22}, {"CB"}},
            {"RB", D, {0.88, 0.26}, {"RB", "RWB"}},
            {"CDM", M, {0.5, 0.4}, {"CDM", "DM", "CM"}},
            {"CM", M, {0.28, 0.54}, {"CM", "LM"}},
            {"CM", M, {0.72, 0.54}, {"CM", "RM"}},
            {"CAM", M, {0.5, 0.66}, {"CAM", "AM"}},
            {"ST", A, {0.34, 0.86}, {"ST", "CF"}},
            {"ST", A, {0.66, 0.86}, {"ST", "CF"}},
        }),
        formation("4-3-2-1", "Christmas tree", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LB", D, {0.12, 0.26}, {"LB", "LWB"}},
            {"CB", D, {0.36, 0.22}, {"CB"}},
            {"CB", D, {0.64, 0.22}, {"CB"}},
            {"RB", D, {0.88, 0.26}, {"RB", "RWB"}},
            {"CM", M, {0.28, 0.48}, {"CM", "CDM"}},
            {"CM", M, {0.5, 0.44}, {"CDM", "CM"}},
            {"CM", M, {0.72, 0.48}, {"CM", "CDM"}},
            {"CAM", A, {0.34, 0.7}, {"CAM", "CF", "LW"}},
            {"CAM", A, {0.66, 0.7}, {"CAM", "CF", "RW"}},
            {"ST", A, {0.5, 0.88}, {"ST", "CF"}},
        }),
        formation("3-5-2", "Wing-backs and a midfield five", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"CB", D, {0.26, 0.24}, {"CB", "LB"}},
            {"CB", D, {0.5, 0.2}, {"CB"}},
            {"CB", D, {0.74, 0.24}, {"CB", "RB"}},
            {"LWB", M, {0.1, 0.52}, {"LWB", "LB", "LM"}},
            {"CM", M, {0.32, 0.5}, {"CM", "CDM"}},
            {"CM", M, {0.5, 0.46}, {"CDM", "CM"}},
            {"CM", M, {0.68, 0.5}, {"CM", "CAM"}},
            {"RWB", M, {0.9, 0.52}, {"RWB", "RB", "RM"}},
            {"ST", A, {0.36, 0.86}, {"ST", "CF"}},
            {"ST", A, {0.64, 0.86}, {"ST", "CF"}},
        }),
        formation("3-4-3", "Back three and a wide front three", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"CB", D, {0.26, 0.24}, {"CB", "LB"}},
            {"CB", D, {0.5, 0.2}, {"CB"}},
            {"CB", D, {0.74, 0.24}, {"CB", "RB"}},
            {"LM", M, {0.12, 0.54}, {"LM", "LWB", "LW"}},
            {"CM", M, {0.38, 0.5}, {"CM", "CDM"}},
            {"CM", M, {0.62, 0.5}, {"CM", "CAM"}},
            {"RM", M, {0.88, 0.54}, {"RM", "RWB", "RW"}},
            {"LW", A, {0.16, 0.8}, {"LW", "LM"}},
            {"ST", A, {0.5, 0.88}, {"ST", "CF"}},
            {"RW", A, {0.84, 0.8}, {"RW", "RM"}},
        }),
        formation("3-4-2-1", "Inside forwards behind a 9", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"CB", D, {0.26, 0.24}, {"CB", "LB"}},
            {"CB", D, {0.5, 0.2}, {"CB"}},
            {"CB", D, {0.74, 0.24}, {"CB", "RB"}},
            {"LM", M, {0.12, 0.54}, {"LM", "LWB"}},
            {"CM", M, {0.38, 0.48}, {"CM", "CDM"}},
            {"CM", M, {0.62, 0.48}, {"CM", "CDM"}},
            {"RM", M, {0.88, 0.54}, {"RM", "RWB"}},
            {"CAM", A, {0.34, 0.7}, {"CAM", "LW", "CF"}},
            {"CAM", A, {0.66, 0.7}, {"CAM", "RW", "CF"}},
            {"ST", A, {0.5, 0.88}, {"ST", "CF"}},
        }),
        formation("5-3-2", "Five at the back, two strikers", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LWB", D, {0.1, 0.34}, {"LWB", "LB"}},
            {"CB", D, {0.3, 0.22}, {"CB"}},
            {"CB", D, {0.5, 0.2}, {"CB"}},
            {"CB", D, {0.7, 0.22}, {"CB"}},
            {"RWB", D, {0.9, 0.34}, {"RWB", "RB"}},
            {"CM", M, {0.28, 0.54}, {"CM", "LM"}},
            {"CM", M, {0.5, 0.5}, {"CDM", "CM"}},
            {"CM", M, {0.72, 0.54}, {"CM", "RM"}},
            {"ST", A, {0.36, 0.86}, {"ST", "CF"}},
            {"ST", A, {0.64, 0.86}, {"ST", "CF"}},
        }),
        formation("5-4-1", "Deep block with a lone striker", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LWB", D, {0.1, 0.34}, {"LWB", "LB"}},
            {"CB", D, {0.3, 0.22}, {"CB"}},
            {"CB", D, {0.5, 0.2}, {"CB"}},
            {"CB", D, {0.7, 0.22}, {"CB"}},
            {"RWB", D, {0.9, 0.34}, {"RWB", "RB"}},
            {"LM", M, {0.14, 0.58}, {"LM", "LW"}},
            {"CM", M, {0.38, 0.52}, {"CM", "CDM"}},
            {"CM", M, {0.62, 0.52}, {"CM", "CAM"}},
            {"RM", M, {0.86, 0.58}, {"RM", "RW"}},
            {"ST", A, {0.5, 0.88}, {"ST", "CF"}},
        }),
        formation("5-2-1-2", "Five at the back, a 10 and two strikers", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"LWB", D, {0.1, 0.34}, {"LWB", "LB"}},
            {"CB", D, {0.3, 0.22}, {"CB"}},
            {"CB", D, {0.5, 0.2}, {"CB"}},
            {"CB", D, {0.7, 0.22}, {"CB"}},
            {"RWB", D, {0.9, 0.34}, {"RWB", "RB"}},
            {"CM", M, {0.34, 0.5}, {"CM", "CDM"}},
            {"CM", M, {0.66, 0.5}, {"CM", "CDM"}},
            {"CAM", M, {0.5, 0.66}, {"CAM", "AM"}},
            {"ST", A, {0.34, 0.86}, {"ST", "CF"}},
            {"ST", A, {0.66, 0.86}, {"ST", "CF"}},
        }),
    };
}

// Five slots each, the goalkeeper plus the outfield four counted by the id, so "3-1" is 3+1 and
// the keeper. Labels are mostly words here, and the code lists alone tie a slot to positions.
// "DEF" and "WNG" are not catalog codes but aliases listed in futsal(). "UNI" is in the catalog
// but is named by no slot. The descriptions may hold characters beyond ASCII, as the dashes show;
// ids, labels and codes have to stay ASCII.
std::vector<TeamFormation> futsalFormations() {
    return {
        formation("1-2-1", "Diamond — one fixo, two wingers, one pivot", {
            {"GK", G, {0.5, 0.1}, {"GK"}},
            {"Fixo", D, {0.5, 0.32}, {"FIX", "DEF"}},
            {"Left wing", M, {0.22, 0.52}, {"LW", "WNG"}},
            {"Right wing", M, {0.78, 0.52}, {"RW", "WNG"}},
            {"Pivot", A, {0.5, 0.78}, {"PIV"}},
        }),
        formation("2-2", "Square — two defenders, two attackers", {
            {"GK", G, {0.5, 0.1}, {"GK"}},
            {"Left back", D, {0.28, 0.34}, {"FIX", "DEF"}},
            {"Right back", D, {0.72, 0.34}, {"FIX", "DEF"}},
            {"Left pivot", A, {0.28, 0.72}, {"PIV"}},
            {"Right pivot", A, {0.72, 0.72}, {"PIV"}},
        }),
        formation("3-1", "Three behind, one pivot", {
            {"GK", G, {0.5, 0.1}, {"GK"}},
            {"Left", D, {0.2, 0.38}, {"LW", "WNG"}},
            {"Fixo", D, {0.5, 0.32}, {"FIX", "DEF"}},
            {"Right", D, {0.8, 0.38}, {"RW", "WNG"}},
            {"Pivot", A, {0.5, 0.76}, {"PIV"}},
        }),
        formation("4-0", "Four-across rotation, no fixed pivot", {
            {"GK", G, {0.5, 0.1}, {"GK"}},
            {"Left", M, {0.18, 0.48}, {"LW", "WNG"}},
            {"Left centre", M, {0.4, 0.4}, {"FIX", "DEF"}},
            {"Right centre", M, {0.6, 0.4}, {"FIX", "DEF"}},
            {"Right", M, {0.82, 0.48}, {"RW", "WNG"}},
        }),
    };
}

// Seven slots each, the goalkeeper and six others. Every slot names a single code, and a code may
// serve two slots: both centres of 6-0 ask for "CB" and both pivots of 4-2 for "PV". The id does
// not describe the line column: 5-1 has three midfield and three attack slots. "LB", "CB" and "RB"
// are backcourt codes here and mean something else in football, so a code is only meaningful
// together with its sport.
std::vector<TeamFormation> handballFormations() {
    return {
        formation("5-1", "Five backcourt, one circle runner", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"Left wing", A, {0.12, 0.62}, {"LW"}},
            {"Left back", M, {0.28, 0.42}, {"LB"}},
            {"Centre back", M, {0.5, 0.36}, {"CB"}},
            {"Right back", M, {0.72, 0.42}, {"RB"}},
            {"Right wing", A, {0.88, 0.62}, {"RW"}},
            {"Pivot", A, {0.5, 0.78}, {"PV"}},
        }),
        formation("6-0", "Six across the 9 m line", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"Left wing", D, {0.12, 0.38}, {"LW"}},
            {"Left back", D, {0.3, 0.32}, {"LB"}},
            {"Left centre", D, {0.42, 0.3}, {"CB"}},
            {"Right centre", D, {0.58, 0.3}, {"CB"}},
            {"Right back", D, {0.7, 0.32}, {"RB"}},
            {"Right wing", D, {0.88, 0.38}, {"RW"}},
        }),
        formation("4-2", "Four backcourt, two circle runners", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"Left wing", M, {0.16, 0.48}, {"LW"}},
            {"Left back", M, {0.36, 0.38}, {"LB"}},
            {"Right back", M, {0.64, 0.38}, {"RB"}},
            {"Right wing", M, {0.84, 0.48}, {"RW"}},
            {"Left pivot", A, {0.38, 0.76}, {"PV"}},
            {"Right pivot", A, {0.62, 0.76}, {"PV"}},
        }),
        formation("3-3", "Three back, three high", {
            {"GK", G, {0.5, 0.08}, {"GK"}},
            {"Left back", D, {0.24, 0.34}, {"LB"}},
            {"Centre back", D, {0.5, 0.3}, {"CB"}},
            {"Right back", D, {0.76, 0.34}, {"RB"}},
            {"Left wing", A, {0.18, 0.7}, {"LW"}},
            {"Pivot", A, {0.5, 0.78}, {"PV"}},
            {"Right wing", A, {0.82, 0.7}, {"RW"}},
        }),
    };
}

// There is no goalkeeper, so the id counts the whole side: 1+2+2 is 5. Because the codes run best
// first, order matters where two slots share the same pair: in 2-3 the left guard prefers "PG" and
// the right guard "SG", whereas in 1-2-2 both wings prefer "SG" and both posts "PF".
std::vector<TeamFormation> basketballFormations() {
    return {
        formation("1-2-2", "Point above two wings and two posts", {
            {"Point guard", M, {0.5, 0.28}, {"PG"}},
            {"Left wing", M, {0.22, 0.48}, {"SG", "SF"}},
            {"Right wing", M, {0.78, 0.48}, {"SG", "SF"}},
            {"Left post", A, {0.32, 0.74}, {"PF", "C"}},
            {"Right post", A, {0.68, 0.74}, {"PF", "C"}},
        }),
        formation("2-3", "Two high, three across the key", {
            {"Left guard", D, {0.34, 0.3}, {"PG", "SG"}},
            {"Right guard", D, {0.66, 0.3}, {"SG", "PG"}},
            {"Left wing", A, {0.18, 0.68}, {"SF"}},
            {"Centre", A, {0.5, 0.76}, {"C"}},
            {"Right wing", A, {0.82, 0.68}, {"PF", "SF"}},
        }),
        formation("3-2", "Three across the perimeter, two posts", {
            {"Left wing", M, {0.18, 0.42}, {"SF"}},
            {"Point guard", M, {0.5, 0.28}, {"PG"}},
            {"Right wing", M, {0.82, 0.42}, {"SG"}},
            {"Left post", A, {0.36, 0.74}, {"PF"}},
            {"Right post", A, {0.64, 0.74}, {"C"}},
        }),
        formation("1-3-1", "Point, three across, one high post", {
            {"Point guard", D, {0.5, 0.24}, {"PG"}},
            {"Left wing", M, {0.18, 0.52}, {"SF"}},
            {"High post", M, {0.5, 0.5}, {"PF", "C"}},
            {"Right wing", M, {0.82, 0.52}, {"SG"}},
            {"Low post", A, {0.5, 0.78}, {"C"}},
        }),
    };
}

// Fifteen slots each with no goalkeeper, so 8+7 and 3+4+1+7 both give the full side. In the
// second, the 4 is the two locks and the two flankers, and the 7 runs from scrum-half to fullback.
// Rows follow the shirt numbers up to 10, then come the centres (12, 13), the wings (11, 14) and
// the fullback. The fullback is listed last but stands deepest, at y 0.12 or 0.1, which is why its
// line is defence. Both locks carry the same label, so only the codes "L4" and "L5" tell them
// apart.
std::vector<TeamFormation> rugbyFormations() {
    return {
        formation("8-7", "Pack and backline, full-back deep", {
            {"Loosehead prop", D, {0.38, 0.22}, {"LH", "PR"}},
            {"Hooker", D, {0.5, 0.2}, {"HO", "HK"}},
            {"Tighthead prop", D, {0.62, 0.22}, {"TH", "PR"}},
            {"Lock", D, {0.44, 0.3}, {"L4", "LK"}},
            {"Lock", D, {0.56, 0.3}, {"L5", "LK"}},
            {"Blindside flanker", M, {0.32, 0.36}, {"BL", "LF", "FL"}},
            {"Openside flanker", M, {0.68, 0.36}, {"OP", "RF", "FL"}},
            {"Number eight", M, {0.5, 0.4}, {"N8"}},
            {"Scrum-half", M, {0.46, 0.48}, {"SH"}},
            {"Fly-half", M, {0.54, 0.56}, {"FH"}},
            {"Inside centre", A, {0.42, 0.66}, {"IC", "CE"}},
            {"Outside centre", A, {0.58, 0.7}, {"OC", "CE"}},
            {"Left wing", A, {0.14, 0.78}, {"WL", "WI"}},
            {"Right wing", A, {0.86, 0.78}, {"WR", "WI"}},
            {"Fullback", D, {0.5, 0.12}, {"FB"}},
        }),
        formation("3-4-1-7", "Front row, second row and flanks, 8, backs", {
            {"Loosehead prop", D, {0.36, 0.24}, {"LH", "PR"}},
            {"Hooker", D, {0.5, 0.22}, {"HO", "HK"}},
            {"Tighthead prop", D, {0.64, 0.24}, {"TH", "PR"}},
            {"Lock", D, {0.42, 0.32}, {"L4", "LK"}},
            {"Lock", D, {0.58, 0.32}, {"L5", "LK"}},
            {"Blindside flanker", M, {0.3, 0.34}, {"BL", "LF", "FL"}},
            {"Openside flanker", M, {0.7, 0.34}, {"OP", "RF", "FL"}},
            {"Number eight", M, {0.5, 0.42}, {"N8"}},
            {"Scrum-half", M, {0.44, 0.5}, {"SH"}},
            {"Fly-half", M, {0.56, 0.58}, {"FH"}},
            {"Inside centre", A, {0.4, 0.68}, {"IC", "CE"}},
            {"Outside centre", A, {0.6, 0.72}, {"OC", "CE"}},
            {"Left wing", A, {0.12, 0.8}, {"WL", "WI"}},
            {"Right wing", A, {0.88, 0.8}, {"WR", "WI"}},
            {"Fullback", D, {0.5, 0.1}, {"FB"}},
        }),
    };
}

// Football's catalog comes from `FootballPositions`; each position's group is its line's id.
CompositionSpec football() {
    CompositionSpec composition;
    composition.playersPerSide = 11;
    // The group is worked out from the code, not stored in the catalog: "CDM" gives midfield and
    // so "MF", while "ST" is in no line list, falls to attack and gets "FW". A position added to
    // the catalog therefore joins the forwards unless its code is also added to the lines in
    // FootballPositions. The order of the catalog becomes the order of the positions.
    for (const SportPosition& position : FootballPositions::catalog()) {
        composition.positions.push_back(
            {position, std::string(FootballPositions::lineGroupId(FootballPositions::lineFor(position.code)))});
    }
    // These pairs fix the order of the groups and their labels. The ids come from the same
    // lineGroupId call as the positions' groups above, so the two cannot drift apart.
    const std::array<std::pair<FootballLine, const char*>, 4> lines = {
        {{G, "Goalkeepers"}, {D, "Defenders"}, {M, "Midfielders"}, {A, "Forwards"}}};
    for (const auto& [line, label] : lines) {
        composition.groups.push_back({std::string(FootballPositions::lineGroupId(line)), label});
    }
    composition.formations = footballFormations();
    // This must equal the id of one of the formations assigned above. Nothing here checks it, so
    // renaming that formation means changing this string as well. The same holds for the other
    // four sports.
    composition.defaultFormationId = "4-3-3";
    // Names the goalkeeper's catalog code. Aliases are left unset for football, so slot codes such
    // as "LWB" or "DM", which the catalog lacks, have no catalog equivalent in this table.
    composition.specialistCode = "GK";
    return composition;
}

CompositionSpec futsal() {
    CompositionSpec composition;
    composition.playersPerSide = 5;
    // The inner braces hold the code and the label, and the string after them is the group id.
    // Both wingers share the group "W", which is not itself a position code, while the other
    // groups take the code of their only position.
    composition.positions = {
        {{"GK", "Goalkeeper"}, "GK"},   {{"FIX", "Defender / Fix"}, "FIX"},
        {{"LW", "Left winger"}, "W"},   {{"RW", "Right winger"}, "W"},
        {{"PIV", "Pivot"}, "PIV"},      {{"UNI", "Universal / All-rounder"}, "UNI"},
    };
    // Each group id used by a position above needs its entry here, since the two lists are linked
    // only by equal strings.
    composition.groups = {
        {"GK", "Goalkeepers"}, {"FIX", "Fixos"}, {"W", "Wingers"}, {"PIV", "Pivots"}, {"UNI", "Universals"},
    };
    composition.formations = futsalFormations();
    composition.defaultFormationId = "1-2-1";
    composition.specialistCode = "GK";
    // Keys are the accepted spellings and values the catalog codes. No value is itself a key, so
    // one lookup is enough: "FIXO" gives "FIX" and stops there. Keep it so when adding pairs. Keys
    // compare exactly and are upper case, so "fixo" is found only after upper-casing. Spellings
    // that name no side, such as "WNG" or "ALA", resolve to the left winger. A key entered twice
    // raises no error; only one of its pairs is kept. The transparent comparator std::less<>
    // allows a lookup by string_view without building a string.
    composition.aliases = Aliases{
        {"GR", "GK"},   {"GOL", "GK"},   {"GOLEIRO", "GK"}, {"GUARDA-REDES", "GK"},
        {"DEF", "FIX"}, {"DF", "FIX"},   {"CB", "FIX"},     {"FIXER", "FIX"},
        {"FIXO", "FIX"}, {"DEFENDER", "FIX"},
        {"WNG", "LW"},  {"ALA", "LW"},   {"WINGER", "LW"},  {"WING", "LW"},
        {"P", "PIV"},   {"ST", "PIV"},   {"PIVOT", "PIV"},
        {"UNIVERSAL", "UNI"},
    };
    return composition;
}

CompositionSpec handball() {
    CompositionSpec composition;
    composition.playersPerSide = 7;
    // The three backs share "B" and the two wings share "W", so seven positions fall into four
    // groups. The group order below differs from the order in which the groups first appear here,
    // as the backs come before the wings.
    composition.positions = {
        {{"GK", "Goalkeeper"}, "GK"},  {{"LW", "Left wing"}, "W"},   {{"LB", "Left back"}, "B"},
        {{"CB", "Centre back"}, "B"},  {{"RB", "Right back"}, "B"},  {{"RW", "Right wing"}, "W"},
        {{"PV", "Pivot / Line player"}, "PV"},
    };
    composition.groups = {{"GK", "Goalkeepers"}, {"B", "Backs"}, {"W", "Wings"}, {"PV", "Pivots"}};
    composition.formations = handballFormations();
    composition.defaultFormationId = "5-1";
    composition.specialistCode = "GK";
    // The direction is the reverse of futsal's, where "PIV" is the catalog code and "PIVOT" its
    // alias. A code must be resolved with the aliases of its own sport.
    composition.aliases = Aliases{{"PIV", "PV"}, {"PIVOT", "PV"}};
    return composition;
}

// The specialist code and the aliases keep their defaults: no position is set apart as the
// goalkeeper is in other sports, and no other spelling is mapped to the five codes. "C" is both a
// position code and a group id; the two live in separate lists and do not clash.
CompositionSpec basketball() {
    CompositionSpec composition;
    composition.playersPerSide = 5;
    composition.positions = {
        {{"PG", "Point guard"}, "G"},   {{"SG", "Shooting guard"}, "G"}, {{"SF", "Small forward"}, "F"},
        {{"PF", "Power forward"}, "F"}, {{"C", "Center"}, "C"},
    };
    composition.groups = {{"G", "Guards"}, {"F", "Forwards"}, {"C", "Centres"}};
    composition.formations = basketballFormations();
    composition.defaultFormationId = "1-2-2";
    return composition;
}

// The codes of the catalog are specific to a side or a shirt, so the aliases must pick one for
// each general code: "PR" becomes the loosehead "LH", "LK" becomes "L4" and "CE" becomes "IC". The
// formation slots list the specific code first and the general one after it.
CompositionSpec rugby() {
    CompositionSpec composition;
    composition.playersPerSide = 15;
    // The rows stand in shirt order, from "LH" with 1 to "FB" with 15, as in
    // rugbyShirtNumberTable. The two locks have the same label, so a position must be identified
    // by its code and never by its label.
    composition.positions = {
        {{"LH", "Loosehead prop"}, "FR"},    {{"HO", "Hooker"}, "FR"},
        {{"TH", "Tighthead prop"}, "FR"},    {{"L4", "Lock / Second row"}, "SR"},
        {{"L5", "Lock / Second row"}, "SR"}, {{"BL", "Blindside flanker"}, "BR"},
        {{"OP", "Openside flanker"}, "BR"},  {{"N8", "Number eight"}, "BR"},
        {{"SH", "Scrum-half"}, "HB"},        {{"FH", "Fly-half"}, "HB"},
        {{"WL", "Left wing"}, "BK"},         {{"IC", "Inside centre"}, "BK"},
        {{"OC", "Outside centre"}, "BK"},    {{"WR", "Right wing"}, "BK"},
        {{"FB", "Fullback"}, "BK"},
    };
    // The groups split the fifteen as 3, 2, 3, 2 and 5. Scrum-half and fly-half form their own
    // group here, although the formation ids count them among the seven backs.
    composition.groups = {
        {"FR", "Front row"}, {"SR", "Second row"}, {"BR", "Back row"}, {"HB", "Half-backs"}, {"BK", "Backs"},
    };
    composition.formations = rugbyFormations();
    composition.defaultFormationId = "8-7";
    // RugbyPositions::canonicalCode reads these same pairs.
    composition.aliases = Aliases{
        {"LK", "L4"}, {"LOCK", "L4"},    {"LO", "L4"},
        {"HK", "HO"}, {"HOOKER", "HO"},
        {"FL", "BL"}, {"FLANKER", "BL"}, {"LF", "BL"},
        {"RF", "OP"},
        {"CE", "IC"}, {"CENTRE", "IC"},  {"CENTER", "IC"},
        {"WI", "WL"}, {"WING", "WL"},
        {"PR", "LH"}, {"PROP", "LH"},
    };
    return composition;
}

}  // namespace

// The one store of the football positions: FootballPositions::catalog() returns this same vector,
// and football() copies it into the composition. As a function-local static it is built on the
// first call, so it is ready even when that call comes while the compositions are being built.
// "LWB", "RWB", "DM" and "AM" are left out, although formations and lineFor know them.
const std::vector<SportPosition>& footballCatalogTable() {
    static const std::vector<SportPosition> catalog = {
        {"GK", "Goalkeeper"},
        {"CB", "Centre-back"},
        {"LB", "Left-back"},
        {"RB", "Right-back"},
        {"CDM", "Defensive midfielder"},
        {"CM", "Central midfielder"},
        {"CAM", "Attacking midfielder"},
        {"LM", "Left midfielder"},
        {"RM", "Right midfielder"},
        {"LW", "Left winger"},
        {"RW", "Right winger"},
        {"ST", "Striker"},
        {"CF", "Centre forward"},
    };
    return catalog;
}

const CompositionSpec& compositionTable(int sport) {
    // The order must match kFootball to kRugby, because the sport is used directly as the index. A
    // missing entry would still compile and leave a default composition at the end. The first call
    // builds all five, and later calls return references to the same objects. None of the five
    // builders may call compositionTable, since re-entering the initialisation of a local static
    // is undefined; football() reaches its catalog through another function.
    static const std::array<CompositionSpec, kSportCount> compositions = {
        football(), futsal(), handball(), basketball(), rugby()};
    // at() throws std::out_of_range for a bad index. A negative one is caught too: -1 becomes a
    // huge value in the cast.
    return compositions.at(static_cast<std::size_t>(sport));
}

// "HK", "LF" and "RF" canonicalise to "HO", "BL" and "OP" first, so their rows are never reached.
const std::map<std::string, std::string, std::less<>>& rugbyShirtNumberTable() {
    // The numbers are kept as text, and the keys are catalog codes. A general code has to go
    // through the aliases first: "LK" is not listed, but "L4" gives "4".
    static const std::map<std::string, std::string, std::less<>> numbers = {
        {"LH", "1"}, {"HO", "2"}, {"HK", "2"}, {"TH", "3"},  {"L4", "4"},  {"L5", "5"},
        {"BL", "6"}, {"LF", "6"}, {"OP", "7"}, {"RF", "7"},  {"N8", "8"},  {"SH", "9"},
        {"FH", "10"}, {"WL", "11"}, {"IC", "12"}, {"OC", "13"}, {"WR", "14"}, {"FB", "15"},
    };
    return numbers;
}
// clang-format on

}  // namespace corvane::sports::internal
