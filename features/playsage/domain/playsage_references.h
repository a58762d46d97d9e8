#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace corvane::playsage {

/// The short player references the coach and its panel name players by: "P1", "P2" for the own
/// side, "A1", "A2" for the opposition. Entries are never removed, so a number is never given twice:
/// the reference a placement gives up when it changes sides stays under "retired:" and its text.
class PlaysageReferences {
public:
    std::map<std::string, std::string> playerReferences;

    /// The references of exactly these (placement id, side) pairs; a placement without a valid
    /// reference of its side gets the next number above the highest in use.
    std::map<std::string, std::string> sync(std::vector<std::pair<std::string, std::string>> placements);
};

}  // namespace corvane::playsage
