#pragma once

#include <string_view>
#include <vector>

#include "features/tactics/domain/board/board_pose.h"

namespace corvane::tactics {

/// A placement id with its pose, in placement order.
using PoseMap = std::vector<BoardPose>;

/// The pose of a placement in a pose map, or null.
const BoardPose* findPose(const PoseMap& poses, std::string_view placementId);
BoardPose* findPose(PoseMap& poses, std::string_view placementId);

}  // namespace corvane::tactics
