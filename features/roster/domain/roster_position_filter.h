#pragma once

// The roster's position filter: nothing, one line (a football line or a sport's position group) or
// one position. An immutable value; choosing a line drops a chosen position and the other way round.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::roster {

class RosterPositionFilter {
public:
    /// The empty filter, which lets every player through.
    RosterPositionFilter() = default;
    /// The one shared empty filter.
    static const RosterPositionFilter& empty();

    /// A filter on the line or group id, trimmed and upper-cased.
    static RosterPositionFilter line(std::string_view lineId);
    /// A filter on the position code, trimmed and upper-cased.
    static RosterPositionFilter position(std::string_view positionCode);

    const std::optional<std::string>& lineId() const { return _lineId; }
    const std::optional<std::string>& positionCode() const { return _positionCode; }
    bool isEmpty() const { return !_lineId && !_positionCode; }

    /// The line is the one chosen and no position is.
    bool isLineSelected(std::string_view lineId) const;
    bool isPositionSelected(std::string_view positionCode) const;

    /// The empty filter when the line is selected, else a filter on it.
    RosterPositionFilter togglingLine(std::string_view lineId) const;
    /// The empty filter when the position is selected, else a filter on it.
    RosterPositionFilter togglingPosition(std::string_view positionCode) const;

    /// Whether a player with this position code passes in the sport. Football compares trimmed,
    /// upper-cased codes; the other sports their composition's canonical codes (aliases resolved).
    bool matches(std::string_view playerPositionCode, std::string_view sportId) const;

    /// The line or group of a code: every code has a football line (unknown ones are attack); in the
    /// other sports the group of the catalog position of its canonical code, or none.
    static std::optional<std::string> groupIdFor(std::string_view positionCode, std::string_view sportId);

    bool operator==(const RosterPositionFilter&) const = default;
    std::size_t hash() const;

private:
    std::optional<std::string> _lineId;
    std::optional<std::string> _positionCode;
};

}  // namespace corvane::roster

template <>
struct std::hash<corvane::roster::RosterPositionFilter> {
    std::size_t operator()(const corvane::roster::RosterPositionFilter& filter) const {
        return filter.hash();
    }
};
