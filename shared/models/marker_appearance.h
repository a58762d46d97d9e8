#pragma once

// How player markers look on a board, as the `marker_appearance` preference and the tactic column of
// that name store it. Reading the stored form never fails and never leaves the allowed ranges, so a
// damaged preference cannot keep a board from drawing.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/geometry/reals.h"
#include "core/json/json_fwd.h"

namespace corvane::models {

/// A painted shirt or a round portrait.
enum class PlayerDisplay { jersey, photo };

/// Where a jersey marker's number goes: on the shirt, or outlined below the captions.
enum class NumberPlacement { inside, outside };

/// The stored texts ("jersey", "photo", "inside", "outside").
std::string_view nameOf(PlayerDisplay display);
std::string_view nameOf(NumberPlacement placement);
/// `outside` for exactly "outside", else `inside`.
NumberPlacement numberPlacementFromStored(std::string_view text);

/// The fields `MarkerAppearance::copyWith` replaces; an absent one is kept.
struct MarkerAppearanceChanges {
    std::optional<PlayerDisplay> playerDisplay{};
    std::optional<double> numberScale{};
    std::optional<double> nameScale{};
    std::optional<double> jerseyScale{};
    std::optional<bool> showNames{};
    std::optional<bool> showHeights{};
    std::optional<bool> showDirectionIndicator{};
    std::optional<double> directionIndicatorScale{};
    std::optional<NumberPlacement> numberPlacement{};
};

struct MarkerAppearance {
    PlayerDisplay playerDisplay = PlayerDisplay::jersey;
    /// Shirt-number font size is 26 × this; 0.5 to 1.8.
    double numberScale = 1.0;
    /// Caption font size is 10 × this; 0.5 to 1.8.
    double nameScale = 1.0;
    /// Factor on the marker size; 0.3 to 1.8.
    double jerseyScale = 1.0;
    bool showNames = true;
    bool showHeights = false;
    bool showDirectionIndicator = true;
    /// Length of the facing chevron in metres; 0.3 to 1.5.
    double directionIndicatorScale = 1.0;
    NumberPlacement numberPlacement = NumberPlacement::inside;

    /// The default appearance for absent, empty, malformed or non-object text; otherwise each key
    /// read on its own, a wrong type or a non-finite number giving that key's default and a number
    /// out of range its nearest bound. Unknown keys are ignored.
    static MarkerAppearance decode(const std::optional<std::string>& text);
    /// Compact JSON, the nine keys in their fixed order, whole numbers written as "1.0".
    std::string encode() const;
    OrderedJson toJson() const;

    /// The scales of the result, given or kept, are clamped into their ranges.
    MarkerAppearance copyWith(const MarkerAppearanceChanges& changes = {}) const;

    /// Height of an outside shirt number in logical pixels.
    double numberHeight() const { return numberScale * 26 + 4; }
    /// Height of one caption: font size × line height 1.1, plus 1 px above and below.
    double nameTagHeight() const { return nameScale * 10 * 1.1 + 2; }
    /// The room captions need below a marker of `markerSize`, from its bottom edge.
    double captionReserve(bool hasNumber, bool showHeight, bool showName, double markerSize) const;

    friend bool operator==(const MarkerAppearance&, const MarkerAppearance&) = default;
};

}  // namespace corvane::models

template <>
struct std::hash<corvane::models::MarkerAppearance> {
    std::size_t operator()(const corvane::models::MarkerAppearance& a) const noexcept {
        using corvane::geometry::combineHash;
        using corvane::geometry::hashReal;
        std::size_t seed = std::hash<int>{}(static_cast<int>(a.playerDisplay));
        seed = combineHash(seed, hashReal(a.numberScale));
        seed = combineHash(seed, hashReal(a.nameScale));
        seed = combineHash(seed, hashReal(a.jerseyScale));
        seed = combineHash(seed, std::hash<bool>{}(a.showNames));
        seed = combineHash(seed, std::hash<bool>{}(a.showHeights));
        seed = combineHash(seed, std::hash<bool>{}(a.showDirectionIndicator));
        seed = combineHash(seed, hashReal(a.directionIndicatorScale));
        return combineHash(seed, std::hash<int>{}(static_cast<int>(a.numberPlacement)));
    }
};
