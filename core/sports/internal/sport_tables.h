#pragma once

// The constant tables behind the built-in profiles, indexed by the sport's place in registry order
// (0 football, 1 futsal, 2 handball, 3 basketball, 4 rugby). Each table kind lives in one file.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sports/ball.h"
#include "core/sports/composition.h"
#include "core/sports/kit.h"
#include "core/sports/object_catalog.h"
#include "core/sports/pitch.h"
#include "core/sports/tactic_taxonomy.h"

namespace corvane::sports::internal {

inline constexpr int kFootball = 0;
inline constexpr int kFutsal = 1;
inline constexpr int kHandball = 2;
inline constexpr int kBasketball = 3;
inline constexpr int kRugby = 4;
inline constexpr int kSportCount = 5;

// pitch_tables.cpp
const PitchSpec& pitchTable(int sport);

// composition_tables.cpp
const CompositionSpec& compositionTable(int sport);
const std::vector<SportPosition>& footballCatalogTable();
const std::map<std::string, std::string, std::less<>>& rugbyShirtNumberTable();

// taxonomy_tables.cpp
const TacticTaxonomy& taxonomyTable(int sport);
std::optional<std::string_view> fixedCategoryBadge(std::string_view categoryId);

// equipment_tables.cpp
const BallSpec& ballTable(int sport);
const ObjectCatalog& objectTable(int sport);
const KitSpec& kitTable(int sport);

}  // namespace corvane::sports::internal
