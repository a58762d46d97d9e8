#pragma once

// What the sync engine is doing right now, for the status displays: whether a pass runs and how far a
// reset with its full pull has come. Plain C++ so that every layer can read it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// The steps of a reset in the order they run; `done` once the re-pull has ended (failed or not).
enum class SyncResetStep { exporting, wiping, pulling, done };

struct SyncResetProgress {
    SyncResetStep step = SyncResetStep::exporting;
    /// Cursors pulled from 0 so far and in all: the user's workspaces and the shared content.
    std::int64_t pulled = 0;
    std::int64_t total = 0;

    bool operator==(const SyncResetProgress&) const = default;
};

/// A copy of a tactic that keeps this device's side where a merge with the cloud's could not keep
/// both (a deletion on one side against an edit on the other).
struct SyncForkCopy {
    std::string tacticId;
    std::string copyId;
    std::string copyName;

    bool operator==(const SyncForkCopy&) const = default;
};

struct SyncActivity {
    bool passRunning = false;
    /// The running or the last reset; none before the first one.
    std::optional<SyncResetProgress> reset{};
    /// The copies made since the engine started, oldest first; a notice tells of each new one.
    std::vector<SyncForkCopy> forkCopies{};

    bool operator==(const SyncActivity&) const = default;
};

}  // namespace corvane
