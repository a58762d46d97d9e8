#pragma once

// The solid goal equipment of a sport cut into small pieces, so that the board can sort each piece
// by its distance from the camera among the markers and paint far to near.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/geometry/pitch_camera.h"
#include "core/geometry/pitch_point.h"
#include "core/surfaces/basketball_net_motion.h"

namespace corvane::board {

struct PitchEquipmentPiece {
    /// Pitch metres.
    std::vector<geometry::PitchPoint> points;
    /// 0xAARRGGBB.
    std::uint32_t color = 0;
    /// A stroked polyline, else a filled polygon.
    bool isLine = false;
    /// Only the compound basketball backboard has faces, painted in their own depth order.
    std::vector<PitchEquipmentPiece> faces;
    /// The backboard's marking bands, painted over its front.
    std::vector<PitchEquipmentPiece> markings;
    /// Set on the compound backboard piece only.
    std::optional<int> backboardEnd;
    /// Set on a basketball net strand: the end whose net motion deforms it.
    std::optional<int> netEnd;
    /// Set on a basketball stanchion face, which stands behind that end's backboard.
    std::optional<int> behindBackboardEnd;

    /// The mean view depth of `points`, metres.
    double depth(const geometry::PitchCamera& camera) const;
};

using PitchEquipmentList = std::shared_ptr<const std::vector<PitchEquipmentPiece>>;

/// The sport's pieces, built once per sport id for the life of the process (unknown ids get
/// football's). With a running basketball net motion for an end, a new list in which that end's net
/// strands are deformed; the cached list itself never changes.
PitchEquipmentList pitchEquipment(std::string_view sportId,
                                  const std::map<int, surfaces::BasketballNetMotion>& netMotions = {});

/// The y of an end's backboard face, metres.
double basketballBackboardY(int end);

/// Whether the eye stands on the court side of an end's backboard (so its markings show and the
/// stanchion behind it is hidden).
bool eyeOnCourtSide(const geometry::PitchCamera& camera, int end);

/// A motion is running strictly between the ring crossing and 1400 ms after it.
bool netMotionRunning(const surfaces::BasketballNetMotion& motion);

}  // namespace corvane::board
