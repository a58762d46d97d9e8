/*
 * Finds a placement's pose by linear scan, so the first entry wins if an id occurs twice.
 */
#include "features/tactics/domain/motion/pose_map.h"

#include <utility>

namespace corvane::tactics {

const BoardPose* findPose(const PoseMap& poses, std::string_view placementId) {
    for (const auto& pose : poses) {
        if (pose.placementId == placementId) {
            return &pose;
        }
    }
    return nullptr;
}

BoardPose* findPose(PoseMap& poses, std::string_view placementId) {
    // Without as_const this overload would call itself; the cast is valid because the map came in
    // mutable.
    return const_cast<BoardPose*>(findPose(std::as_const(poses), placementId));
}

}  // namespace corvane::tactics
