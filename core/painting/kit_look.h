#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace corvane::teams {

/// A colour as 0xAARRGGBB.
using KitArgb = std::uint32_t;

/// The shirt patterns, in the order the kit editor offers them.
enum class KitStyle { plain, stripes, hoops, halves, sash };

/// The stored name ("plain", "stripes", "hoops", "halves", "sash").
std::string_view nameOf(KitStyle style);
/// The style of a stored name, compared exactly; plain for anything else.
KitStyle kitStyleFromStored(std::optional<std::string_view> text);

/// Relative luminance of a colour (sRGB channels linearised, Rec. 709 weights), 0 to 1; alpha is
/// not taken into account.
double kitLuminance(KitArgb color);

struct KitLookChanges;

/// The look of one kit. The two number colours store 0 for "chosen automatically".
struct KitLook {
    KitStyle style = KitStyle::plain;
    KitArgb primary = 0xFFFFFFFF;
    /// The pattern's colour: stripes, hoops, the second half, the sash.
    KitArgb secondary = 0xFFF5F5F5;
    /// The number printed on the shirt; 0 = black or white by the shirt's luminance.
    KitArgb onShirtNumberArgb = 0;
    /// The number drawn beside a marker; 0 = near white.
    KitArgb outsideNumberArgb = 0;

    /// A plain kit in one colour with automatic numbers.
    static KitLook plainOf(KitArgb primary) { return KitLook{.primary = primary}; }


    /// The stored number colour, else near black on a light shirt (luminance above 0.55) and near
    /// white on a dark one. The shirt's reference colour is the primary for plain, the primary mixed
    /// halfway to the secondary for halves and 35 % of the way for stripes, hoops and sash.
    KitArgb numberColor() const;
    /// The stored outside number colour, else 0xFFF8F8F8.
    KitArgb outsideNumberColor() const;
    /// The pattern's colour: the primary for a plain kit, else the secondary.
    KitArgb pattern() const { return style == KitStyle::plain ? primary : secondary; }

    /// A copy with the given values; 0 for a number colour makes it automatic.
    KitLook copyWith(const KitLookChanges& changes) const;

    friend constexpr bool operator==(const KitLook&, const KitLook&) = default;
};

/// The values `KitLook::copyWith` replaces; the ones left empty are kept.
struct KitLookChanges {
    std::optional<KitStyle> style{};
    std::optional<KitArgb> primary{};
    std::optional<KitArgb> secondary{};
    std::optional<KitArgb> onShirtNumberArgb{};
    std::optional<KitArgb> outsideNumberArgb{};
};

/// Each channel t of the way from `from` to `to`, rounded; t clamped to 0..1.
KitArgb mixKitColors(KitArgb from, KitArgb to, double t);

}  // namespace corvane::teams

template <>
struct std::hash<corvane::teams::KitLook> {
    std::size_t operator()(const corvane::teams::KitLook& look) const noexcept {
        std::size_t seed = static_cast<std::size_t>(look.style);
        for (const std::uint32_t value :
             {look.primary, look.secondary, look.onShirtNumberArgb, look.outsideNumberArgb}) {
            seed ^= std::hash<std::uint32_t>{}(value) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
        }
        return seed;
    }
};
