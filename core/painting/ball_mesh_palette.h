#pragma once

#include <bitset>
#include <initializer_list>
#include <string_view>

#include "core/painting/argb.h"
#include "core/painting/projected_football_ball.h"

namespace corvane::tactics {

/// The colours of a panel ball.
struct BallMeshPalette {
    Argb pentagonColor = 0;
    Argb hexagonColor = 0;
    Argb accentColor = 0;
    Argb seamColor = 0;
    Argb outlineColor = 0;
    Argb shadowColor = 0;
    Argb highlightColor = 0;
    Argb baseColor = 0;
    /// Hexagons painted in the accent colour, by panel index.
    std::bitset<32> accentPanels;
    /// The share of the base colour that even an unlit panel keeps, 0..1.
    double ambient = 0.0;

    /// The classic black and white ball (also the futsal ball's).
    static BallMeshPalette football();
    /// Orange pentagons, blue accents.
    static BallMeshPalette handball();
    /// The handball's palette for the ball drawn with the handball's icon, else the football's.
    static BallMeshPalette forIconAsset(std::string_view iconAsset);

    /// The panel's colour: from the shadow colour towards its base colour (pentagon, accent or
    /// hexagon) at ambient + (1 − ambient) × shade.
    Argb fillFor(const ProjectedBallFace& face) const;
};

}  // namespace corvane::tactics
