#pragma once

#include <functional>
#include <vector>

#include "core/geometry/point2.h"
#include "core/geometry/vec3.h"
#include "core/sports/sport_profile.h"
#include "features/tactics/domain/simulation/bake_result.h"
#include "features/tactics/domain/simulation/phase_schedule.h"
#include "features/tactics/domain/simulation/tactic_document.h"

namespace corvane::tactics {

/// A document paired with its sport profile, ready to bake.
struct CompiledPlan {
    TacticDocument document;
    /// One of the registry's constant profiles.
    const sports::SportProfile* profile = nullptr;
};

namespace TacticCompiler {

/// Pairs the document with the profile; checks and changes nothing.
CompiledPlan compile(TacticDocument document, const sports::SportProfile& profile);

}  // namespace TacticCompiler

/// Turns a tactic document into a baked timeline sampled every 33 ms, with its diagnostics. One bake
/// is one synchronous call that keeps no state: the same plan always gives the same result, on any
/// thread.
namespace SimulationEngine {

BakeResult bake(const CompiledPlan& plan);

/// The last sample of `bake(plan)`, the one at its duration, made without keeping the samples
/// before it: for a caller that needs only where the plan ends.
BakedSample bakeLast(const CompiledPlan& plan);

/// The frame length to propose for a phase that needs `requiredMs`: whole 100 ms, at least 200.
int suggestedStretchMs(int requiredMs);

// The steps of a phase's preparation, visible to the tests.
namespace detail {

/// The phase's ball actions by step (0 counting as 1), equal steps in document order.
std::vector<const BallActionIntent*> orderedActions(const Phase& phase);
/// The height the ball arrives at: a basketball shot at the ring unless given, a pass to a
/// receiver at the sport's carry height unless given.
double endHeight(const BallActionIntent& action, const sports::SportProfile& profile);
/// The signed sideways bend of a curling ball, metres, away from the goal nearest mid-flight.
double swerveFor(const BallActionIntent& action, geometry::Point2 origin, geometry::Point2 target,
                 const std::vector<geometry::Vec3>& goalCentres, double widthM, double lengthM);
/// The natural flight time, seconds: the longer of the hang time and the travelled arc at `speed`.
double flightSeconds(const BallActionIntent& action, double startHeightM, double speedMps, double swerveM,
                     double widthM, double lengthM);
/// The schedule with the slowest flights (between natural and fastest) that fit the authored length.
PhaseSchedule fitFlights(const std::function<PhaseSchedule(const std::vector<int>&)>& scheduleWith,
                         const std::vector<int>& fastestMs, const std::vector<int>& naturalMs,
                         int authoredMs);

}  // namespace detail

}  // namespace SimulationEngine

}  // namespace corvane::tactics
