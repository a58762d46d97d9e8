#pragma once

// The outcome of a future as a value: the failure, or none once it succeeded. QFuture's own
// failure handlers match an exception's type, so a handler cannot take every failure as an
// `std::exception_ptr`; the views react to this value instead.
#include <QFuture>
#include <exception>

#include "core/coroutines/future_task.h"

namespace corvane::sharing {

template <typename T>
QFuture<std::exception_ptr> outcomeOf(QFuture<T> futureParameter) {
    QFuture<T> future = futureParameter;
    std::exception_ptr failure;
    try {
        co_await awaitFuture(std::move(future));
    } catch (...) {
        failure = std::current_exception();
    }
    co_return failure;
}

}  // namespace corvane::sharing
