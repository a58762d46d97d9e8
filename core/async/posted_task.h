#pragma once

// One task run on a later turn of the event loop however often it is asked for before then: a
// screen that hears of many changes in one turn rebuilds once.
#include <QMetaObject>
#include <QObject>
#include <functional>
#include <utility>

namespace corvane {

class PostedTask {
public:
    /// `context` owns the posted call: it is dropped with it.
    PostedTask(QObject* context, std::function<void()> task) : _context(context), _task(std::move(task)) {}

    bool pending() const { return _pending; }
    void schedule() {
        if (_pending) {
            return;
        }
        _pending = true;
        QMetaObject::invokeMethod(
            _context, [this] { flush(); }, Qt::QueuedConnection);
    }
    /// Runs a pending task now; the posted call then finds nothing to do.
    void flush() {
        if (_pending) {
            _pending = false;
            _task();
        }
    }

private:
    QObject* _context;
    std::function<void()> _task;
    bool _pending = false;
};

}  // namespace corvane
