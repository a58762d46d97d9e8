/*
 * Adds, deletes and retimes the frames of a tactic while keeping their indexes in sequence. Adding
 * a frame first makes room in the index order, then writes the frame, then fills it with one pose
 * per placement, computed by running the arrows of the frame it follows. The frame row has to
 * exist before its poses, because insertPose refuses an unknown frame. Deleting goes the other
 * way: dependent rows first, then the frame, then the renumbering.
 */
#include "features/tactics/domain/board_edits/frame_edits.h"

#include <algorithm>

#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/board_edits/board_rows.h"
#include "features/tactics/domain/motion/pose_map.h"
#include "features/tactics/domain/steps/frame_arrival.h"

namespace corvane::tactics::edits {

namespace {

// The pose map always covers all placements, so a placement without a stored pose still has a
// starting point.
PoseMap basePosesOf(const std::vector<db::TacticPlacement>& placements) {
    PoseMap poses;
    for (const auto& placement : placements) {
        poses.push_back(BoardPose{placement.id, detail::standOf(placement), placement.rotationDegrees, 0.0});
    }
    return poses;
}

/// Each placement at its first pose on the frame, else at its base position, in placement order.
PoseMap framePosesOf(const BoardWork& work, const std::string& frameId) {
    PoseMap poses = basePosesOf(work.board().placements);
    for (auto& pose : poses) {
        if (const auto stored = work.poseOn(frameId, pose.placementId)) {
            pose.point = detail::standOf(*stored);
            pose.rotationDeg = stored->rotationDegrees;
        }
    }
    return poses;
}

/// One pose per placement on the frame: its pose in `poses`, else its base position.
void insertPosesOf(BoardWork& work, const PoseMap& poses, const std::string& frameId) {
    const auto placements = work.board().placements;
    for (const auto& placement : placements) {
        const BoardPose* pose = findPose(poses, placement.id);
        work.insertPose(pose != nullptr ? pose->point : detail::standOf(placement), frameId, placement.id,
                        pose != nullptr ? pose->rotationDeg : placement.rotationDegrees);
    }
}

}  // namespace

// Writes the index as given and moves no other frame; the caller must have freed it beforehand.
db::TacticFrame insertFrame(BoardWork& work, const std::optional<std::string>& cameraText,
                            std::int64_t frameIndex) {
    db::TacticFrame frame{work.newId(), work.tacticId(), frameIndex, kNewFrameDurationMs,
                          cameraText,   work.now(),      work.now()};
    work.put(frame);
    work.markDraft();
    return frame;
}

std::vector<db::TacticFrame> addFrame(BoardWork& work, const std::optional<db::TacticFrame>& after,
                                      const std::optional<std::string>& cameraText,
                                      std::string_view sportId) {
    const auto existing = work.framesInOrder();
    db::TacticFrame follows;
    std::optional<std::string> camera = cameraText;
    // A tactic without frames ends up with two: frame 0 holding the base board, and frame 1
    // holding where its arrows lead. Both get the given camera text.
    if (existing.empty()) {
        follows = insertFrame(work, cameraText, 0);
        snapshotPlacementsAsPoses(work, follows.id);
    } else {
        // The passed frame only identifies the row. Its index and camera are read from the board,
        // as the caller's copy may be out of date.
        if (after) {
            const auto stored = work.frame(after->id);
            if (!stored) {
                throw StateError("Frame " + after->id + " no longer exists.");
            }
            follows = *stored;
        } else {
            follows = existing.back();
        }
        // Highest first, so that no two frames ever share an index.
        for (auto frame : FrameIndexes::shiftUp<db::TacticFrame>(
                 existing, [](const db::TacticFrame& f) { return f.frameIndex; }, follows.frameIndex + 1)) {
            frame.frameIndex += 1;
            frame.updatedAt = work.now();
            work.put(frame);
        }
        // The new frame takes over the camera of the one it follows, and the given text is
        // ignored. For frames 0, 1, 2 with an insertion after 0, the old 2 becomes 3, the old 1
        // becomes 2, and the new frame gets index 1.
        camera = follows.cameraConfig;
    }
    const db::TacticFrame inserted = insertFrame(work, camera, follows.frameIndex + 1);
    insertArrivalPoses(work, follows, sportId, inserted.id);
    return work.framesInOrder();
}

// Only the arrows of the still board count here, and only for the ball's start. The result is
// written as poses, so the placements themselves stay where they are.
void snapshotPlacementsAsPoses(BoardWork& work, const std::string& frameId) {
    const auto& all = work.board().placements;
    const auto flights = FrameArrows::ballFlights(FrameArrows::stillBoard(work.board().arrows));
    insertPosesOf(work, FrameArrival::withBallOnActionStart(flights, basePosesOf(all), all), frameId);
}

// Start positions and arrows both come from the playing frame, while the results go to the
// receiving one. The receiving frame is expected to have no poses yet, because each call inserts
// new rows rather than updating old ones.
void insertArrivalPoses(BoardWork& work, const db::TacticFrame& playing, std::string_view sportId,
                        const std::string& receivingFrameId) {
    const PoseMap start = framePosesOf(work, playing.id);
    const auto played = FrameArrows::on(work.board().arrows, playing.frameIndex, work.framesInOrder());
    insertPosesOf(work, FrameArrival::simulated(played, start, work.board().placements, sportId),
                  receivingFrameId);
}

void deleteFrame(BoardWork& work, const db::TacticFrame& frame) {
    for (const auto& arrow : work.arrowsOn(frame.id)) {
        work.removeArrow(arrow.id);
    }
    // Ids are collected first, because removing a pose erases from the very list this loop walks.
    // The notes below are handled the same way for the same reason.
    std::vector<std::string> poses;
    for (const auto& pose : work.board().poses) {
        if (pose.frameId == frame.id) {
            poses.push_back(pose.id);
        }
    }
    for (const auto& id : poses) {
        work.removePose(id);
    }
    // Notes of a frame go with it: nothing would show them or let them be erased afterwards.
    std::vector<std::string> notes;
    for (const auto& note : work.board().notes) {
        if (note.frameId == frame.id) {
            notes.push_back(note.id);
        }
    }
    for (const auto& id : notes) {
        work.removeNote(id);
    }
    work.removeFrame(frame.id);
    // Read after the removal, so position in this list is the index each frame should have.
    // Deleting 1 from 0, 1, 2 rewrites only the old 2 as 1; frame 0 already matches and is not
    // written.
    const auto remaining = work.framesInOrder();
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        if (remaining[i].frameIndex != index) {
            auto renumbered = remaining[i];
            renumbered.frameIndex = index;
            renumbered.updatedAt = work.now();
            work.put(renumbered);
        }
    }
    work.markDraft();
}

bool updateFrameDuration(BoardWork& work, const db::TacticFrame& frame, std::int64_t durationMs) {
    // Short values are raised before the comparison: a request for 50 becomes 200, which counts as
    // no change for a frame that already lasts 200.
    const std::int64_t duration = std::max(durationMs, kMinFrameDurationMs);
    if (duration == frame.durationMs) {
        return false;
    }
    if (auto stored = work.frame(frame.id)) {
        stored->durationMs = duration;
        stored->updatedAt = work.now();
        work.put(*stored);
    }
    return true;
}

}  // namespace corvane::tactics::edits
