#pragma once

// Adding and deleting frames: a new frame starts where the players arrive when the frame before it
// is played, and the frame indexes stay 0, 1, 2, … without a gap or a repeat.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/tactics/domain/board_edits/board_work.h"

namespace corvane::tactics::edits {

/// A new frame of the new-frame duration with the given camera text; sets the draft mark.
db::TacticFrame insertFrame(BoardWork& work, const std::optional<std::string>& cameraText,
                            std::int64_t frameIndex);
/// Inserts a frame after `after` (the last frame when none) with the arrival poses of the frame it
/// follows; on a tactic without frames, frame 0 from the base board first. `cameraText` is used only
/// then. StateError when `after` is no longer on the board. Returns the frames by index.
std::vector<db::TacticFrame> addFrame(BoardWork& work, const std::optional<db::TacticFrame>& after,
                                      const std::optional<std::string>& cameraText, std::string_view sportId);
/// Frame 0's poses: the base board, the ball on the start of the still board's flight that carries it.
void snapshotPlacementsAsPoses(BoardWork& work, const std::string& frameId);
/// Every placement's pose on `receivingFrameId` where the arrows of `playing` leave it.
void insertArrivalPoses(BoardWork& work, const db::TacticFrame& playing, std::string_view sportId,
                        const std::string& receivingFrameId);
/// The frame with its arrows, poses and notes; the indexes after it close up.
void deleteFrame(BoardWork& work, const db::TacticFrame& frame);
/// Whether it wrote: the duration (at least the shortest frame) differs from the stored one.
bool updateFrameDuration(BoardWork& work, const db::TacticFrame& frame, std::int64_t durationMs);

}  // namespace corvane::tactics::edits
