#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <memory>

#include "core/providers/provider_container.h"

namespace corvane {

/// The future of an asynchronous provider, with the provider kept alive until the future completes
/// (with a value or an error), even when nothing else watches it. `context` owns the wait and must
/// live on the container's thread.
template <typename T>
QFuture<T> awaitWidgetProvider(ProviderContainer& container, const Provider<QFuture<T>>& provider,
                               QObject* context) {
    auto subscription = std::make_shared<ProviderSubscription>(container.listen(provider));
    QFuture<T> future = *container.read(provider);
    if (future.isFinished()) {
        subscription->close();
        return future;
    }
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, subscription] {
        subscription->close();
        watcher->deleteLater();
    });
    watcher->setFuture(future);
    return future;
}

}  // namespace corvane
