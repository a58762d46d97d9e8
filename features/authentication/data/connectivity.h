#pragma once

// Whether the device is online, from the platform's connectivity service.
#include <QFuture>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/providers/provider_container.h"
#include "core/sync/sync_revision.h"

namespace corvane {

/// The platform's connectivity service: reports are lists of connection kinds ("wifi",
/// "ethernet", "mobile", "none", ...).
class ConnectivityService {
public:
    virtual ~ConnectivityService() = default;
    virtual QFuture<std::vector<std::string>> checkConnectivity() = 0;
    virtual Stream<std::vector<std::string>> onConnectivityChanged() = 0;
};

/// The service; by default one that never reports, so the device counts as online.
extern const Provider<std::shared_ptr<ConnectivityService>> connectivityServiceProvider;

/// The latest online value: none before the first report, then the one-shot check, then one value
/// per reported change (consecutive equal values included). An error of the service leaves the last
/// value in place.
class OnlineNotifier : public Notifier<std::optional<bool>> {
public:
    using Notifier::Notifier;
    void report(bool online) { publish(online); }
};

extern const Provider<OnlineNotifier> isOnlineProvider;

}  // namespace corvane
