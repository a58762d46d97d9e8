/*
 * Checks navigation in three layers, each resting on the one before. First come the plain
 * functions that decide a redirect and turn a path into a route with its screen inputs. Then a
 * bare AppRouter gets its redirect rule as a lambda, so stacks, branches and awaited results can
 * be checked without any session. Last, the router is read from the provider container of the
 * shell fixture, where changes to the session and the membership stream move the location. Those
 * tests set up the fixture's state before start() and then wait for the location to settle.
 */
#include <gtest/gtest.h>

#include "app/routing/app_router_provider.h"
#include "app/routing/app_startup.h"
#include "core/geometry/orbit_camera_state.h"
#include "tests/app/shell_fixture.h"

namespace corvane {
namespace {

using testing::cloudUser;
using testing::ShellFixture;
using testing::waitUntil;

// Each row is one call of AppStartup::next, and nullopt means the location stays. Every redirect
// target must itself answer nullopt under the same flags, or the router would loop: with entry but
// not ready, "/tactics/abc" goes to "/launch", and "/launch" then stays.
TEST(AppStartup, RedirectRules) {
    const struct {
        bool entry;
        const char* location;
        bool needsSport;
        bool ready;
        std::optional<std::string> expected;
    } cases[] = {
        {true, "/tactics/abc", false, false, "/launch"},
        {true, "/launch", false, false, std::nullopt},
        {false, "/matches", false, true, "/auth"},
        {false, "/auth", false, true, std::nullopt},
        {true, "/matches", true, true, "/onboarding/sport"},
        {true, "/onboarding/sport", true, true, std::nullopt},
        {true, "/launch", false, true, "/matches"},
        {true, "/auth", false, true, "/matches"},
        {true, "/onboarding/sport", false, true, "/matches"},
        {true, "/teams/t1", false, true, std::nullopt},
    };
    for (const auto& c : cases) {
        // The location is printed on failure, but several rows share one, so the flags are needed
        // to tell them apart.
        EXPECT_EQ(AppStartup::next(c.entry, c.location, c.needsSport, c.ready), c.expected) << c.location;
    }
    // A signed-out user is always ready: the sign-in screen is never replaced by the launch screen.
    EXPECT_TRUE(startupReady(StartupSession::signedOut(), {}));
    EXPECT_FALSE(startupReady(StartupSession::localUser(), {}));
}

TEST(RouteTable, MatchesPathsWithTheirInputs) {
    auto match = matchRoute("/tactics/abc");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->id, RouteId::tacticEditor);
    // The path picks the route, while the query only feeds the screen's inputs: comments=1 opens
    // the comments.
    EXPECT_EQ(screenInputsFor(*match, {{"comments", "1"}}, {}).openComments, true);
    EXPECT_EQ(matchRoute("/tactics/abc/edit")->id, RouteId::tacticDetails);
    EXPECT_EQ(matchRoute("/tactics")->id, RouteId::tacticsLibrary);
    // The fixed segment "new" must win over the player id in the same position; otherwise this
    // path would open a player whose id is "new".
    EXPECT_EQ(matchRoute("/teams/t1/players/new")->id, RouteId::playerEditorNew);
    EXPECT_EQ(matchRoute("/teams/t1/players/p9")->params.at("playerId"), "p9");
    EXPECT_EQ(matchRoute("/settings/diagnostics")->id, RouteId::syncDiagnostics);
    EXPECT_FALSE(matchRoute("/nowhere"));
    // A known first segment is not enough: surplus segments make the whole path unmatched.
    EXPECT_FALSE(matchRoute("/tactics/a/b/c"));
    // An id from outside arrives as one percent-encoded segment.
    EXPECT_EQ(matchRoute("/matches/m%2F1%3Fx")->params.at("id"), "m/1?x");

