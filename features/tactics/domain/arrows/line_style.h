#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/geometry/reals.h"
#include "features/tactics/domain/arrows/line_kind.h"

namespace corvane::tactics {

/// The fields `LineStyle::copyWith` replaces; an absent one is kept.
struct LineStyleChanges {
    std::optional<std::uint32_t> color{};
    std::optional<LineKind> kind{};
    std::optional<LineStroke> stroke{};
    std::optional<double> width{};
};

/// How an arrow looks: its kind, stroke, width and 32-bit ARGB colour.
struct LineStyle {
    LineKind kind = LineKind::run;
    LineStroke stroke = LineStroke::dash;
    double width = 3.0;
    std::uint32_t color = 0xFFF5F8FC;

    /// The style every newly drawn arrow starts from: a dashed run, width 3, colour 0xFFF5F8FC.
    static constexpr LineStyle base() { return {}; }

    /// The style of a stored row: the kind of the exact text (else a run) with its default stroke,
    /// the width snapped to 2 (≤ 2.5), 5 (≥ 4.5) or 3, the colour as stored.
    static LineStyle fromStored(std::string_view kindText, std::int64_t color, double width);

    /// This style with another kind and that kind's default stroke.
    constexpr LineStyle asKind(LineKind newKind) const { return {newKind, tactics::stroke(newKind), width, color}; }

    constexpr LineStyle copyWith(const LineStyleChanges& changes) const {
        return {changes.kind.value_or(kind), changes.stroke.value_or(stroke), changes.width.value_or(width),
                changes.color.value_or(color)};
    }

    friend constexpr bool operator==(const LineStyle&, const LineStyle&) = default;
};

}  // namespace corvane::tactics

template <>
struct std::hash<corvane::tactics::LineStyle> {
    std::size_t operator()(const corvane::tactics::LineStyle& style) const noexcept {
        using namespace corvane::geometry;
        std::size_t seed = std::hash<int>{}(static_cast<int>(style.kind));
        seed = combineHash(seed, std::hash<int>{}(static_cast<int>(style.stroke)));
        seed = combineHash(seed, hashReal(style.width));
        return combineHash(seed, std::hash<std::uint32_t>{}(style.color));
    }
};
