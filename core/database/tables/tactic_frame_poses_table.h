#pragma once

// tactic_frame_poses: where a placement stands on a frame, deleted with the frame or the placement.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_TACTIC_FRAME_POSES_COLUMNS(C)                    \
    C(id, Text, Required)                                           \
    C(frameId, Text, Required, References("tactic_frames"))         \
    C(placementId, Text, Required, References("tactic_placements")) \
    C(canonicalX, Real, Required)                                   \
    C(canonicalY, Real, Required)                                   \
    C(rotationDegrees, Real, Default(0.0))                          \
    C(createdAt, DateTime, Required)                                \
    C(updatedAt, DateTime, Required)

CORVANE_DB_TABLE(TacticFramePoses, TacticFramePose,
                 "tactic_frame_poses", CORVANE_DB_TACTIC_FRAME_POSES_COLUMNS, ("id"))

}  // namespace corvane::db
