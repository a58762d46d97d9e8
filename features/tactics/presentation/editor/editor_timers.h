#pragma once

// The editor's timers (live flush, camera save, live drag, comments poll) come from one factory, so
// that tests run them on a fake clock. Each timer belongs to one owner on the UI thread.
#include <functional>
#include <memory>

namespace corvane::tactics {

class EditorTimer {
public:
    virtual ~EditorTimer() = default;
    /// Replaces a pending shot: `fire` runs once after `ms`, or every `ms` for a repeating timer,
    /// until cancelled.
    virtual void start(int ms, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

struct EditorTimerFactory {
    std::function<std::unique_ptr<EditorTimer>()> singleShot;
    std::function<std::unique_ptr<EditorTimer>()> repeating;

    /// QTimers on the thread that makes them.
    static EditorTimerFactory qt();
};

}  // namespace corvane::tactics
