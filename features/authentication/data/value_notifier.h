#pragma once

#include <utility>

#include "core/sync/sync_revision.h"

namespace corvane {

/// A value whose listeners hear it only when it changes.
template <typename T>
class ValueNotifier : public Notifier<T> {
public:
    using Notifier<T>::Notifier;
    /// Publishes `next` when it differs from the current value.
    void set(T next) {
        if (!(next == this->state())) {
            this->publish(std::move(next));
        }
    }
};

}  // namespace corvane
