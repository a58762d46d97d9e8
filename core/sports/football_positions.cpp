/*
 * Answers questions about football position codes: the label, the line and the group id of that
 * line. Labels come from the shared catalog table by exact match, while lines come from a separate
 * list that also knows codes outside the catalog. The football composition chains lineFor and
 * lineGroupId to group its positions, so a change to the line lists also moves positions between
 * groups.
 */
#include "core/sports/football_positions.h"

#include <array>

#include "core/sports/internal/code_text.h"
#include "core/sports/internal/sport_tables.h"

namespace corvane::sports {

namespace {

struct LineCodes {
    FootballLine line;
    std::array<std::string_view, 7> codes;
};

// Codes of no catalog ("LWB", "DM", …) still have their line; every other code is attack.
constexpr std::array<LineCodes, 3> kLines = {{
    {FootballLine::goalkeeper, {"GK"}},
    {FootballLine::defence, {"CB", "LB", "RB", "LWB", "RWB"}},
    {FootballLine::midfield, {"CDM", "CM", "CAM", "LM", "RM", "DM", "AM"}},
}};

}  // namespace

const std::vector<SportPosition>& FootballPositions::catalog() {
    return internal::footballCatalogTable();
}

std::string FootballPositions::labelFor(std::string_view code) {
    for (const SportPosition& position : catalog()) {
        if (position.code == code) {
            return position.label;
        }
    }
    return std::string(code);
}

FootballLine FootballPositions::lineFor(std::string_view code) {
    const std::string upper = internal::upperAscii(code);
    // The arrays in kLines have room for seven codes and the shorter lists are padded with empty
    // views. Without this test an empty code would match the padding after "GK" and come out as
    // goalkeeper.
    if (upper.empty()) {
        return FootballLine::attack;
    }
    for (const LineCodes& entry : kLines) {
        for (const std::string_view listed : entry.codes) {
            if (listed == upper) {
                return entry.line;
            }
        }
    }
    return FootballLine::attack;
}

std::string_view FootballPositions::lineGroupId(FootballLine line) {
    constexpr std::array<std::string_view, 4> ids = {"GK", "DF", "MF", "FW"};
    // Indexed by the enumeration value without a check, so the ids must stay in the order of
    // FootballLine.
    return ids[static_cast<std::size_t>(line)];
}

}  // namespace corvane::sports
