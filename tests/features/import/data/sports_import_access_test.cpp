/*
 * Checks the gate that decides whether a sports import may start, and the provider that supplies
 * the proxy client. GateScene turns a set of facts into a fresh container and view, runs the gate
 * once and returns its answer with everything shown or opened. A table of cases changes one or two
 * facts from a scene that passes. The last test changes the connection on a live container and
 * watches the client come and go.
 */
#include "features/import/data/sports_import_access.h"

#include <gtest/gtest.h>

#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "core/secure_storage/secure_storage.h"
#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/session_provider.h"
#include "features/authentication/domain/auth_session_user.h"
#include "features/import/data/sports_api_key_store.h"
#include "features/import/data/sports_proxy_provider.h"
#include "tests/support/qt_wait.h"
#include "tests/support/scripted_secure_store.h"

namespace corvane::import {
namespace {

using ::corvane::testing::await;

const AppConfig kBackend = AppConfig::fromValues("https://backend.example", "publishable");

SessionState signedInState() {
    return SessionState::derive(AuthSessionUser{"user-1", std::nullopt, Json::object()}, kBackend.backendUrl,
                                kBackend.publishableKey);
}

// The gate over a container whose facts the test sets; the key store works on the device alone.
struct GateScene {
    // Has three states: online, offline, and empty while the connection is not yet known.
    std::optional<bool> online = true;
    SessionState session = signedInState();
    AppConfig config = kBackend;
    std::optional<std::string> storedKey = "stored-key";
    bool failingStorage = false;
    bool mounted = true;

    // Plain messages and catalog keys land in the same list, so a key is stored with the prefix
    // "catalog:" to tell the two apart. Locations are the places the gate asked to open.
    struct Outcome {
        bool ready = false;
        std::vector<std::string> shown;
        std::vector<std::string> locations;
    };

