/*
 * Feeds scripted auth and connectivity events into a provider container and checks the session
 * state, the online flag and the availability that come out of them. A test puts an event into a
 * double, waits on the event loop until the expected value shows, and then compares. Where nothing
 * may change there is no condition to wait for, so the loop is drained and the old value is
 * checked again. The last tests join both facts through OnlineFeatures, first as a single question
 * and then as a watching view.
 */
#include <gtest/gtest.h>

#include <QPromise>

#include "core/config/app_config.h"
#include "features/authentication/data/auth_session_source.h"
#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/online_features.h"
#include "features/authentication/data/session_provider.h"
#include "tests/support/auth_doubles.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using testing::drainEvents;
using testing::waitUntil;

using FakeAuth = testing::ScriptedAuthSession;
using FakeConnectivity = testing::ScriptedConnectivity;

// The two doubles stand above the container because members are initialised in declaration order
// and the container's initialiser already passes both pointers on. Declared below it, they would
// be read before they exist.
struct Fixture {
    // The default configuration has both a URL and a key, so a fixture without a session starts
    // signed out, not as the local user.
    explicit Fixture(AppConfig config = AppConfig::fromValues("https://backend.example", "key"))
        : container({appConfigProvider.overrideWithValue(config), authSessionSourceProvider.overrideWithValue(
                                                                       std::shared_ptr<AuthSessionSource>(auth)),
                     connectivityServiceProvider.overrideWithValue(
                         std::shared_ptr<ConnectivityService>(connectivity))}) {}

    std::shared_ptr<FakeAuth> auth = std::make_shared<FakeAuth>();
    std::shared_ptr<FakeConnectivity> connectivity = std::make_shared<FakeConnectivity>();
    ProviderContainer container;
};

TEST(SessionProvider, DerivesAgainOnEveryEventAndNotifiesOnlyChanges) {
    Fixture f;
    auto session = f.container.read(sessionProvider);
    EXPECT_EQ(session->state(), SessionState::signedOut());
    std::vector<SessionState> heard;
    // The subscription stays in a named variable because letting go of it ends the listening. The
    // state held at this moment is not delivered: the first announce brings the list to one entry,
    // not two.
    Subscription listening = session->listen([&heard](const SessionState& state) { heard.push_back(state); });

    const AuthSessionUser user{"u-1", "coach@club.example", Json{{"name", "Ana"}}};
    f.auth->announce(user);
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard.back().userId(), "u-1");
    EXPECT_EQ(heard.back().displayName(), "Ana");

    f.auth->announce(user);  // a token refresh that changes none of the six fields
    // An error on the stream must neither alter the state nor end the listening; the sign-out
    // announced below still has to arrive.
    f.auth->events.addError(std::make_exception_ptr(std::runtime_error("refresh failed")));
    drainEvents();
    EXPECT_EQ(heard.size(), 1U);

    f.auth->announce(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard.back(), SessionState::signedOut());
}

TEST(SessionProvider, WithoutConfigurationTheLocalUserHoldsForTheRun) {
    // One missing half is enough for local mode: the URL is given here and only the key is empty.
    ProviderContainer container({appConfigProvider.overrideWithValue(AppConfig::fromValues("https://b.example", ""))});
    EXPECT_EQ(container.read(sessionProvider)->state(), SessionState::localUser());
    // Lets anything still queued run, so the second read shows that no later event replaces the
    // local user.
    drainEvents();
    EXPECT_EQ(container.read(sessionProvider)->state().userId(), "local-dev-user");
}

TEST(IsOnlineProvider, DeliversTheCheckThenEveryChangeAndKeepsTheLastValueOnErrors) {
    Fixture f;
    auto online = f.container.read(isOnlineProvider);
    // No value means that nothing has been reported yet, which is kept apart from a known offline.
    EXPECT_EQ(online->state(), std::nullopt);
    f.connectivity->check.addResult(std::vector<std::string>{"none"});
    f.connectivity->check.finish();
    ASSERT_TRUE(waitUntil([&] { return online->state() == std::optional(false); }));
    // Waits until the provider listens for changes, so the change sent next has a receiver.
    ASSERT_TRUE(waitUntil([&] { return f.connectivity->changes.listenerCount() == 1; }));
    // One kind other than "none" is enough, so this mixed list turns false into true.
    f.connectivity->changes.add({"wifi", "none"});
    ASSERT_TRUE(waitUntil([&] { return online->state() == std::optional(true); }));
    f.connectivity->changes.addError(std::make_exception_ptr(std::runtime_error("service gone")));
    drainEvents();
    EXPECT_EQ(online->state(), std::optional(true));
    // An empty list counts as offline. That it still gets through also shows that the error before
    // it did not end the stream.
    f.connectivity->changes.add({});
    ASSERT_TRUE(waitUntil([&] { return online->state() == std::optional(false); }));
}

