#pragma once

#include <QFuture>
#include <QPromise>
#include <optional>
#include <utility>

namespace corvane {

/// One question at a time whose answer comes later, such as a pick in a dialog the screen opens:
/// `ask` gives the future of the answer and `answer` completes it. Asking again while a question
/// is open answers that one with an empty value first, so no caller waits for ever.
template <typename T>
class PendingAnswer {
public:
    QFuture<T> ask() {
        answer(T{});
        _promise.emplace();
        _promise->start();
        return _promise->future();
    }
    void answer(T value) {
        if (_promise) {
            _promise->addResult(std::move(value));
            _promise->finish();
            _promise.reset();
        }
    }

private:
    std::optional<QPromise<T>> _promise;
};

}  // namespace corvane
