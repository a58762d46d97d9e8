/*
 * Decides whether a player's position passes the roster's filter, which holds a line, a position
 * or nothing. The factories store trimmed, upper-case keys, and the selection tests bring their
 * argument to the same form before comparing. Toggling returns a new filter and leaves the current
 * one unchanged. Football compares position codes directly, while other sports go through their
 * registered composition.
 */
#include "features/roster/domain/roster_position_filter.h"

#include "core/sports/football_positions.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"

namespace corvane::roster {

namespace {

constexpr std::string_view kFootball = "football";

std::string rosterKeyText(std::string_view text) {
    return text::upperAscii(text::trim(text));
}

}  // namespace

const RosterPositionFilter& RosterPositionFilter::empty() {
    static const RosterPositionFilter none;
    return none;
}

RosterPositionFilter RosterPositionFilter::line(std::string_view lineId) {
    RosterPositionFilter filter;
    filter._lineId = rosterKeyText(lineId);
    return filter;
}

RosterPositionFilter RosterPositionFilter::position(std::string_view positionCode) {
    RosterPositionFilter filter;
    filter._positionCode = rosterKeyText(positionCode);
    return filter;
}

// A set position takes precedence over a line here, as it does in `matches`.
bool RosterPositionFilter::isLineSelected(std::string_view lineId) const {
    return _lineId && !_positionCode && *_lineId == rosterKeyText(lineId);
}

bool RosterPositionFilter::isPositionSelected(std::string_view positionCode) const {
    return _positionCode && *_positionCode == rosterKeyText(positionCode);
}

// Toggling replaces the whole filter: choosing a line drops a selected position, and choosing the
// selected line again clears everything.
RosterPositionFilter RosterPositionFilter::togglingLine(std::string_view lineId) const {
    return isLineSelected(lineId) ? empty() : line(lineId);
}

RosterPositionFilter RosterPositionFilter::togglingPosition(std::string_view positionCode) const {
    return isPositionSelected(positionCode) ? empty() : position(positionCode);
}

bool RosterPositionFilter::matches(std::string_view playerPositionCode, std::string_view sportId) const {
    if (_positionCode) {
        if (sportId == kFootball) {
            return rosterKeyText(playerPositionCode) == *_positionCode;
        }
        // Both codes are made canonical, so two spellings the sport maps to one code match. The
        // sport is looked up only once a filter is set; an empty filter passes everyone without
        // it.
        const sports::CompositionSpec& composition = sports::SportRegistry::require(sportId).composition();
        return composition.canonicalCode(playerPositionCode) == composition.canonicalCode(*_positionCode);
    }
    if (_lineId) {
        return groupIdFor(playerPositionCode, sportId) == *_lineId;
    }
    return true;
}

std::optional<std::string> RosterPositionFilter::groupIdFor(std::string_view positionCode,
                                                            std::string_view sportId) {
    if (sportId == kFootball) {
        return std::string(
            sports::FootballPositions::lineGroupId(sports::FootballPositions::lineFor(positionCode)));
    }
    return sports::SportRegistry::require(sportId).composition().groupIdFor(positionCode);
}

std::size_t RosterPositionFilter::hash() const {
    // Which field is set is part of the value: a line "GK" and a position "GK" differ.
    const std::hash<std::string> text;
    // The added 1 and 2 separate equal texts held in different fields, and an unset field
    // contributes 0. The shifts then mix the line's part into the position's.
    std::size_t seed = _lineId ? text(*_lineId) * 31 + 1 : 0;
    seed ^= (_positionCode ? text(*_positionCode) * 31 + 2 : 0) + 0x9e3779b97f4a7c15ULL + (seed << 6) +
            (seed >> 2);
    return seed;
}

}  // namespace corvane::roster
