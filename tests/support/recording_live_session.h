/*
 * Takes the editor's place of a live session: outgoing calls end up in public lists and counters,
 * and the test drives the incoming side by publishing new states. Both sides meet in one
 * observable state, which decides whether edits are recorded and whether a claim succeeds.
 */
#pragma once

// A live session that records what the editor sends and lets a test play the peers: their ops
// (applied to the rows first, as the real controller does), locks, gestures and presence.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "features/tactics/presentation/editor/editor_ports.h"

namespace corvane::testing {

class RecordingLiveSession final : public tactics::EditorLiveSession {
public:
    struct Gesture {
        std::string entityId;
        std::optional<std::string> frameId;
        tactics::TacticGestureKind kind;
        geometry::Point2 point;
    };

    Observable<tactics::TacticLiveSessionState>& state() override { return _state; }
    void broadcastEdit(const tactics::BoardEdit& edit) override {
        // Dropped without a trace when the state forbids writing or nothing changed, so a test
        // that expects ops must first make the session writable.
        if (writable() && !edit.forward.isEmpty()) {
            ops.push_back(edit.forward);
        }
    }
    void broadcastDelta(const tactics::BoardDelta& delta, tactics::TacticOpVerb verb) override {
        if (writable() && !delta.isEmpty()) {
            ops.push_back(delta);
            // Only deltas add a verb, while edits share the ops list: after one edit and then one
            // delta, ops holds two entries and the single verb belongs to the second.
            verbs.push_back(verb);
        }
    }
    bool tryClaim(const std::string& entityId) override {
        // Only a peer's lock refuses a claim, and a refused one is not recorded. A granted claim
        // leaves the state as it was, so claiming the same entity twice succeeds and is listed
        // twice.
        if (_state.state().isLockedByPeer(entityId)) {
            return false;
        }
        claims.push_back(entityId);
        return true;
    }
    void release(const std::string& entityId) override { releases.push_back(entityId); }
    void sendGesture(const std::string& entityId, const std::optional<std::string>& frameId,
                     tactics::TacticGestureKind kind, geometry::Point2 point) override {
        gestures.push_back({entityId, frameId, kind, point});
    }
    void updateSelections(const std::set<std::string>& entityIds) override {
        selections.push_back(entityIds);
    }
    void updateCursor(const std::optional<geometry::Point2>& point) override { cursors.push_back(point); }
    void retryJoin() override { ++retries; }
    void leave() override { ++leaves; }

    /// Joined as `userId`, writable or not.
    void join(bool canWrite = true, const std::string& userId = "me") {
        // Starts from the current state, so joining again keeps the remote op count and the last
        // delta.
        auto next = _state.state();
        next.status = tactics::TacticSessionStatus::joined;
        next.self = tactics::TacticPeer{.userId = userId, .displayName = "Me", .canWrite = canWrite};
        _state.publish(next);
    }
    void setStatus(tactics::TacticSessionStatus status) {
        auto next = _state.state();
        next.status = status;
        _state.publish(next);
    }
    void update(const std::function<void(tactics::TacticLiveSessionState&)>& change) {
        auto next = _state.state();
        // Works on a copy, so observers get all of the changes in one publish.
        change(next);
        _state.publish(next);
    }
    /// A peer's op, after the controller applied it to the rows.
    void deliverRemote(const tactics::BoardDelta& delta) {
        update([&](tactics::TacticLiveSessionState& state) {
            // Raised with each delivery, so the same delta sent twice still gives two different
            // states. The rows are not touched here; the test applies the delta to them
            // beforehand.
            ++state.remoteOpSeq;
            state.lastRemoteDelta = delta;
        });
    }

    std::vector<tactics::BoardDelta> ops;
    std::vector<tactics::TacticOpVerb> verbs;
    std::vector<std::string> claims;
    std::vector<std::string> releases;
    std::vector<Gesture> gestures;
    std::vector<std::set<std::string>> selections;
    std::vector<std::optional<geometry::Point2>> cursors;
    int retries = 0;
    int leaves = 0;

private:
    // Read afresh at each broadcast, so a change of status or rights counts from the next call on.
    bool writable() const { return _state.state().canWrite(); }
    Observable<tactics::TacticLiveSessionState> _state;
};

}  // namespace corvane::testing
