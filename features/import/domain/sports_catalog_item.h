#pragma once

// One result of the sports-data service (a team or a player) and one upcoming fixture, as the
// import and the catalog picker work on them. Items are identified by `externalId` wherever lists
// are merged or selections kept.
#include <cstdint>
#include <optional>
#include <string>

#include "core/time/timestamp.h"

namespace corvane::import {

enum class SportsCatalogLevel { team, player };

struct SportsCatalogItem {
    std::string sportId;
    SportsCatalogLevel level = SportsCatalogLevel::team;
    /// The service's team or player id in decimal text.
    std::string externalId;
    /// Never blank.
    std::string name;
    /// A team's country; a player's team and league (or nationality) joined.
    std::optional<std::string> subtitle{};
    /// The crest of the team (of the player's team for a player).
    std::optional<std::string> logoUrl{};
    std::optional<std::string> photoUrl{};
    std::optional<std::string> positionCode{};
    std::optional<std::int64_t> shirtNumber{};
    /// Centimetres, 50 to 300.
    std::optional<std::int64_t> heightCm{};
    /// Kilograms, 10 to 400.
    std::optional<std::int64_t> weightKg{};
    /// Midnight UTC of the birth date.
    std::optional<Timestamp> dateOfBirth{};
    /// The season year of the statistics read.
    std::optional<std::int64_t> season{};
    /// A team's code, upper-cased.
    std::optional<std::string> shortCode{};
    std::optional<std::string> venue{};

    bool operator==(const SportsCatalogItem&) const = default;
};

struct SportsFixtureItem {
    /// Always "football".
    std::string sportId = "football";
    std::string externalId;
    /// Team items with only the id, name, crest and code filled.
    SportsCatalogItem home;
    SportsCatalogItem away;
    std::optional<Timestamp> kickoffAt{};
    std::optional<std::string> venue{};
    /// The league's name.
    std::optional<std::string> competition{};

    bool operator==(const SportsFixtureItem&) const = default;
};

}  // namespace corvane::import
