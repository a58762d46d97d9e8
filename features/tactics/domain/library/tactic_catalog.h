#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/sports/tactic_taxonomy.h"

namespace corvane::tactics {

using sports::TacticCatalogOption;

/// The fixed classification lists of a tactic with their English labels.
namespace TacticCatalog {

const std::vector<TacticCatalogOption>& playTypes();
const std::vector<TacticCatalogOption>& phaseSides();
const std::vector<TacticCatalogOption>& styles();

/// The label of the first option with this id, else the id itself; nothing for nothing.
std::optional<std::string> labelFor(std::span<const TacticCatalogOption> options,
                                    std::optional<std::string_view> id);
/// "attack" or "defense"; anything else counts as attack.
std::string normalizeType(std::optional<std::string_view> value);
/// For football only, the legacy "press" and "transition" under their new names.
std::string normalizeFootballCategory(std::string_view category, std::string_view sportId);
std::string badgeLabel(std::string_view category, std::span<const TacticCatalogOption> options);

}  // namespace TacticCatalog

/// The colours of a theme that the play-type look draws on (ARGB).
struct PlayTypeColorScheme {
    bool isLight = true;
    std::uint32_t primary = 0;
    std::uint32_t secondary = 0;
    std::optional<std::uint32_t> tertiary{};
};

/// The two colours that mark a play type in lists, cards, tabs and rails (ARGB).
struct PlayTypeLook {
    std::uint32_t accent = 0;
    std::uint32_t highlight = 0;

    static PlayTypeLook of(const PlayTypeColorScheme& scheme, std::optional<std::string_view> playType);

    friend bool operator==(const PlayTypeLook&, const PlayTypeLook&) = default;
};

}  // namespace corvane::tactics