    // Builds storage, container and view anew on each call, so one run leaves nothing behind for
    // the next.
    Outcome run() const {
        auto secure = std::make_shared<::corvane::testing::ScriptedSecureStore>();
        auto storage = std::make_shared<SecureStorage>(secure, std::vector<std::shared_ptr<SecureStore>>{});
        if (storedKey) {
            await(storage->writeSecureValue(kSportsApiKeySecureKey, *storedKey));
        }
        // The failure is switched on after the key has been written, so that it hits the gate's
        // own read and not this preparation.
        if (failingStorage) {
            secure->failWith(SecureStoreError("keychain locked"));
        }
        // The session and online values are copied into the override functions, while the real key
        // store runs over the scripted storage.
        ProviderContainer container({
            appConfigProvider.overrideWithValue(config),
            sessionProvider.overrideWith(
                [state = session](ProviderRef&) { return std::make_shared<SessionNotifier>(state); }),
            isOnlineProvider.overrideWith(
                [value = online](ProviderRef&) { return std::make_shared<OnlineNotifier>(value); }),
            sportsApiKeyStoreProvider.overrideWith([storage](ProviderRef&) {
                return std::make_shared<SportsApiKeyStore>(SportsApiKeyStore::Options{storage, nullptr});
            }),
        });
        // The view's callbacks share ownership of the outcome, so it stays valid for as long as a
        // copy of them exists.
        auto outcome = std::make_shared<Outcome>();
        // The mounted answer is read from the scene when the gate asks for it, not fixed when the
        // view is built.
        ImportGateView view{[this] { return mounted; },
                            [outcome](const std::string& text) { outcome->shown.push_back(text); },
                            [outcome](const std::string& key) { outcome->shown.push_back("catalog:" + key); },
                            [outcome](const std::string& location) {
                                outcome->locations.push_back(location);
                            }};
        outcome->ready = await(SportsImportAccess::ensureReady(container, view));
        return *outcome;
    }
};

TEST(SportsImportAccessTest, TheGateStopsAtTheFirstFailingCheck) {
    using Outcome = GateScene::Outcome;
    struct Case {
        const char* name;
        // Receives a scene that would pass the gate and alters just the facts the case is about.
        std::function<void(GateScene&)> arrange;
        bool ready;
        std::vector<std::string> shown;
        std::vector<std::string> locations;
    };
    const std::vector<Case> cases{
        {"ready", [](GateScene&) {}, true, {}, {}},
        {"connectivity still unknown counts as online",
         [](GateScene& s) { s.online = std::nullopt; },
         true,
         {},
         {}},
        // Offline, the key is never read: a failing storage would fail the gate.
        {"offline",
         [](GateScene& s) {
             s.online = false;
             s.failingStorage = true;
         },
         false,
         {"catalog:onlineRequiredMessage"},
         {}},
        {"local mode",
         [](GateScene& s) { s.session = SessionState::localUser(); },
         false,
         {"catalog:onlineSignInCloud"},
         {}},
        {"no backend configured",
         [](GateScene& s) { s.config = AppConfig::fromValues("", ""); },
         false,
         {"Sign in online to search API-Sports."},
         {}},
        {"no key",
         [](GateScene& s) { s.storedKey = std::nullopt; },
         false,
         {"Add your API-Sports key"},
         {"/settings?need=sports-key"}},
        {"a blank key",
         [](GateScene& s) { s.storedKey = "  "; },
         false,
         {"Add your API-Sports key"},
         {"/settings?need=sports-key"}},
        {"no key and the view gone",
         [](GateScene& s) {
             // The answer is still not ready, but with the view unmounted neither the message nor
             // the settings page may be requested. The "no key" case, which differs only in being
             // mounted, expects both.
             s.storedKey = std::nullopt;
             s.mounted = false;
         },
         false,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps one case's changes out of the next.
        GateScene scene;
        c.arrange(scene);
        const Outcome outcome = scene.run();
        EXPECT_EQ(outcome.ready, c.ready);
        EXPECT_EQ(outcome.shown, c.shown);
        EXPECT_EQ(outcome.locations, c.locations);
    }
}

TEST(SportsImportAccessTest, AFailingKeyLookupReachesTheCaller) {
    GateScene scene;
    // The default scene is online, signed in and configured, so the gate gets as far as reading
    // the key. The storage error must then come out of the await as an exception, not turn into a
    // "not ready" answer.
    scene.failingStorage = true;
    EXPECT_THROW(scene.run(), SecureStoreError);
}

}  // namespace
}  // namespace corvane::import

namespace corvane::import {
namespace {

TEST(SportsProxyClientProviderTest, ThereIsAClientOnlyOnAKnownConnectionAndItFollowsTheConnection) {
    auto storage =
        std::make_shared<SecureStorage>(std::make_shared<::corvane::testing::ScriptedSecureStore>(),
                                        std::vector<std::shared_ptr<SecureStore>>{});
    // One notifier is shared by the containers built below, so reporting on it reaches a container
    // that already exists.
    auto online = std::make_shared<OnlineNotifier>(std::nullopt);
    const auto containerWith = [&](std::shared_ptr<BackendClient> backend) {
        return std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            supabaseClientProvider.overrideWithValue(std::move(backend)),
            secureStorageProvider.overrideWith([storage](ProviderRef&) { return storage; }),
            isOnlineProvider.overrideWith([online](ProviderRef&) { return online; }),
        });
    };
    // The temporary container lives until the comparison is finished, which keeps it alive
    // throughout the read.
    EXPECT_EQ(*containerWith(nullptr)->read(sportsProxyClientProvider), nullptr);

    const auto container = containerWith(std::make_shared<BackendClient>(BackendClient::Options{kBackend}));
    // The subscription is held to the end of the test, so the provider has a listener through each
    // change of connection.
    const auto subscription = container->listen(sportsProxyClientProvider);
    EXPECT_EQ(*container->read(sportsProxyClientProvider), nullptr);  // still unknown: not online
    online->report(true);
    EXPECT_NE(*container->read(sportsProxyClientProvider), nullptr);
    online->report(false);
    EXPECT_EQ(*container->read(sportsProxyClientProvider), nullptr);
    // Going online a second time shows that losing the connection does not shut the client off for
    // good.
    online->report(true);
    EXPECT_NE(*container->read(sportsProxyClientProvider), nullptr);
}

}  // namespace
}  // namespace corvane::import
