#pragma once

// The workspace pulls of the process, one at a time. Overlapping pulls undo each other: a run that
// read the memberships before a workspace was created would evict it after a later run stored it.
// The queue lives as long as the container, past the repository rebuilds of every sync.
#include <QFuture>
#include <functional>
#include <optional>

#include "core/providers/provider_container.h"

namespace corvane {

class WorkspacePullQueue {
public:
    /// Starts `run` once every run enqueued before it has ended, whatever its outcome; the result
    /// is that of `run`.
    QFuture<void> enqueue(std::function<QFuture<void>()> run);

private:
    std::optional<QFuture<void>> _tail;
};

extern const Provider<WorkspacePullQueue> workspacePullQueueProvider;

}  // namespace corvane
