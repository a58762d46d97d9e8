/*
 * Each timer shares a slot with the clock: starting it writes a due time and a callback there, and
 * advancing the clock runs the earliest due slot again and again until none is left. Callbacks may
 * start or cancel timers themselves. A timer refers back to its ManualTimers, which must outlive
 * it.
 */
#pragma once

// Timers on a fake clock: nothing fires until the test moves the clock, and then every due shot
// fires in time order. Serves the editor's and the realtime client's timers and the bake service's
// debounce.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "features/tactics/domain/simulation/tactic_bake_service.h"
#include "features/tactics/presentation/editor/editor_timers.h"

namespace corvane::testing {

class ManualTimers {
public:
    struct Slot {
        bool active = false;
        bool repeating = false;
        int intervalMs = 0;
        std::int64_t dueMs = 0;
        std::function<void()> fire;
    };

    tactics::EditorTimerFactory factory() {
        return {
            [this] { return std::unique_ptr<tactics::EditorTimer>(std::make_unique<Timer>(*this, false)); },
            [this] {
                return std::unique_ptr<tactics::EditorTimer>(std::make_unique<Timer>(*this, true));
            }};
    }
    std::unique_ptr<tactics::BakeTimer> bakeTimer() { return std::make_unique<BakeTimerOn>(*this); }

    std::int64_t nowMs() const { return _now; }
    /// Moves the clock by `ms`, firing every shot that falls due on the way.
    void advance(std::int64_t ms) {
        // Fixed before anything fires, so a shot started by a callback joins in if it falls due by
        // then. With advance(50) from 0, a callback at 20 that starts a 20 ms timer sees it fire
        // at 40, while a 40 ms one waits for 60.
        const std::int64_t target = _now + ms;
        for (;;) {
            std::shared_ptr<Slot> next;
            for (const auto& slot : _slots) {
                // The strict comparison lets the timer created first win when two are due at the
                // same time.
                if (slot->active && slot->dueMs <= target && (!next || slot->dueMs < next->dueMs)) {
                    next = slot;
                }
            }
            if (!next) {
                break;
            }
            _now = next->dueMs;
            // A copy, because the callback may restart or cancel its own timer and so replace the
            // slot's function while it runs.
            auto fire = next->fire;
            if (next->repeating) {
                // Counted from the due time, not the target: an interval of 30 under advance(100)
                // from 0 fires at 30, 60 and 90 and is next due at 120. The minimum of 1 keeps a
                // zero interval from looping forever.
                next->dueMs += std::max(1, next->intervalMs);
            } else {
                // Cleared before the call, so a callback that starts the timer again is not undone
                // afterwards.
                next->active = false;
                next->fire = nullptr;
            }
            if (fire) {
                fire();
            }
        }
        _now = target;
    }
    /// How many timers are waiting.
    int pending() const {
        int count = 0;
        for (const auto& slot : _slots) {
            count += slot->active ? 1 : 0;
        }
        return count;
    }

private:
    class Timer final : public tactics::EditorTimer {
    public:
        Timer(ManualTimers& owner, bool repeating) : _owner(owner), _slot(std::make_shared<Slot>()) {
            _slot->repeating = repeating;
            _owner._slots.push_back(_slot);
        }
        ~Timer() override { cancel(); }
        void start(int ms, std::function<void()> fire) override {
            // Starting a running timer replaces its shot: 100 ms set at 0 and again at 60 fires
            // once, at 160.
            _slot->active = true;
            _slot->intervalMs = ms;
            _slot->dueMs = _owner._now + ms;
            _slot->fire = std::move(fire);
        }
        void cancel() override {
            _slot->active = false;
            _slot->fire = nullptr;
        }
        bool isActive() const override { return _slot->active; }

    private:
        ManualTimers& _owner;
        std::shared_ptr<Slot> _slot;
    };

    class BakeTimerOn final : public tactics::BakeTimer {
    public:
        explicit BakeTimerOn(ManualTimers& owner) : _timer(owner, false) {}
        void start(int ms, std::function<void()> fire) override { _timer.start(ms, std::move(fire)); }
        void cancel() override { _timer.cancel(); }
        bool isActive() const override { return _timer.isActive(); }

    private:
        Timer _timer;
    };

    std::int64_t _now = 0;
    std::vector<std::shared_ptr<Slot>> _slots;
};

}  // namespace corvane::testing
