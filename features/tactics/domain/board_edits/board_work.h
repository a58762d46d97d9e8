#pragma once

// The board an edit works on: a snapshot that takes each row the edit writes, so that a later rule of
// the same edit reads what an earlier one wrote, and that collects those rows as the edit's delta.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/geometry/point2.h"
#include "core/time/timestamp.h"
#include "features/tactics/domain/editing/board_delta.h"
#include "features/tactics/domain/editing/tactic_board_snapshot.h"

namespace corvane::tactics {

/// A row the operation needs is gone (a frame, a tactic).
class StateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Radius within which a ball moved on the base board lands on a player's stand (canonical units).
inline constexpr double kBallSnapRadius = 0.05;
/// Radius within which a moved player takes the ball along (canonical units).
inline constexpr double kBallCarryRadius = 0.04;
/// How long a new frame lasts, milliseconds.
inline constexpr std::int64_t kNewFrameDurationMs = 1800;
/// The shortest a frame may last, milliseconds.
inline constexpr std::int64_t kMinFrameDurationMs = 200;

/// What a board edit is given besides the board: where new ids and the time come from, and the
/// tactic's own facts that the arrow rules read. Both are injected so that an edit is repeatable.
struct BoardEditContext {
    /// The tactic the board belongs to.
    std::string tacticId;
    /// Makes the ids of new rows, one call per row.
    std::function<std::string()> newId;
    /// Stamps every row the edit writes.
    Timestamp now{};
    /// The tactic's play type; absent when the tactic row does not exist.
    std::optional<std::string> playType{};
    /// The tactic's sport (its preferred view's, else its team's, else its workspace's).
    std::optional<std::string> sportId{};
};

/// The rows an edit writes, and whether it sets the tactic's draft mark. Every upserted row is
/// written as given, also when it equals the stored one: an edit writes what it decided to write.
struct BoardChange {
    BoardDelta delta;
    bool marksDraft = false;
};

class BoardWork {
public:
    BoardWork(TacticBoardSnapshot board, BoardEditContext context);

    const TacticBoardSnapshot& board() const { return _board; }
    const std::string& tacticId() const { return _context.tacticId; }
    Timestamp now() const { return _context.now; }
    std::string newId() { return _context.newId(); }
    /// StateError "Tactic <id> does not exist." when the tactic row is missing.
    const std::string& playType() const;
    const std::string& sportId() const;

    std::optional<db::TacticPlacement> placement(const std::string& id) const;
    std::optional<db::TacticFrame> frame(const std::string& id) const;
    std::optional<db::TacticAction> arrow(const std::string& id) const;
    std::optional<db::TacticNote> note(const std::string& id) const;
    std::optional<db::TacticFramePose> pose(const std::string& id) const;
    /// The first pose of the placement on the frame, in stored order.
    std::optional<db::TacticFramePose> poseOn(const std::string& frameId,
                                              const std::string& placementId) const;
    /// The tactic's arrows whose frame id equals `frameId` (none: the base board's), in stored order.
    std::vector<db::TacticAction> arrowsOn(const std::optional<std::string>& frameId) const;
    /// The frames by index ascending.
    std::vector<db::TacticFrame> framesInOrder() const;

    /// Writes the row: an id already on the board keeps its place, a new one is appended.
    void put(const db::TacticPlacement& row);
    void put(const db::TacticAction& row);
    void put(const db::TacticNote& row);
    void put(const db::TacticFrame& row);
    void put(const db::TacticFramePose& row);
    /// A new pose, unclamped, stamped now; StateError when the frame is not on the board.
    db::TacticFramePose insertPose(geometry::Point2 point, const std::string& frameId,
                                   const std::string& placementId, double rotationDegrees = 0.0);
    /// The pose at (x, y), and at the rotation when given, stamped now.
    void writePose(db::TacticFramePose pose, double x, double y,
                   std::optional<double> rotationDegrees = std::nullopt);
    /// Takes the row off the board and lists its id as removed.
    void removePlacement(const std::string& id);
    void removeArrow(const std::string& id);
    void removeNote(const std::string& id);
    void removeFrame(const std::string& id);
    void removePose(const std::string& id);
    void markDraft() { _change.marksDraft = true; }

    /// What the edit wrote, each row once at its first write with its last value.
    BoardChange finish() &&;

private:
    TacticBoardSnapshot _board;
    BoardEditContext _context;
    BoardChange _change;
};

}  // namespace corvane::tactics
