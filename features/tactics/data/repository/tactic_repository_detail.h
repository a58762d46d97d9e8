#pragma once

// What the translation units of the tactic repository share.
#include "core/coroutines/future_task.h"
#include "features/tactics/data/repository/tactic_repository.h"

namespace corvane::tactics {

template <typename T>
QFuture<T> TacticRepository::queued(const std::string& tacticId, std::function<QFuture<T>()> edit) {
    return _queue->run<T>(tacticId, std::move(edit));
}

}  // namespace corvane::tactics
