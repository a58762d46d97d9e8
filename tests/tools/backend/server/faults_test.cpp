#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "tests/support/qt_wait.h"
#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

struct FaultScene {
    StandInUser user;
    std::string workspace;

    static FaultScene make() {
        FaultScene scene{StandInClient::shared().createUser("faults"), {}};
        scene.workspace = StandInClient::shared().createWorkspace(scene.user);
        return scene;
    }
    void switchOn(nlohmann::json fault) const {
        fault["user"] = user.id;
        StandInClient::shared().admin("POST", "faults", fault);
    }
    StandInReply push(const std::string& id) const {
        return StandInClient::shared().rpc(
            user, "sync_push",
            {{"p_ops",
              nlohmann::json::array({pushOp(freshId(), "tactics", id, 0, {{"workspace_id", workspace}})})}});
    }
    bool stored(const std::string& id) const {
        return !StandInClient::shared()
                    .rpc(user, "sync_fetch_row", {{"p_table", "tactics"}, {"p_id", id}})
                    .json()
                    .is_null();
    }
};

TEST(StandInFaults, StatusSwitchesAnswerTheNextRequestsOnlyAndSkipTheWork) {
    const FaultScene scene = FaultScene::make();
    for (int status : {500, 503, 401, 408, 429}) {
        SCOPED_TRACE(status);
        scene.switchOn(
            {{"kind", "status"}, {"path", "/rest/v1/rpc/sync_push"}, {"status", status}, {"count", 1}});
        const std::string id = freshId();
        EXPECT_EQ(scene.push(id).status, status);
        EXPECT_FALSE(scene.stored(id));
        EXPECT_EQ(scene.push(id).status, 200);
    }
    // Faults of one user never reach another's requests.
    scene.switchOn({{"kind", "status"}, {"path", "/rest/v1/"}, {"status", 503}, {"count", 1}});
    const FaultScene other = FaultScene::make();
    EXPECT_EQ(other.push(freshId()).status, 200);
    EXPECT_EQ(scene.push(freshId()).status, 503);
}

TEST(StandInFaults, DropsBeforeAndAfterTheWorkDifferInWhatIsStored) {
    const FaultScene scene = FaultScene::make();
    // Qt's network access sends a request once more when a kept-alive connection closes without a
    // reply, so each drop meets both attempts.
    scene.switchOn({{"kind", "drop_before"}, {"path", "/rest/v1/rpc/sync_push"}, {"count", 2}});
    const std::string before = freshId();
    const StandInReply dropped = scene.push(before);
    EXPECT_EQ(dropped.status, 0);
    EXPECT_NE(dropped.networkError, 0);
    EXPECT_FALSE(scene.stored(before));

    scene.switchOn({{"kind", "drop_after"}, {"path", "/rest/v1/rpc/sync_push"}, {"count", 2}});
    const std::string after = freshId();
    EXPECT_EQ(scene.push(after).status, 0);
    EXPECT_TRUE(scene.stored(after));
}

TEST(StandInFaults, MalformedRepliesFollowTheWork) {
    const FaultScene scene = FaultScene::make();
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    for (const Case& c : std::vector<Case>{{"not JSON", 200, "<html>oops"},
                                           {"results of the wrong type", 200, R"({"results":"applied"})"},
                                           {"unknown status", 299, R"({"results":[]})"}}) {
        SCOPED_TRACE(c.name);
        scene.switchOn({{"kind", "malformed"},
                        {"path", "/rest/v1/rpc/sync_push"},
                        {"status", c.status},
                        {"body", c.body}});
        const std::string id = freshId();
        const StandInReply reply = scene.push(id);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body.toStdString(), c.body);
        EXPECT_TRUE(scene.stored(id));
    }
}

TEST(StandInFaults, AHeldRequestRunsIntoTheClientsTimeOut) {
    const FaultScene scene = FaultScene::make();
    scene.switchOn({{"kind", "hold"}, {"path", "/rest/v1/rpc/sync_pull"}, {"delay_ms", 5000}});
    StandInClient& standIn = StandInClient::shared();
    const StandInReply reply = standIn.send(
        "POST", "/rest/v1/rpc/sync_pull",
        QByteArray::fromStdString(
            nlohmann::json{{"p_workspace_id", scene.workspace}, {"p_since_seq", 0}, {"p_limit", 1}}.dump()),
        {{"apikey", standIn.publishableKey()}, {"Authorization", "Bearer " + scene.user.accessToken}}, 800);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.networkError, QNetworkReply::OperationCanceledError);
}

TEST(StandInFaults, ASlowRequestDoesNotHoldUpOthers) {
    const FaultScene slow = FaultScene::make();
    const FaultScene quick = FaultScene::make();
    constexpr int kDelayMs = 1500;
    slow.switchOn({{"kind", "slow"}, {"path", "/rest/v1/rpc/sync_push"}, {"delay_ms", kDelayMs}});

    StandInClient& standIn = StandInClient::shared();
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QString::fromStdString(standIn.url() + "/rest/v1/rpc/sync_push")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("apikey", QByteArray::fromStdString(standIn.publishableKey()));
    request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + slow.user.accessToken));
    const std::string id = freshId();
    const nlohmann::json body{{"p_ops", nlohmann::json::array({pushOp(freshId(), "tactics", id, 0,
                                                                      {{"workspace_id", slow.workspace}})})}};
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* pending = network.post(request, QByteArray::fromStdString(body.dump()));

    EXPECT_EQ(quick.push(freshId()).status, 200);
    EXPECT_LT(clock.elapsed(), kDelayMs);
    ASSERT_TRUE(testing::waitUntil([&] { return pending->isFinished(); }));
    EXPECT_GE(clock.elapsed(), kDelayMs);
    EXPECT_EQ(pending->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // The reply names its handling time, the added delay included.
    const QByteArray timing = pending->rawHeader("Server-Timing");
    EXPECT_GE(timing.mid(timing.indexOf("dur=") + 4).toDouble(), kDelayMs);
    pending->deleteLater();
}

