#include "features/authentication/data/connectivity.h"

#include <QFutureWatcher>
#include <QPromise>

#include "features/authentication/domain/online_features.h"

namespace corvane {

namespace {

class SilentConnectivity : public ConnectivityService {
public:
    SilentConnectivity() { _never.start(); }
    QFuture<std::vector<std::string>> checkConnectivity() override { return _never.future(); }
    Stream<std::vector<std::string>> onConnectivityChanged() override { return {}; }

private:
    QPromise<std::vector<std::string>> _never;  // no report ever comes
};

struct Listening {
    // A watcher rather than a continuation: it stops listening when destroyed with the provider.
    QFutureWatcher<std::vector<std::string>> check;
    Subscription changes;
};

}  // namespace

const Provider<std::shared_ptr<ConnectivityService>> connectivityServiceProvider(
    "connectivityServiceProvider",
    [](ProviderRef&) { return std::shared_ptr<ConnectivityService>(std::make_shared<SilentConnectivity>()); });

const Provider<OnlineNotifier> isOnlineProvider("isOnlineProvider", [](ProviderRef& ref) {
    const std::shared_ptr<ConnectivityService> service = *ref.watch(connectivityServiceProvider);
    auto notifier = std::make_shared<OnlineNotifier>(std::nullopt);
    auto listening = std::make_shared<Listening>();
    std::weak_ptr<OnlineNotifier> weak = notifier;
    auto deliver = [weak](const std::vector<std::string>& kinds) {
        if (auto alive = weak.lock()) {
            alive->report(OnlineFeatureRules::isOnline(kinds));
        }
    };
    // The check first, then the changes; a failed check leaves the value as it was.
    // Weak: the pending check's continuation lives in the service, which must not keep itself alive.
    auto follow = [listening = std::weak_ptr<Listening>(listening),
                   weakService = std::weak_ptr<ConnectivityService>(service), deliver] {
        auto alive = listening.lock();
        auto source = weakService.lock();
        if (alive && source) {
            alive->changes = source->onConnectivityChanged().listen(deliver, [](const std::exception_ptr&) {});
        }
    };
    QFutureWatcher<std::vector<std::string>>* watcher = &listening->check;
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, deliver, follow] {
        try {
            const QFuture<std::vector<std::string>> done = watcher->future();
            if (done.resultCount() > 0) {
                deliver(done.result());
            }
        } catch (...) {
            // the check failed: the value stays
        }
        follow();
    });
    watcher->setFuture(service->checkConnectivity());
    ref.onDispose([listening] { listening->changes.cancel(); });
    return notifier;
});

}  // namespace corvane
