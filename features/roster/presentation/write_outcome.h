#pragma once

#include <QFuture>
#include <exception>

#include "core/coroutines/future_task.h"

namespace corvane::roster {

/// A write's outcome as a value: none when it committed, else its failure as thrown; so a view can
/// continue on the application's context and check that it is still there.
inline QFuture<std::exception_ptr> outcomeOfWrite(QFuture<void> write) {
    try {
        co_await awaitFuture(std::move(write));
    } catch (...) {
        co_return std::current_exception();
    }
    co_return std::exception_ptr();
}

}  // namespace corvane::roster
