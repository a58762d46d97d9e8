#pragma once

// Whether the device is online, from the platform's connectivity service.
#include <QFuture>
#include <QNetworkInformation>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/async/stream.h"
#include "core/providers/provider_container.h"

namespace corvane {

/// The platform's connectivity service: reports are lists of connection kinds ("wifi",
/// "ethernet", "mobile", "none", ...).
class ConnectivityService {
public:
    virtual ~ConnectivityService() = default;
    virtual QFuture<std::vector<std::string>> checkConnectivity() = 0;
    virtual Stream<std::vector<std::string>> onConnectivityChanged() = 0;
};

/// The service; by default the platform's network information. Where the platform cannot tell,
/// nothing is reported and the device counts as online.
extern const Provider<std::shared_ptr<ConnectivityService>> connectivityServiceProvider;

/// The report for a platform state: "none" when disconnected, the medium's kind ("ethernet",
/// "mobile", "wifi", "bluetooth", else "other") when connected, nothing when unknown.
std::optional<std::vector<std::string>> connectionKindsOf(QNetworkInformation::Reachability reachability,
                                                          QNetworkInformation::TransportMedium medium);

/// The latest online value: none before the first report, then the one-shot check, then one value
/// per reported change (consecutive equal values included). An error of the service leaves the last
/// value in place.
class OnlineNotifier : public Observable<std::optional<bool>> {
public:
    using Observable::Observable;
    void report(bool online) { publish(online); }
};

extern const Provider<OnlineNotifier> isOnlineProvider;

}  // namespace corvane
