#pragma once

#include <array>
#include <string_view>

#include "core/sports/sport_profile.h"

namespace corvane::sports {

/// The built-in profiles: constant tables, one set per sport.
class BuiltInSportProfile : public SportProfile {
public:
    const std::string& id() const override;
    const std::string& name() const override;
    const PitchSpec& pitch() const override;
    const CompositionSpec& composition() const override;
    const BallSpec& ball() const override;
    const ObjectCatalog& objects() const override;
    const TacticTaxonomy& taxonomy() const override;
    const KitSpec& kit() const override;

protected:
    /// The sport's place in registry order.
    explicit BuiltInSportProfile(int sportIndex) : _index(sportIndex) {}

private:
    int _index;
};

class FootballProfile final : public BuiltInSportProfile {
public:
    FootballProfile() : BuiltInSportProfile(0) {}
};

class FutsalProfile final : public BuiltInSportProfile {
public:
    FutsalProfile() : BuiltInSportProfile(1) {}
};

class HandballProfile final : public BuiltInSportProfile {
public:
    HandballProfile() : BuiltInSportProfile(2) {}
};

class BasketballProfile final : public BuiltInSportProfile {
public:
    BasketballProfile() : BuiltInSportProfile(3) {}
};

class RugbyProfile final : public BuiltInSportProfile {
public:
    RugbyProfile() : BuiltInSportProfile(4) {}
};

/// The five sports, in the fixed order football, futsal, handball, basketball, rugby. Ids are
/// trimmed and then compared exactly (case-sensitive).
namespace SportRegistry {

/// The profiles in registry order.
const std::array<const SportProfile*, 5>& profiles();

/// The profile with the trimmed id; nothing for an empty or unknown id.
const SportProfile* maybe(std::string_view sportId);

/// The profile with the trimmed id; football for an empty or unknown id. Never fails.
const SportProfile& require(std::string_view sportId);

/// Whether `maybe` finds a profile.
bool isImplemented(std::string_view sportId);

}  // namespace SportRegistry

}  // namespace corvane::sports
