#pragma once

#include <numbers>
#include <string>

namespace corvane::sports {

enum class BallShape { sphere, prolateSpheroid };

struct BallSpec {
    BallShape shape = BallShape::sphere;
    /// Circumference range, metres.
    double circumferenceMinM = 0.0;
    double circumferenceMaxM = 0.0;
    /// Drawn size ratio; copied into the ball's field object.
    double scale = 0.0;
    /// Asset path of the ball picture.
    std::string iconAsset;
    /// Mass range, grams.
    double massMinG = 0.0;
    double massMaxG = 0.0;

    /// The radius that the simulation and the net motion use: the mean circumference over a full
    /// turn, metres (football 0.1098…, basketball 0.1209…).
    double radiusM() const { return (circumferenceMinM + circumferenceMaxM) / 2 / (2 * std::numbers::pi); }
};

}  // namespace corvane::sports
