/*
 * Applies an edit's writes to a private copy of the board and records them in a delta at the same
 * time. Each put and remove changes both, which keeps later reads in the edit in step with what
 * the delta will report. Lookups hand out copies, so a changed row takes effect only once it is
 * put back. Ids and the time come from the context. When the edit is done, finish moves the
 * collected change out.
 */
#include "features/tactics/domain/board_edits/board_work.h"

#include <algorithm>

namespace corvane::tactics {

namespace {

// Returns a copy, so changing the result leaves the board untouched until the caller puts it.
template <typename Row>
std::optional<Row> rowWithId(const std::vector<Row>& rows, const std::string& id) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == id; });
    return it == rows.end() ? std::nullopt : std::optional<Row>(*it);
}

// Replacing in place keeps the list in order of first write: putting A, B and then a changed A
// leaves A, B, with A at its newer value. In the delta this also prevents two entries for one id.
template <typename Row>
void replaceOrAppend(std::vector<Row>& rows, const Row& row) {
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const Row& held) { return held.id == row.id; });
    if (it == rows.end()) {
        rows.push_back(row);
    } else {
        *it = row;
    }
}

template <typename Row>
void eraseId(std::vector<Row>& rows, const std::string& id) {
    std::erase_if(rows, [&](const Row& row) { return row.id == id; });
}

}  // namespace

BoardWork::BoardWork(TacticBoardSnapshot board, BoardEditContext context)
    : _board(std::move(board)), _context(std::move(context)) {}

// The check happens on reading, not in the constructor, so an edit that never asks for the play
// type works without one.
const std::string& BoardWork::playType() const {
    if (!_context.playType) {
        throw StateError("Tactic " + _context.tacticId + " does not exist.");
    }
    return *_context.playType;
}

const std::string& BoardWork::sportId() const {
    if (!_context.sportId) {
        throw StateError("Tactic " + _context.tacticId + " does not exist.");
    }
    return *_context.sportId;
}

std::optional<db::TacticPlacement> BoardWork::placement(const std::string& id) const {
    return rowWithId(_board.placements, id);
}

std::optional<db::TacticFrame> BoardWork::frame(const std::string& id) const {
    return rowWithId(_board.frames, id);
}

std::optional<db::TacticAction> BoardWork::arrow(const std::string& id) const {
    return rowWithId(_board.arrows, id);
}

std::optional<db::TacticNote> BoardWork::note(const std::string& id) const {
    return rowWithId(_board.notes, id);
}

std::optional<db::TacticFramePose> BoardWork::pose(const std::string& id) const {
    return rowWithId(_board.poses, id);
}

std::optional<db::TacticFramePose> BoardWork::poseOn(const std::string& frameId,
                                                     const std::string& placementId) const {
    for (const auto& pose : _board.poses) {
        if (pose.frameId == frameId && pose.placementId == placementId) {
            return pose;
        }
    }
    return std::nullopt;
}

// An empty frame id equals only another empty one, so arrows of frames never mix with those of the
// base board. The result holds copies, which lets a caller remove or rewrite arrows while looping
// over it.
std::vector<db::TacticAction> BoardWork::arrowsOn(const std::optional<std::string>& frameId) const {
    std::vector<db::TacticAction> on;
    for (const auto& arrow : _board.arrows) {
        if (arrow.frameId == frameId) {
            on.push_back(arrow);
        }
    }
    return on;
}

// Storage order is not frame order: a frame inserted at index 1 is appended behind the older ones.
// The sort works on a copy and leaves the stored order alone.
std::vector<db::TacticFrame> BoardWork::framesInOrder() const {
    auto frames = _board.frames;
    std::stable_sort(frames.begin(), frames.end(), [](const db::TacticFrame& a, const db::TacticFrame& b) {
        return a.frameIndex < b.frameIndex;
    });
    return frames;
}

void BoardWork::put(const db::TacticPlacement& row) {
    replaceOrAppend(_board.placements, row);
    replaceOrAppend(_change.delta.placements, row);
}

void BoardWork::put(const db::TacticAction& row) {
    replaceOrAppend(_board.arrows, row);
    replaceOrAppend(_change.delta.arrows, row);
}

void BoardWork::put(const db::TacticNote& row) {
    replaceOrAppend(_board.notes, row);
    replaceOrAppend(_change.delta.notes, row);
}

void BoardWork::put(const db::TacticFrame& row) {
    replaceOrAppend(_board.frames, row);
    replaceOrAppend(_change.delta.frames, row);
}

void BoardWork::put(const db::TacticFramePose& row) {
    replaceOrAppend(_board.poses, row);
    replaceOrAppend(_change.delta.poses, row);
}

// The frame is checked before an id is drawn, so a refused call writes nothing and uses up no id.
// The placement id is not checked.
db::TacticFramePose BoardWork::insertPose(geometry::Point2 point, const std::string& frameId,
                                          const std::string& placementId, double rotationDegrees) {
    if (!frame(frameId)) {
        throw StateError("Frame " + frameId + " no longer exists.");
    }
    db::TacticFramePose pose{newId(), frameId, placementId, point.x, point.y, rotationDegrees, now(), now()};
    put(pose);
    return pose;
}

// The whole row replaces the stored one, so pass the current row: stale fields in it would be
// written too. Without a rotation the pose keeps the one it came with.
void BoardWork::writePose(db::TacticFramePose pose, double x, double y,
                          std::optional<double> rotationDegrees) {
    pose.canonicalX = x;
    pose.canonicalY = y;
    if (rotationDegrees) {
        pose.rotationDegrees = *rotationDegrees;
    }
    pose.updatedAt = now();
    put(pose);
}

// An earlier write of the same row is dropped from the delta, so no id is both written and removed
// by this call. Nothing cascades: rows that refer to the placement must be removed by the caller.
void BoardWork::removePlacement(const std::string& id) {
    eraseId(_board.placements, id);
    eraseId(_change.delta.placements, id);
    _change.delta.removedPlacementIds.insert(id);
}

void BoardWork::removeArrow(const std::string& id) {
    eraseId(_board.arrows, id);
    eraseId(_change.delta.arrows, id);
    _change.delta.removedArrowIds.insert(id);
}

void BoardWork::removeNote(const std::string& id) {
    eraseId(_board.notes, id);
    eraseId(_change.delta.notes, id);
    _change.delta.removedNoteIds.insert(id);
}

void BoardWork::removeFrame(const std::string& id) {
    eraseId(_board.frames, id);
    eraseId(_change.delta.frames, id);
    _change.delta.removedFrameIds.insert(id);
}

void BoardWork::removePose(const std::string& id) {
    eraseId(_board.poses, id);
    eraseId(_change.delta.poses, id);
    _change.delta.removedPoseIds.insert(id);
}

// Callable only on an expiring object, as in std::move(work).finish(), because the change is moved
// out and the work is over afterwards.
BoardChange BoardWork::finish() && {
    return std::move(_change);
}

}  // namespace corvane::tactics
