#pragma once

// Doubles of the authentication state and of the platform's connectivity service: the session and
// the reports are whatever the test announces.
#include <QFuture>
#include <QPromise>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "features/authentication/data/auth_session_source.h"
#include "features/authentication/data/connectivity.h"

namespace corvane::testing {

class ScriptedAuthSession : public AuthSessionSource {
public:
    std::optional<AuthSessionUser> currentSession() const override { return session; }
    Stream<AuthStateEvent> authEvents() override { return events.stream(); }

    /// Changes the session and sends the authentication event that tells of it.
    void announce(std::optional<AuthSessionUser> next) {
        session = std::move(next);
        events.add({});
    }

    std::optional<AuthSessionUser> session;
    StreamController<AuthStateEvent> events;
};

/// The one-shot check answers when the test finishes `check`; changes arrive through `changes`.
class ScriptedConnectivity : public ConnectivityService {
public:
    ScriptedConnectivity() { check.start(); }
    QFuture<std::vector<std::string>> checkConnectivity() override { return check.future(); }
    Stream<std::vector<std::string>> onConnectivityChanged() override { return changes.stream(); }

    QPromise<std::vector<std::string>> check;
    StreamController<std::vector<std::string>> changes;
};

/// Every check answers `kind` ("wifi", "none", …); the connection never changes.
class FixedConnectivity : public ConnectivityService {
public:
    explicit FixedConnectivity(std::string kind) : _kind(std::move(kind)) {}
    QFuture<std::vector<std::string>> checkConnectivity() override {
        return QtFuture::makeReadyFuture(std::vector<std::string>{_kind});
    }
    Stream<std::vector<std::string>> onConnectivityChanged() override { return {}; }

private:
    std::string _kind;
};

}  // namespace corvane::testing
