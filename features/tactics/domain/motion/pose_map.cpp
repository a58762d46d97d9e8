#include "features/tactics/domain/motion/pose_map.h"

namespace corvane::tactics {

const BoardPose* findPose(const PoseMap& poses, std::string_view placementId) {
    for (const auto& pose : poses) {
        if (pose.placementId == placementId) {
            return &pose;
        }
    }
    return nullptr;
}

}  // namespace corvane::tactics