TEST(IsOnlineProvider, FollowsChangesWhileTheCheckHasNotAnsweredAndDropsACheckOlderThanAChange) {
    Fixture f;
    auto online = f.container.read(isOnlineProvider);
    // Reachability unknown: the check stays open, yet a change already counts.
    ASSERT_TRUE(waitUntil([&] { return f.connectivity->changes.listenerCount() == 1; }));
    // From here the change is the newest knowledge. The check answers later with "wifi", which
    // would give true if it were applied, so a value that stays false proves the answer was
    // dropped.
    f.connectivity->changes.add({"none"});
    ASSERT_TRUE(waitUntil([&] { return online->state() == std::optional(false); }));
    EXPECT_FALSE(OnlineFeatures::available(f.container));
    f.connectivity->check.addResult(std::vector<std::string>{"wifi"});
    f.connectivity->check.finish();
    drainEvents();
    EXPECT_EQ(online->state(), std::optional(false));
    // Only the late check is dropped; a further change still moves the value from false to true.
    f.connectivity->changes.add({"ethernet"});
    ASSERT_TRUE(waitUntil([&] { return online->state() == std::optional(true); }));
}

// Reachability is judged before the medium: Wi-Fi is passed along with Unknown and Disconnected
// too, and has no effect there. Site and Local count as connected just as Online does.
TEST(PlatformConnectivity, ReportsNoneWhenDisconnectedTheMediumWhenConnectedAndNothingWhenUnknown) {
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    using Kinds = std::optional<std::vector<std::string>>;
    // Unknown gives no list at all, unlike the list holding "none" that stands for a known
    // disconnection.
    EXPECT_EQ(connectionKindsOf(R::Unknown, M::WiFi), Kinds());
    EXPECT_EQ(connectionKindsOf(R::Disconnected, M::WiFi), Kinds({"none"}));
    EXPECT_EQ(connectionKindsOf(R::Online, M::WiFi), Kinds({"wifi"}));
    EXPECT_EQ(connectionKindsOf(R::Site, M::Cellular), Kinds({"mobile"}));
    // A connection over an unknown medium still needs a kind other than "none", or it would be
    // taken for offline.
    EXPECT_EQ(connectionKindsOf(R::Local, M::Unknown), Kinds({"other"}));
}

TEST(OnlineFeatures, EnsureAvailableNamesTheReasonOnlyForAMountedView) {
    struct Case {
        const char* what;
        std::optional<AuthSessionUser> session;
        AppConfig config;
        bool online;
        std::string expectedKey;  // empty: available
    };
    const AppConfig configured = AppConfig::fromValues("https://backend.example", "key");
    const AuthSessionUser user{"u-1", std::nullopt, {}};
    // An empty configuration without a session yields the local user, hence the cloud sign-in key
    // even while online. In the last case both the session and the network are missing, and the
    // sign-in reason wins over the offline one.
    const std::vector<Case> cases = {
        {"signed in and online", user, configured, true, ""},
        {"local mode while online", std::nullopt, AppConfig{}, true, "onlineSignInCloud"},
        {"signed in and offline", user, configured, false, "onlineRequiredMessage"},
        {"signed out and offline", std::nullopt, configured, false, "onlineSignInRequired"},
    };
    for (const Case& c : cases) {
        Fixture f(c.config);
        // Set before any provider is read, so the state is derived from it directly and no
        // announce has to be awaited.
        f.auth->session = c.session;
        // Writes the flag directly, without going through the check or the change stream.
        f.container.read(isOnlineProvider)->report(c.online);
        std::vector<std::string> shown;
        const bool available =
            OnlineFeatures::ensureAvailable(f.container, true, [&shown](const std::string& key) { shown.push_back(key); });
        EXPECT_EQ(available, c.expectedKey.empty()) << c.what;
        EXPECT_EQ(shown, c.expectedKey.empty() ? std::vector<std::string>{} : std::vector{c.expectedKey}) << c.what;
        if (!c.expectedKey.empty()) {
            EXPECT_FALSE(OnlineFeatures::ensureAvailable(f.container, false, [&shown](const std::string& key) {
                shown.push_back(key);
            })) << c.what;
            // The list still holds the one key from the mounted call, so a size of one means the
            // second call added nothing.
            EXPECT_EQ(shown.size(), 1U) << c.what << ": an unmounted view shows nothing";
        }
    }
}

TEST(OnlineFeatures, AWatchingViewRebuildsOnEveryFactUntilItLetsGo) {
    Fixture f;
    f.auth->session = AuthSessionUser{"u-1", std::nullopt, {}};
    int rebuilds = 0;
    std::vector<Subscription> view;
    // True although no connectivity was reported yet, because an unknown network does not block.
    // The call also places its subscriptions in the view's list, which decides how long the
    // rebuilds go on.
    EXPECT_TRUE(OnlineFeatures::watch(f.container, view, [&rebuilds] { ++rebuilds; }));
    f.container.read(isOnlineProvider)->report(false);
    // Checked without waiting: a report reaches its listeners within the call, while the session
    // event below travels through the event loop.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(OnlineFeatures::available(f.container));
    f.auth->announce(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return rebuilds == 2; }));
    view.clear();
    // Goes from false to true, a real change, so a listener that was still attached would raise
    // the count to three.
    f.container.read(isOnlineProvider)->report(true);
    EXPECT_EQ(rebuilds, 2);
}

}  // namespace
}  // namespace corvane