    const auto editor = *matchRoute("/field-views/xyz");
    geometry::OrbitCameraState camera;
    camera.azimuthDeg = 90;
    EXPECT_TRUE(screenInputsFor(editor, {}, camera).initialCamera.has_value());
    // The extra value is untyped, so a value of the wrong type must leave the camera empty and not
    // throw.
    EXPECT_FALSE(screenInputsFor(editor, {}, std::string("not a camera")).initialCamera.has_value());
    // The fragment is cut off before the query is read, so the value is "sports-key" and not
    // "sports-key#top".
    EXPECT_EQ(parseLocation("/settings?need=sports-key#top").query.at("need"), "sports-key");
}

TEST(AppRouter, StacksBranchesAndRootPages) {
    AppRouter router([](const std::string&) { return std::nullopt; });
    router.go(std::string("/teams/t1"));
    EXPECT_EQ(router.currentBranch(), 2);
    // Going straight to a detail page also puts its library beneath it: "/teams", then
    // "/teams/t1". The later pops rely on this to reach "/teams".
    EXPECT_EQ(router.branchStack(2).size(), 2u);

    router.go(std::string("/teams/t1/players/new"));
    ASSERT_EQ(router.rootStack().size(), 2u);  // the player editor opens above the shell
    EXPECT_EQ(router.rootStack().back().route, RouteId::playerEditorNew);
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(router.location(), "/teams/t1");

    // Switching branches keeps the stack of the one left behind. Branch 0 has not been visited yet
    // and starts at "/matches", while branch 2 comes back at "/teams/t1".
    router.goBranch(0);
    EXPECT_EQ(router.location(), "/matches");
    router.goBranch(2);
    EXPECT_EQ(router.location(), "/teams/t1");
    router.goBranch(2);  // the current section again keeps its location
    EXPECT_EQ(router.location(), "/teams/t1");
    EXPECT_EQ(router.branchStack(2).size(), 2u);

    // A push lies over the current location, so one pop uncovers "/teams/t1" again with its branch
    // stack intact.
    router.push(std::string("/tactics/abc?comments=1"));
    EXPECT_EQ(router.visiblePage()->route, RouteId::tacticEditor);
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(router.location(), "/teams/t1");
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(router.location(), "/teams");
    // Only the root of the branch is left, so pop reports that there was nothing to close.
    EXPECT_FALSE(router.pop());

    router.go(std::string("/nowhere"));
    EXPECT_EQ(router.rootStack().back().kind, RoutePage::Kind::notFound);
}

TEST(AppRouter, APushedPageAnswersWithItsResultOrWithNothing) {
    AppRouter router([](const std::string&) { return std::nullopt; });
    router.go(std::string("/tactics"));
    const auto closedWithId =
        router.pushForResult("/tactic-photo?workspaceId=w1&sportId=football&name=Press");
    ASSERT_EQ(router.visiblePage()->route, RouteId::tacticPhoto);
    EXPECT_EQ(screenInputsFor({RouteId::tacticPhoto, {}}, router.visiblePage()->query, {}).ids.at("name"),
              "Press");
    EXPECT_FALSE(closedWithId.isFinished());
    EXPECT_TRUE(router.popWithResult(std::string("t-42")));
    ASSERT_TRUE(closedWithId.isFinished());
    EXPECT_EQ(closedWithId.result(), std::optional<std::string>("t-42"));
    EXPECT_EQ(router.location(), "/tactics");

    // Back, or a navigation that drops the page, answers nothing; a result after that goes nowhere.
    const auto leftByBack = router.pushForResult("/tactic-photo");
    // A plain pop still finishes the future, with an empty result. Callers therefore see "closed
    // without an answer" as finished plus nullopt, and do not wait forever.
    EXPECT_TRUE(router.pop());
    ASSERT_TRUE(leftByBack.isFinished());
    EXPECT_EQ(leftByBack.result(), std::nullopt);
    const auto droppedByGo = router.pushForResult("/tactic-photo");
    router.go(std::string("/matches"));
    ASSERT_TRUE(droppedByGo.isFinished());
    EXPECT_EQ(droppedByGo.result(), std::nullopt);

    // A page above the awaited one closes with its own result without answering for the other.
    const auto below = router.pushForResult("/tactic-photo");
    router.push(std::string("/notifications"));
    // The pop succeeds although nobody awaits this page; its value must not reach the future of
    // the page below.
    EXPECT_TRUE(router.popWithResult(std::string("ignored")));
    EXPECT_FALSE(below.isFinished());
    EXPECT_TRUE(router.popWithResult(std::string("t-7")));
    EXPECT_EQ(below.result(), std::optional<std::string>("t-7"));

    // A push that lands on an error page answers at once.
    AppRouter looping(
        [](const std::string& path) { return path == "/a" ? std::optional<std::string>("/b") : "/a"; });
    // The rule sends "/a" to "/b" and "/b" back to "/a", so the page can never be shown and no
    // later pop could finish the future.
    const auto neverShown = looping.pushForResult("/a");
    ASSERT_TRUE(neverShown.isFinished());
    EXPECT_EQ(neverShown.result(), std::nullopt);
}

TEST(AppRouter, EndlessRedirectsShowAnError) {
    AppRouter router(
        [](const std::string& path) { return path == "/a" ? std::optional<std::string>("/b") : "/a"; });
    router.go(std::string("/a"));
    EXPECT_EQ(router.rootStack().back().kind, RoutePage::Kind::error);
}

// The fixture plus a running router. Members of a derived class are destroyed before its base, so
// the router and both subscriptions are released while the fixture's container still exists.
struct RoutedApp : ShellFixture {
    using ShellFixture::ShellFixture;
    // Kept apart from the constructor so that a test can first set memberships, connectivity and
    // the session's surroundings; the bootstrap is listened to before the router is created.
    void start() {
        bootstrap = container->listen(sessionBootstrapProvider);
        routerWatch = container->listen(appRouterProvider);
        router = *container->read(appRouterProvider);
    }
    // Polls, since startup moves the location only after events have run; false means the location
    // was never reached in time.
    bool landsOn(const std::string& location) {
        return waitUntil([&] { return router->location() == location; });
    }
    ProviderSubscription bootstrap;
    ProviderSubscription routerWatch;
    std::shared_ptr<AppRouter> router;
};

TEST(AppRouterGate, ColdStartWithWorkspacesPassesTheLaunchScreenToMatches) {
    RoutedApp app;
    app.workspaces->memberships = {"w1"};
    app.membershipStream->set(std::vector<std::string>{"w1"});
    app.start();
    // Read without waiting: the launch screen is the location right after start, before any event
    // has run.
    EXPECT_EQ(app.router->location(), "/launch");
    EXPECT_TRUE(app.landsOn("/matches"));
}

TEST(AppRouterGate, UserWithoutWorkspaceLandsOnTheSportChoiceUntilMembershipsArrive) {
    RoutedApp app;
    app.start();
    ASSERT_TRUE(app.landsOn("/onboarding/sport"));
    app.router->go(std::string("/matches"));
    // The redirect is applied within go() itself, so no waiting is needed here.
    EXPECT_EQ(app.router->location(), "/onboarding/sport");
    app.membershipStream->set(std::vector<std::string>{"w1"});  // the late pull arrives
    EXPECT_TRUE(app.landsOn("/matches"));
}

TEST(AppRouterGate, SignedOutWithBackendLandsOnSignIn) {
    RoutedApp app(StartupSession::signedOut(), true);
    app.start();
    EXPECT_TRUE(app.landsOn("/auth"));
}

TEST(AppRouterGate, RequestedLocationIsNotKeptWhileStarting) {
    RoutedApp app(cloudUser("u1"), true);
    app.workspaces->memberships = {"w1"};
    app.membershipStream->set(std::vector<std::string>{"w1"});
    app.connectivity->set(true);
    // Hydration is held open until finishHydration(0), yet "/matches" is reached before that call:
    // the known membership is enough to leave the launch screen.
    app.workspaces->holdHydration = true;
    app.start();
    app.router->go(std::string("/tactics/abc"));
    EXPECT_EQ(app.router->location(), "/launch");
    // The request for "/tactics/abc" was replaced by "/launch" and not remembered, so startup ends
    // in the matches library.
    ASSERT_TRUE(app.landsOn("/matches"));
    app.router->go(std::string("/auth"));
    EXPECT_EQ(app.router->location(), "/matches");
    app.workspaces->finishHydration(0);

    // Signing out makes the user ready without entry: the next redirect leads to sign-in.
    app.session->set(StartupSession::signedOut());
    // No navigation is asked for here; the session change alone must make the router run its
    // redirect again.
    EXPECT_TRUE(app.landsOn("/auth"));
}

}  // namespace
}  // namespace corvane
