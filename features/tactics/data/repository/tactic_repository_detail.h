#pragma once

// What the translation units of the tactic repository share.
#include <string>
#include <string_view>

#include "core/coroutines/future_task.h"
#include "features/tactics/data/repository/tactic_repository.h"

namespace corvane::tactics {

template <typename T>
QFuture<T> TacticRepository::queued(const std::string& tacticId, std::function<QFuture<T>()> edit) {
    return _queue->run<T>(tacticId, std::move(edit));
}

namespace detail {

/// The text without leading and trailing ASCII white space.
inline std::string trimmedText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\n\r\f\v");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace detail

}  // namespace corvane::tactics
