#pragma once

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/errors/error_text.h"

namespace corvane {

/// Runs `handler` with the error when `future` fails. Qt calls an `onFailed` handler only when its
/// argument type matches what was thrown, so a handler taking `std::exception_ptr` would never run;
/// this one catches everything and hands over the caught error.
template <typename T, typename Handler>
void whenFailed(QFuture<T> future, Handler handler) {
    future.onFailed([handler = std::move(handler)]() mutable -> T {
        handler(std::current_exception());
        if constexpr (!std::is_void_v<T>) {
            return T{};
        }
    });
}

/// As `whenFailed`, with `handler` run on `context`'s thread and only while `context` lives. Qt's own
/// `onFailed(context, …)` asserts when the context is gone before the future ends, which a write still
/// in flight when its screen closes does.
template <typename T, typename Handler>
void whenFailed(QFuture<T> future, QObject* context, Handler handler) {
    auto shared = std::make_shared<Handler>(std::move(handler));
    whenFailed(std::move(future), [guard = QPointer<QObject>(context), shared](const std::exception_ptr& error) {
        if (guard) {
            QMetaObject::invokeMethod(guard.data(), [guard, shared, error] {
                if (guard) {
                    (*shared)(error);
                }
            });
        }
    });
}

/// For runs nobody awaits: their failures go to the log, named by `what`.
template <typename T>
void logFailure(QFuture<T> future, const char* what) {
    whenFailed(std::move(future), [what](const std::exception_ptr& error) {
        qWarning("%s failed: %s", what, describeError(error).c_str());
    });
}

}  // namespace corvane
