// The coach's road through the whole application signed in to the run's backend stand-in: the
// bootstrap configured for it, a tactic made in the coach's personal workspace, the coach asked
// from the editor's panel, a hostile reply of the stand-in's coach function refused, then its plan
// of the board reviewed, applied once, undone, redone and found at the backend after the next push.
#include <gtest/gtest.h>

#include "core/config/app_config.h"
#include "core/secure_storage/secure_storage.h"
#include "features/authentication/data/auth_repository.h"
#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/session_provider.h"
#include "tests/app/coach_road/coach_road.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/auth_doubles.h"
#include "tests/support/scripted_secure_store.h"
#include "tests/support/standin_client.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::await;
using testing::CoachRoad;
using testing::kRoadWaitMs;
using testing::StandInClient;
using testing::StandInUser;
using testing::waitUntil;

/// The device's own services for a signed-in start: a secure store in memory and a network that
/// is there from the first check on.
std::vector<ProviderOverride> signedInDevice() {
    auto storage = std::make_shared<SecureStorage>(std::make_shared<testing::ScriptedSecureStore>(),
                                                   std::vector<std::shared_ptr<SecureStore>>{});
    auto online = std::make_shared<testing::ScriptedConnectivity>();
    online->check.addResult(std::vector<std::string>{"wifi"});
    online->check.finish();
    return {secureStorageProvider.overrideWith([storage](ProviderRef&) { return storage; }),
            connectivityServiceProvider.overrideWithValue(std::shared_ptr<ConnectivityService>(online))};
}

TEST(CoachStandInRoad, ASignedInCoachPromptsReviewsAppliesAndUndoesThePlanOfTheStandIn) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser("coach");
    ASSERT_EQ(standIn.rpc(user, "ensure_personal_workspace", {{"p_sport_id", "football"}}).status, 200);
    ::corvane::testing::TempDatabase file;
    AppStart app(file.path(), {1440, 900}, signedInDevice(),
                 AppConfig::fromValues(standIn.url(), standIn.publishableKey()));
    CoachRoad road(app);

    // Signed in from the sign-in page; the personal workspace comes from the backend.
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/auth"; }))
        << app.router().location();
    await(app.container().read(authRepositoryProvider)->signInWithEmail(user.email, user.password));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; }))
        << app.router().location();
    ASSERT_EQ(app.container().read(sessionProvider)->state().userId(), user.id);

    const std::string tacticId = road.createInLibrary(QStringLiteral("Coach's plan"));
    ASSERT_FALSE(tacticId.empty());
    EXPECT_EQ(road.tactic(tacticId).workspaceId, user.id) << "the coach's personal workspace";
    std::vector<std::string> before;
    ASSERT_NO_FATAL_FAILURE(road.placeTwoOwnPlayers(tacticId, before));

    // A hostile reply first (a step of 1.0): its text under the field, the prompt kept for a retry,
    // nothing written and nothing to review.
    ASSERT_NO_FATAL_FAILURE(road.openCoach());
    const QString hostile = QStringLiteral("hostile: step as real");
    ASSERT_NO_FATAL_FAILURE(road.sendToCoach(hostile));
    ASSERT_TRUE(road.waitFor("playsage-error"));
    EXPECT_EQ(road.find("playsage-error")->property("text").toString().toStdString(),
              "The proposed tactic did not pass validation. Ask Playsage to try a simpler sequence.");
    EXPECT_EQ(road.find("playsage-prompt")->property("text").toString(), hostile);
    EXPECT_EQ(road.find("playsage-apply"), nullptr);
    EXPECT_EQ(road.rows(tacticId), before);

    // The stand-in answers this prompt with a plan made from the board it was sent.
    ASSERT_NO_FATAL_FAILURE(road.sendToCoach(QStringLiteral("Move the ball up the left")));
    ASSERT_TRUE(waitUntil([&] { return road.find("playsage-apply") != nullptr; }));
    EXPECT_EQ(road.find("playsage-error"), nullptr);
    std::vector<std::string> applied;
    ASSERT_NO_FATAL_FAILURE(
        road.reviewApplyUndoRedo(tacticId, before, QStringLiteral("coach-standin"), applied));

    // The redone plan reaches the backend with the tactic's next push: its carry and its pass.
    const std::string stored = "/rest/v1/tactics?select=body&id=eq." + tacticId;
    const auto storedActions = [&]() -> std::size_t {
        const nlohmann::json found = standIn.asUser(user, "GET", stored).json();
        if (!found.is_array() || found.size() != 1) {
            return 0;
        }
        const nlohmann::json board = found[0]["body"].value("board", nlohmann::json::object());
        return board.value("actions", nlohmann::json::array()).size();
    };
    // Asked once the tactic's push has left the outbox, so the stand-in is not polled meanwhile.
    const auto queuedPushes = [&] {
        return await(road.database()->select(
                         db::Query<db::SyncOutboxTable>().where(db::SyncOutboxTable::rootId.equals(tacticId))))
            .size();
    };
    EXPECT_TRUE(waitUntil([&] { return queuedPushes() == 0 && storedActions() == 2; }, kRoadWaitMs * 2))
        << standIn.asUser(user, "GET", stored).body.toStdString();
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

}  // namespace
}  // namespace corvane
