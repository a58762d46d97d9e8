#pragma once

#include <cmath>

namespace corvane::tactics {

/// The step in whole ms of a rate: round(1000 / hz), halves away from zero.
inline int stepMsOf(int hz) {
    return static_cast<int>(std::round(1000.0 / hz));
}

/// The three rates of the simulation.
namespace SimulationClock {

/// Rate at which a movement is sampled, Hz.
inline constexpr int locomotionHz = 60;
/// Rate at which a ball flight is sampled, Hz.
inline constexpr int ballHz = 120;
/// Rate of the baked timeline, Hz.
inline constexpr int sampleHz = 30;

/// The output sample step: 33 ms.
inline int bakeStepMs() {
    return stepMsOf(sampleHz);
}
/// 17 ms.
inline int locomotionStepMs() {
    return stepMsOf(locomotionHz);
}
/// 8 ms.
inline int ballStepMs() {
    return stepMsOf(ballHz);
}

}  // namespace SimulationClock

/// x modulo m taken in 0..m (m > 0); `std::fmod` keeps the sign of x.
inline double positiveModulo(double x, double m) {
    const double r = std::fmod(x, m);
    return r < 0.0 ? r + m : r;
}

}  // namespace corvane::tactics