TEST(StandInFaults, WorkGoesOnAfterTheClientGivesUpAndTheUserIsIdleOnceItHasEnded) {
    const FaultScene scene = FaultScene::make();
    scene.switchOn({{"kind", "slow"}, {"path", "/rest/v1/rpc/sync_push"}, {"delay_ms", 1500}});
    StandInClient& standIn = StandInClient::shared();
    const std::string id = freshId();
    const nlohmann::json body{
        {"p_ops",
         nlohmann::json::array({pushOp(freshId(), "tactics", id, 0, {{"workspace_id", scene.workspace}})})}};
    const StandInReply givenUp = standIn.send(
        "POST", "/rest/v1/rpc/sync_push", QByteArray::fromStdString(body.dump()),
        {{"apikey", standIn.publishableKey()}, {"Authorization", "Bearer " + scene.user.accessToken}}, 300);
    EXPECT_EQ(givenUp.networkError, QNetworkReply::OperationCanceledError);
    ASSERT_TRUE(standIn.waitUntilIdle(scene.user));
    EXPECT_TRUE(scene.stored(id));
}

TEST(StandInFaults, ClearingOneUsersFaultsLeavesEveryoneElses) {
    const FaultScene mine = FaultScene::make();
    const FaultScene theirs = FaultScene::make();
    for (const FaultScene* scene : {&mine, &theirs}) {
        scene->switchOn(
            {{"kind", "status"}, {"path", "/rest/v1/rpc/sync_push"}, {"status", 503}, {"count", -1}});
    }
    StandInClient::shared().admin("DELETE", "faults", {{"user", mine.user.id}});
    EXPECT_EQ(mine.push(freshId()).status, 200);
    EXPECT_EQ(theirs.push(freshId()).status, 503);
    StandInClient::shared().admin("DELETE", "faults", {{"user", theirs.user.id}});
    EXPECT_EQ(theirs.push(freshId()).status, 200);
}

TEST(StandInFaults, AShareScopedFaultMeetsOnlyRequestsAboutThatShare) {
    StandInClient& standIn = StandInClient::shared();
    const FaultScene owner = FaultScene::make();
    const StandInUser guest = standIn.createUser("faults-guest");
    const std::string shared = freshId();
    const std::string kept = freshId();
    ASSERT_EQ(owner.push(shared).status, 200);
    ASSERT_EQ(owner.push(kept).status, 200);
    const std::string share = standIn
                                  .admin("POST", "shares",
                                         {{"entity_type", "tactic"},
                                          {"entity_id", shared},
                                          {"workspace_id", owner.workspace},
                                          {"from", owner.user.id},
                                          {"to", guest.id}})["id"]
                                  .get<std::string>();
    standIn.admin("POST", "faults",
                  {{"kind", "status"},
                   {"path", "/rest/v1/"},
                   {"user", owner.user.id},
                   {"share", share},
                   {"status", 503},
                   {"count", -1}});
    const auto fetch = [&standIn](const StandInUser& user, const std::string& id) {
        return standIn.rpc(user, "sync_fetch_row", {{"p_table", "tactics"}, {"p_id", id}});
    };
    // The share is named by what it shares or by its own id; other rows and calls pass.
    EXPECT_EQ(fetch(owner.user, shared).status, 503);
    EXPECT_EQ(standIn.rpc(owner.user, "revoke_content_share", {{"p_share_id", share}}).status, 503);
    EXPECT_EQ(fetch(owner.user, kept).status, 200);
    EXPECT_EQ(owner.push(freshId()).status, 200);
    // Kept to the owner's requests, it leaves the recipient's reads alone.
    EXPECT_EQ(fetch(guest, shared).json()["id"], shared);
    standIn.admin("DELETE", "faults", {{"user", owner.user.id}});
    EXPECT_EQ(fetch(owner.user, shared).status, 200);
    // A share that was never seeded is refused rather than matching nothing.
    EXPECT_EQ(standIn.adminReply("POST", "faults", {{"kind", "status"}, {"path", "/"}, {"share", freshId()}})
                  .status,
              400);
}

TEST(StandInFaults, BadFaultsAreRefused) {
    StandInClient& standIn = StandInClient::shared();
    for (const nlohmann::json& fault :
         {nlohmann::json{{"kind", "explode"}, {"path", "/"}}, nlohmann::json{{"kind", "status"}},
          nlohmann::json{{"kind", "status"}, {"path", "/"}, {"status", 42}},
          nlohmann::json{{"kind", "slow"}, {"path", "/"}, {"delay_ms", "long"}}}) {
        SCOPED_TRACE(fault.dump());
        EXPECT_EQ(standIn.adminReply("POST", "faults", fault).status, 400);
    }
}

}  // namespace
}  // namespace corvane::standin_tests
