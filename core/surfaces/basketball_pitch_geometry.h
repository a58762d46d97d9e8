#pragma once

namespace corvane::surfaces {

/// The numbers of the basket stand of each end, metres. End 0 is the basket near y = 0; every other
/// end value is the far one (y = 28).
namespace BasketballPitchGeometry {

/// The court side of the backboard: 1.199 or 26.801.
constexpr double backboardY(int end) {
    return end == 0 ? 1.199 : 26.801;
}
/// The back side of the backboard, 0.1 m further from the court: 1.099 or 26.901.
constexpr double backboardBackY(int end) {
    return end == 0 ? 1.099 : 26.901;
}
inline constexpr double backboardTopMeters = 3.95;
/// Where the stanchion's arms meet the back of the backboard.
inline constexpr double stanchionAttachHeightMeters = 3.425;
/// The top of the uprights: the arms rise at 45 degrees to the backboard, so this is the attach
/// height less the arms' run, but at least one tube side (0.16). 1.876 at both ends.
double stanchionBendHeightMeters(int end);

}  // namespace BasketballPitchGeometry

}  // namespace corvane::surfaces
