#pragma once

#include <QByteArray>
#include <QRgb>
#include <cstddef>

namespace corvane::widgets {

/// Recolours the logo artwork: its near-white and its navy become the ink colour, every other
/// colour stays, so the logo reads in both themes.
struct LogoColorMapper {
    static constexpr QRgb kArtworkWhite = 0xFFFEFEFE;
    static constexpr QRgb kArtworkNavy = 0xFF091524;

    QRgb color = 0xFF000000;

    QRgb substitute(QRgb original) const {
        return original == kArtworkWhite || original == kArtworkNavy ? color : original;
    }
    /// The artwork with every "#rrggbb" colour passed through `substitute`.
    QByteArray apply(const QByteArray& svg) const;

    friend bool operator==(const LogoColorMapper& a, const LogoColorMapper& b) { return a.color == b.color; }
};

inline std::size_t qHash(const LogoColorMapper& mapper, std::size_t seed = 0) {
    return static_cast<std::size_t>(mapper.color) ^ seed;
}

}  // namespace corvane::widgets
