/*
 * Reduces the platform's reachability and transport medium to a list with one connection kind, and
 * that list to an online flag. `isOnlineProvider` listens to the service's changes first and then
 * starts a one-shot check; both pass their kinds through `OnlineFeatureRules::isOnline` into the
 * notifier. The notifier holds no value until one of them reports, and an unknown reachability
 * reports nothing.
 */
#include "features/authentication/data/connectivity.h"

#include <QFutureWatcher>
#include <QPromise>

#include <QNetworkInformation>

#include "features/authentication/domain/online_features.h"

namespace corvane {

std::optional<std::vector<std::string>> connectionKindsOf(QNetworkInformation::Reachability reachability,
                                                          QNetworkInformation::TransportMedium medium) {
    using Reachability = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    // Reachability decides first and the medium matters just for a connected device: Disconnected
    // with WiFi gives "none", while Site with WiFi gives "wifi". Local and Site count as connected
    // although the internet may be out of reach.
    switch (reachability) {
        case Reachability::Unknown:
            return std::nullopt;
        case Reachability::Disconnected:
            return std::vector<std::string>{"none"};
        case Reachability::Local:
        case Reachability::Site:
        case Reachability::Online:
            break;
    }
    switch (medium) {
        case Medium::Ethernet:
            return std::vector<std::string>{"ethernet"};
        case Medium::Cellular:
            return std::vector<std::string>{"mobile"};
        case Medium::WiFi:
            return std::vector<std::string>{"wifi"};
        case Medium::Bluetooth:
            return std::vector<std::string>{"bluetooth"};
        case Medium::Unknown:
            break;
    }
    // Connected over a medium that is unknown or has no case above. It must not become an empty
    // result, which stands for an unknown reachability.
    return std::vector<std::string>{"other"};
}

namespace {

/// The platform's network information: "none" when disconnected, else the transport medium's
/// kind; nothing at all while the platform cannot tell.
class PlatformConnectivity : public ConnectivityService {
public:
    // Started but not finished here, so the future handed out by `checkConnectivity` stays
    // pending. Destroying the promise cancels and finishes that future without a result.
    PlatformConnectivity() { _check.start(); }

    QFuture<std::vector<std::string>> checkConnectivity() override {
        QNetworkInformation* info = information();
        if (info != nullptr) {
            if (auto kinds = connectionKindsOf(info->reachability(), info->transportMedium())) {
                QPromise<std::vector<std::string>> now;
                now.start();
                now.addResult(*kinds);
                now.finish();
                return now.future();
            }
        }
        return _check.future();  // unknown: no report
    }

    // A change of reachability triggers a report, and the medium is read at that moment. A change
    // to Unknown adds nothing to the stream.
    Stream<std::vector<std::string>> onConnectivityChanged() override {
        QNetworkInformation* info = information();
        if (info == nullptr) {
            return {};
        }
        return Stream<std::vector<std::string>>([info](StreamSink<std::vector<std::string>> sink) -> std::function<void()> {
            // The receiver of the connection, one per listener: deleting it disconnects the lambda
            // and with it the sink. `deleteLater` also allows cancelling from within a report,
            // while the signal is still being delivered.
            auto* context = new QObject();
            QObject::connect(info, &QNetworkInformation::reachabilityChanged, context,
                             [info, sink](QNetworkInformation::Reachability reachability) {
                                 if (auto kinds = connectionKindsOf(reachability, info->transportMedium())) {
                                     sink.add(*kinds);
                                 }
                             });
            return [context] { context->deleteLater(); };
        });
    }

private:
    // Loads the backend on first use and may return null when the platform offers none, so callers
    // check it. Just reachability is asked for; a backend may leave the medium unknown, which ends
    // as "other".
    static QNetworkInformation* information() {
        if (QNetworkInformation::instance() == nullptr) {
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        }
        return QNetworkInformation::instance();
    }

    QPromise<std::vector<std::string>> _check;
};

// Owned by the dispose handler of `isOnlineProvider`. The callbacks stored in its members reach it
// by raw pointer, because a shared one would make it own itself and never be freed.
struct Listening {
    // A watcher rather than a continuation: it stops listening when destroyed with the provider.
    QFutureWatcher<std::vector<std::string>> check;
    Subscription changes;
    /// A change came before the check: the check's older answer is dropped.
    bool changed = false;
};

}  // namespace

const Provider<std::shared_ptr<ConnectivityService>> connectivityServiceProvider(
    "connectivityServiceProvider",
    [](ProviderRef&) { return std::shared_ptr<ConnectivityService>(std::make_shared<PlatformConnectivity>()); });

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
    // The changes are followed from the start: a check that never answers (reachability unknown)
    // must not keep the device online for the whole run. The check counts when it comes first.
    Listening* held = listening.get();
    listening->changes = service->onConnectivityChanged().listen(
        [held, deliver](const std::vector<std::string>& kinds) {
            held->changed = true;
            deliver(kinds);
        },
        [](const std::exception_ptr&) {});
    QFutureWatcher<std::vector<std::string>>* watcher = &listening->check;
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, held, deliver] {
        try {
            const QFuture<std::vector<std::string>> done = watcher->future();
            // A cancelled check finishes without a result, and calling `result` on it would be
            // invalid. If a change reported "none" and the check then answers "wifi", the answer
            // is dropped and the value from the change stays.
            if (done.resultCount() > 0 && !held->changed) {
                deliver(done.result());
            }
        } catch (...) {
            // the check failed: the value stays
        }
    });
    // Set after the connection above, so that a check that is already finished still reaches the
    // handler.
    watcher->setFuture(service->checkConnectivity());
    ref.onDispose([listening] { listening->changes.cancel(); });
    return notifier;
});

}  // namespace corvane
