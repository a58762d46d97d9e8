#pragma once

// tactic_frames: the frames (steps) of a tactic's animation, each owning its poses.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_TACTIC_FRAMES_COLUMNS(C)            \
    C(id, Text, Required)                              \
    C(tacticId, Text, Required, References("tactics")) \
    C(frameIndex, Integer, Required)                   \
    C(durationMs, Integer, Default(800))               \
    C(cameraConfig, Text, Nullable)                    \
    C(createdAt, DateTime, Required)                   \
    C(updatedAt, DateTime, Required)

CORVANE_DB_TABLE(TacticFrames, TacticFrame, "tactic_frames", CORVANE_DB_TACTIC_FRAMES_COLUMNS, ("id"))

}  // namespace corvane::db
