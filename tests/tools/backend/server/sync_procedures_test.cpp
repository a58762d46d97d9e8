/*
 * Checks the procedures that synchronise workspace rows: `sync_push` applies operations against a
 * base version, `sync_pull` pages through a workspace's changes from a cursor, `sync_pull_shared`
 * does so for shared content, and `sync_fetch_row` reads one row. Most tests push rows as one user
 * and then read them back, through `pull` or a direct call, as the same or another user. Tests of
 * concurrency use `postRpc`, which returns before the answer is there, and let the Qt event loop
 * run until the replies finish. A cursor is the `next_seq` of the page before, and 0 starts from
 * the beginning.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "tests/support/qt_wait.h"
#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

// Gives the whole page, so that callers can look at `rows`, `next_seq`, `has_more` and `status`. A
// cursor that is too old is also reported in `status` under HTTP 200, so the check below holds for
// that case too.
nlohmann::json pull(const StandInUser& user, const std::string& workspace, std::int64_t since, int limit) {
    const StandInReply reply = StandInClient::shared().rpc(
        user, "sync_pull", {{"p_workspace_id", workspace}, {"p_since_seq", since}, {"p_limit", limit}});
    // An ASSERT would not compile here, because it returns without a value from a function that
    // must give one.
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    return reply.json();
}

// rpc/<name> as the user through `network`, without waiting: for requests that must be in flight
// at once.
QNetworkReply* postRpc(QNetworkAccessManager& network, const StandInUser& user, const std::string& name,
                       const nlohmann::json& arguments) {
    StandInClient& standIn = StandInClient::shared();
    QNetworkRequest request(QUrl(QString::fromStdString(standIn.url() + "/rest/v1/rpc/" + name)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("apikey", QByteArray::fromStdString(standIn.publishableKey()));
    request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + user.accessToken));
    // The reply belongs to `network`, so the manager must outlive the request. Callers still
    // release each reply with deleteLater once they have read it.
    return network.post(request, QByteArray::fromStdString(arguments.dump()));
}

TEST(StandInSyncPush, VersionsMoveOnlyFromTheStoredBase) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner);
    const std::string other = standIn.createWorkspace(owner);
    // The fresh id is also part of every operation id. The server remembers operation ids, so
    // fixed ones could be answered from an earlier run.
    const std::string tactic = freshId();
    const nlohmann::json row{
        {"workspace_id", workspace}, {"name", "Press"}, {"updated_at", "2001-01-01T00:00:00.000Z"}};

    // Base version 0 says that the sender knows of no stored row.
    auto first =
        pushResults(owner, nlohmann::json::array({pushOp("op-a" + tactic, "tactics", tactic, 0, row)}));
    EXPECT_EQ(first["op-a" + tactic]["status"], "applied");
    EXPECT_EQ(first["op-a" + tactic]["version"], 1);  // a missing row starts at version 1

    nlohmann::json renamed = row;
    renamed["name"] = "High press";
    // Five operations in one call are answered separately. b has the right base, 1, and moves the
    // row to 2. c has the same base, which b has just outdated. a repeats an operation from the
    // first call. d names a table that push does not accept. e has the right base, 2, but would
    // move the row to another workspace.
    auto results =
        pushResults(owner, nlohmann::json::array({
                               pushOp("op-b" + tactic, "tactics", tactic, 1, renamed),
                               pushOp("op-c" + tactic, "tactics", tactic, 1, row),
                               pushOp("op-a" + tactic, "tactics", tactic, 0, row),
                               pushOp("op-d" + tactic, "formations", tactic, 0, row),
                               pushOp("op-e" + tactic, "tactics", tactic, 2, {{"workspace_id", other}}),
                           }));
    EXPECT_EQ(results["op-b" + tactic]["status"], "applied");
    EXPECT_EQ(results["op-b" + tactic]["version"], 2);
    // The same base again is stale and carries the row as it now stands.
    EXPECT_EQ(results["op-c" + tactic]["status"], "stale");
    EXPECT_EQ(results["op-c" + tactic]["row"]["version"], 2);
    EXPECT_EQ(results["op-c" + tactic]["row"]["name"], "High press");
    // An operation already applied answers as it did, without applying again.
    EXPECT_EQ(results["op-a" + tactic]["status"], "applied");
    EXPECT_EQ(results["op-a" + tactic]["version"], 1);
    EXPECT_EQ(results["op-d" + tactic]["status"], "rejected");
    EXPECT_EQ(results["op-d" + tactic]["code"], "22023");
    // The owner has both workspaces, so missing membership is not the reason: a row may not change
    // its workspace through a push.
    EXPECT_EQ(results["op-e" + tactic]["status"], "rejected");
    EXPECT_EQ(results["op-e" + tactic]["code"], "42501");

    // The stored row keeps the server's time, and the head reaches the last change.
    const nlohmann::json page = pull(owner, workspace, 0, 500);
    // The row was written twice but appears once, at its latest version. The stale, repeated and
    // rejected operations added nothing.
    ASSERT_EQ(page["rows"].size(), 1u);
    const nlohmann::json stored = page["rows"][0]["row"];
    EXPECT_EQ(stored["version"], 2);
    EXPECT_NE(stored["updated_at"], "2001-01-01T00:00:00.000Z");
    // The server writes its times with a "+00:00" offset, where the client sent a "Z".
    EXPECT_NE(stored["updated_at"].get<std::string>().find("+00:00"), std::string::npos);
    const nlohmann::json heads =
        standIn
            .asUser(owner, "GET",
                    "/rest/v1/workspace_sync_heads?select=workspace_id,head_seq&workspace_id=eq." + workspace)
            .json();
    ASSERT_EQ(heads.size(), 1u);
    // With the feed read to its end, the cursor equals the workspace's head, so a client can
    // compare the two to learn whether it is up to date.
    EXPECT_EQ(heads[0]["head_seq"], page["next_seq"]);
}

TEST(StandInSyncPush, ConcurrentPushesOfOneNewRootApplyOnceAndFindTheOtherStale) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner);
    // One manager is enough for two requests at once: Qt runs up to six in parallel for one host.
    QNetworkAccessManager network;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // A new root each round makes both pushes race to create it, whatever the rounds before
        // have stored.
        const std::string root = freshId();
        std::vector<QNetworkReply*> replies;
        for (int i = 0; i < 2; ++i) {
            // The operation ids differ, so the later push cannot be answered as a repeat of the
            // earlier one. Both claim base 0, and just one of them can be right.
            replies.push_back(postRpc(
                network, owner, "sync_push",
                {{"p_ops", nlohmann::json::array(
                               {pushOp(freshId(), "tactics", root, 0, {{"workspace_id", workspace}})})}}));
        }
        ASSERT_TRUE(
            testing::waitUntil([&] { return replies[0]->isFinished() && replies[1]->isFinished(); }));
        // Either request may win. The multiset sorts the two answers, so their order does not
        // matter.
        std::multiset<std::string> statuses;
        for (QNetworkReply* reply : replies) {
            // With exceptions off, an unreadable body becomes a discarded value. That is no
            // object, so it counts as "?" and fails the comparison below.
            const nlohmann::json body = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
            statuses.insert(body.is_object() ? body["results"][0].value("status", std::string("?")) : "?");
            reply->deleteLater();
        }
        EXPECT_EQ(statuses, (std::multiset<std::string>{"applied", "stale"}));
    }
}

TEST(StandInSyncPush, BadOperationsAreRefusedOneByOne) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner);
    const std::string good = freshId();
    // The operation names one id and its row another.
    nlohmann::json mismatched = pushOp("m" + good, "teams", good, 0, {{"workspace_id", workspace}});
    mismatched["row"]["id"] = "another";
    nlohmann::json badBase = pushOp("b" + good, "teams", freshId(), 0, {{"workspace_id", workspace}});
    badBase["base_version"] = "one";
    // The valid operation shares a call with the bad ones and is still applied, so one bad element
    // does not undo the batch.
    const auto results = pushResults(
        owner, nlohmann::json::array({
                   pushOp("g" + good, "teams", good, 0, {{"workspace_id", workspace}}),
                   mismatched,
                   badBase,
                   pushOp("n" + good, "teams", freshId(), 0, {{"name", "no workspace"}}),
                   nlohmann::json{{"op_id", "r" + good}, {"table", "teams"}, {"id", "x"}, {"row", 3}},
                   "not an object",
               }));
    // `at` throws when an operation got no answer, where `[]` could add an empty entry and hide
    // the gap.
    EXPECT_EQ(results.at("g" + good).at("status"), "applied");
    for (const std::string op : {"m", "b", "n", "r"}) {
        SCOPED_TRACE(op);
        EXPECT_EQ(results.at(op + good).at("status"), "rejected");
    }
    EXPECT_EQ(results.size(), 5u);  // the element that is no object has no op_id to answer

    // Operations that are no list reach the procedure, which refuses them in its own words.
    for (const nlohmann::json& mistyped : {nlohmann::json("nope"), nlohmann::json{{"op_id", "o"}},
                                           nlohmann::json(nlohmann::json::object()), nlohmann::json(7)}) {
        SCOPED_TRACE(mistyped.dump());
        // Unlike a bad element, a bad list fails the whole call with HTTP 400 and gives no results
        // for single operations.
        const StandInReply reply = standIn.rpc(owner, "sync_push", {{"p_ops", mistyped}});
        EXPECT_EQ(reply.status, 400) << reply.body.toStdString();
        EXPECT_EQ(reply.json().value("code", ""), "22023");
        EXPECT_EQ(reply.json().value("message", ""), "p_ops must be an array of operations");
    }
}

TEST(StandInSyncPull, EachChangedRootComesOnceInSequenceOrderPageByPage) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner);
    std::vector<std::string> ids;
    nlohmann::json ops = nlohmann::json::array();
    // Even positions go to "teams" and odd ones to "players", so ids[0] is a team. The second push
    // below has to name that table, with base 1.
    for (int i = 0; i < 5; ++i) {
        ids.push_back(freshId());
        ops.push_back(
            pushOp(freshId(), i % 2 ? "players" : "teams", ids.back(), 0, {{"workspace_id", workspace}}));
    }
    pushResults(owner, ops);
    // The first root changes again, so it moves to the end of the feed.
    pushResults(owner, nlohmann::json::array({pushOp(freshId(), "teams", ids[0], 1,
                                                     {{"workspace_id", workspace}, {"name", "B"}})}));

    std::vector<std::string> seen;
    std::int64_t cursor = 0;
    std::vector<bool> more;
    // Three pages are expected; the limit of four keeps a `has_more` that stays true from looping
    // for ever.
    for (int page = 0; page < 4; ++page) {
        const nlohmann::json reply = pull(owner, workspace, cursor, 2);
        EXPECT_EQ(reply["status"], "ok");
        EXPECT_LE(reply["rows"].size(), 2u);
        for (const nlohmann::json& element : reply["rows"]) {
            seen.push_back(element["row"]["id"]);
        }
        // The cursor may stand still but must not go back, or a client would read the same rows
        // again.
        EXPECT_GE(reply["next_seq"].get<std::int64_t>(), cursor);
        cursor = reply["next_seq"];
        more.push_back(reply["has_more"].get<bool>());
        if (!more.back()) {
            break;
        }
    }
    // With two rows a page, the pages are [1, 2], [3, 4] and [0]. The first root is not seen at
    // its old place, because its change moved it behind the others.
    EXPECT_EQ(seen, (std::vector<std::string>{ids[1], ids[2], ids[3], ids[4], ids[0]}));
    EXPECT_EQ(more, (std::vector<bool>{true, true, false}));
    // Asking again from the final cursor gives nothing, so a client that is up to date reads no
    // row twice.
    EXPECT_EQ(pull(owner, workspace, cursor, 2)["rows"].size(), 0u);
}

// Pushes of one workspace go on at once, yet their rows enter the feed in the order in which they
// commit. Eight members push new roots and changes while a puller pages through the feed; the
// first push of four of them is held in the middle (the test holds the lock of the last root it
// changes, after its new ones have gone through) while the other four push all theirs and the
// puller reads past them. The held pushes must not keep the others waiting, and once let go their
// rows must still come to the puller: at the end it has every row at its last version.
TEST(StandInSyncPull, APullerAmongConcurrentPushersStepsOverNoRow) {
    // Pushers 0 to 3 are the held ones and 4 to 7 run freely. Index ranges below rely on this
    // split.
    constexpr int kPushers = 8;
    constexpr int kHeld = 4;
    constexpr int kPushesEach = 6;
    constexpr int kNewRootsEach = 12;
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    std::vector<StandInUser> members;
    // `roles` keeps pointers to the elements of `members`. Without the reserved space, push_back
    // could move them and leave those pointers dangling.
    members.reserve(kPushers);
    std::vector<std::tuple<const StandInUser*, std::string, std::string>> roles;
    for (int i = 0; i < kPushers; ++i) {
        members.push_back(standIn.createUser("pusher"));
        roles.emplace_back(&members.back(), "editor", "active");
    }
    const std::string workspace = standIn.createWorkspace(owner, roles);
    std::vector<std::string> held;
    // The roots to be locked must exist at version 1 before the race, so that the held pushers can
    // change them with a known base.
    nlohmann::json seeds = nlohmann::json::array();
    for (int i = 0; i < kHeld; ++i) {
        held.push_back(freshId());
        seeds.push_back(pushOp(freshId(), "tactics", held.back(), 0, {{"workspace_id", workspace}}));
    }
    pushResults(owner, seeds);
    // This connection is a database session of its own. The advisory locks belong to it and last
    // beyond each statement, until it lets them go or closes.
    standin::PgConnection cluster = clusterOwner();
    for (const std::string& root : held) {
        // The key is a hash of "table/id" and has to be the one that a push takes for the same
        // root. With another key nothing would be held, and the wait for blocked locks below would
        // fail.
        cluster.exec("select pg_advisory_lock(hashtextextended($1, 0))", {"tactics/" + root});
    }

    using Versions = std::map<std::string, std::int64_t>;  // "table/id" -> version
    // State of one chain of pushes, in which the next push starts when the answer to the one
    // before is in. Each has its own network manager, so Qt's limit on parallel requests to a host
    // cannot make free pushers queue behind held ones.
    struct Pusher {
        std::unique_ptr<QNetworkAccessManager> network = std::make_unique<QNetworkAccessManager>();
        Versions own;  // the pusher's roots at the versions the stand-in gave them
        int sent = 0;
        bool done = false;
    };
    std::vector<Pusher> pushers(kPushers);
    // Gives each held pusher its locked root as the only one it knows. Its first push therefore
    // ends with a change of that root, while a free pusher's first push has new roots only.
    for (int i = 0; i < kHeld; ++i) {
        pushers[static_cast<std::size_t>(i)].own["tactics/" + held[static_cast<std::size_t>(i)]] = 1;
    }
    int failures = 0;
    static const std::vector<std::string> tables{"teams", "players", "tactics", "matches"};
    // Sends one push for the pusher and returns; the finished handler calls it again with the same
    // index. The repetition goes through the event loop, so the stack does not grow. After six
    // pushes it marks the pusher as done.
    std::function<void(int)> pushNext = [&](int index) {
        Pusher& pusher = pushers[static_cast<std::size_t>(index)];
        if (pusher.sent == kPushesEach) {
            pusher.done = true;
            return;
        }
        // New roots of mixed tables, then a change of one the pusher had before.
        nlohmann::json ops = nlohmann::json::array();
        // Twelve roots over four tables give three of each per push.
        for (int i = 0; i < kNewRootsEach; ++i) {
            ops.push_back(pushOp(freshId(), tables[static_cast<std::size_t>(i) % tables.size()], freshId(), 0,
                                 {{"workspace_id", workspace}}));
        }
        if (!pusher.own.empty()) {
            auto changed = pusher.own.begin();
            // Picks a different known root as the pushes go on: the third push has `sent` at 2 and
            // takes the third key in map order. No other pusher changes this pusher's roots, so
            // the remembered version is the right base.
            std::advance(changed, pusher.sent % static_cast<int>(pusher.own.size()));
            const auto slash = changed->first.find('/');
            ops.push_back(pushOp(freshId(), changed->first.substr(0, slash), changed->first.substr(slash + 1),
                                 changed->second, {{"workspace_id", workspace}, {"round", pusher.sent}}));
        }
        ++pusher.sent;
        QNetworkReply* reply =
            postRpc(*pusher.network, members[static_cast<std::size_t>(index)], "sync_push", {{"p_ops", ops}});
        // `index`, `reply` and `ops` are copied because they are gone when this call returns. All
        // else is captured by reference and lives in the test body.
        QObject::connect(reply, &QNetworkReply::finished, reply, [&, index, reply, ops] {
            reply->deleteLater();
            const nlohmann::json body = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
            std::map<std::string, nlohmann::json> results;
            if (body.is_object() && body["results"].is_array()) {
                for (const nlohmann::json& result : body["results"]) {
                    results[result.value("op_id", std::string())] = result;
                }
            }
            for (const nlohmann::json& sentOp : ops) {
                // An operation without an answer gets a null entry here and counts as a failure.
                // Failures are counted and not asserted, so the chain goes on to its end and the
                // waits below can finish.
                const nlohmann::json& result = results[sentOp["op_id"].get<std::string>()];
                if (!result.is_object() || result.value("status", std::string()) != "applied") {
                    ++failures;
                    continue;
                }
                // The new version becomes the base if a later push changes this root, and is what
                // the feed is compared with at the end.
                pushers[static_cast<std::size_t>(index)]
                    .own[sentOp["table"].get<std::string>() + "/" + sentOp["id"].get<std::string>()] =
                    result["version"];
            }
            pushNext(index);
        });
    };
    // Covers the half-open range from `from` to `to`: (0, kHeld) are the held pushers and (kHeld,
    // kPushers) the free ones.
    const auto allDone = [&](int from, int to) {
        return std::all_of(pushers.begin() + from, pushers.begin() + to,
                           [](const Pusher& p) { return p.done; });
    };

    // The puller asks for small pages from its cursor until every pusher is done and a page says
    // that nothing more follows.
    QNetworkAccessManager pullNetwork;
    Versions pulled;
    std::int64_t cursor = 0;
    int pages = 0;
    bool pullerDone = false;
    std::function<void()> pullNext = [&] {
        // Read before the request goes out. A page asked for while a push was still running might
        // have been built before that push committed, so it must not count as the last one, even
        // if all are done when it arrives.
        const bool lastRound = allDone(0, kPushers);
        QNetworkReply* reply =
            postRpc(pullNetwork, owner, "sync_pull",
                    {{"p_workspace_id", workspace}, {"p_since_seq", cursor}, {"p_limit", 20}});
        QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply, lastRound] {
            reply->deleteLater();
            const nlohmann::json page = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
            // A malformed page stops the puller and marks it done, so that the test fails on the
            // count and not on a timeout.
            if (!page.is_object() || !page["rows"].is_array() || !page["next_seq"].is_number_integer()) {
                ++failures;
                pullerDone = true;
                return;
            }
            ++pages;
            for (const nlohmann::json& element : page["rows"]) {
                // A root may come again after a change; the later page then replaces the version
                // noted before.
                pulled[element["table"].get<std::string>() + "/" + element["row"]["id"].get<std::string>()] =
                    element["row"]["version"];
            }
            cursor = page["next_seq"];
            if (lastRound && page["has_more"] != true) {
                pullerDone = true;
                return;
            }
            pullNext();
        });
    };

    // The held pushes wait on their last root, their new roots gone through.
    for (int i = 0; i < kHeld; ++i) {
        pushNext(i);
    }
    // The database itself tells when the held pushes are blocked: each shows up as an advisory
    // lock that is not granted. Starting the others sooner could let them finish before any push
    // was really held.
    ASSERT_TRUE(testing::waitUntil([&] {
        return std::stoi(cluster
                             .exec("select count(*)::text from pg_locks where locktype = 'advisory' "
                                   "and not granted")
                             .scalar()
                             .value_or("0")) >= kHeld;
    }));
    for (int i = kHeld; i < kPushers; ++i) {
        pushNext(i);
    }
    pullNext();
    // The others push everything meanwhile, and the puller reads past their rows.
    int pagesWhenFree = -1;
    // Two pages more are needed because one may have been on its way when the free pushers
    // finished. If 10 pages were in at that moment, the 11th may have been asked for earlier, but
    // the 12th was asked for afterwards and can reach past all their rows.
    ASSERT_TRUE(testing::waitUntil([&] {
        if (pagesWhenFree < 0 && allDone(kHeld, kPushers)) {
            pagesWhenFree = pages;
        }
        return pagesWhenFree >= 0 && pages >= pagesWhenFree + 2;
    }));
    // Shows that the locks still held these pushes back while the puller read on. Otherwise the
    // test would prove nothing about late commits.
    EXPECT_FALSE(allDone(0, kHeld));
    // Must run on the session that took the locks, since a session can release only its own.
    cluster.exec("select pg_advisory_unlock_all()");
    ASSERT_TRUE(testing::waitUntil([&] { return allDone(0, kPushers) && pullerDone; }));
    EXPECT_EQ(failures, 0);

    Versions pushed;
    for (const Pusher& pusher : pushers) {
        pushed.insert(pusher.own.begin(), pusher.own.end());
    }
    // 4 seeded roots and 8 × 6 × 12 = 576 new ones make 580. Changes of known roots raise versions
    // but add no entries.
    EXPECT_EQ(pushed.size(), static_cast<std::size_t>(kHeld + kPushers * kPushesEach * kNewRootsEach));
    Versions stored;
    // A second reading from zero, made after all pushes have committed, gives the final state
    // without the race. The loop follows `has_more`, so it does not depend on the rows fitting one
    // page.
    for (std::int64_t from = 0;;) {
        const nlohmann::json page = pull(owner, workspace, from, 1000);
        for (const nlohmann::json& element : page["rows"]) {
            stored[element["table"].get<std::string>() + "/" + element["row"]["id"].get<std::string>()] =
                element["row"]["version"];
        }
        from = page["next_seq"];
        if (page["has_more"] != true) {
            break;
        }
    }
    EXPECT_EQ(stored, pushed);
    // Every row was read at its last version: a row whose sequence the cursor had passed before it
    // committed would be missing, or stay at an older version.
    std::vector<std::string> missed;
    for (const auto& [root, version] : stored) {
        if (const auto found = pulled.find(root); found == pulled.end() || found->second != version) {
            missed.push_back(root + (found == pulled.end() ? " never read" : " read at an older version"));
        }
    }
    // The streamed part is evaluated only when the check fails, so `front` is not called on an
    // empty list.
    EXPECT_TRUE(missed.empty()) << missed.size() << " of " << stored.size() << " rows stepped over, "
                                << missed.front();
    // Together with the loop above, equal sizes mean that the puller saw no row beyond the stored
    // ones.
    EXPECT_EQ(pulled.size(), stored.size());
}

TEST(StandInSyncPull, CompactionRefusesOldCursorsAndTheGenerationTellsAReset) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner);
    pushResults(owner, nlohmann::json::array(
                           {pushOp(freshId(), "field_views", freshId(), 0, {{"workspace_id", workspace}})}));
    const nlohmann::json before = pull(owner, workspace, 0, 500);
    // The cursor of a client that has read the first row. The second push then moves the feed
    // beyond it, so compaction leaves this client behind.
    const std::int64_t old = before["next_seq"];
    pushResults(owner, nlohmann::json::array(
                           {pushOp(freshId(), "field_views", freshId(), 0, {{"workspace_id", workspace}})}));
    standIn.admin("POST", "feeds",
                  {{"workspace_id", workspace}, {"compact", true}, {"bump_generation", true}});

    const nlohmann::json tooOld = pull(owner, workspace, old, 500);
    EXPECT_EQ(tooOld["status"], "cursor_too_old");
    const nlohmann::json fromZero = pull(owner, workspace, 0, 500);
    // Starting from zero still works and gives both rows, so compaction gives up old cursors and
    // not current rows. This is how a refused client can recover.
    EXPECT_EQ(fromZero["status"], "ok");
    EXPECT_EQ(fromZero["rows"].size(), 2u);
    // The generation went up by the one bump asked for, which lets a client that kept the earlier
    // number notice the reset.
    EXPECT_EQ(fromZero["schema_generation"].get<int>(), before["schema_generation"].get<int>() + 1);
}

TEST(StandInSyncFetchRow, GivesTheRowOnlyToThoseWhoMaySeeIt) {
    StandInClient& standIn = StandInClient::shared();
    const RoleWorkspace w = RoleWorkspace::make();
    const std::string match = freshId();
    pushResults(w.owner,
                nlohmann::json::array({pushOp(freshId(), "matches", match, 0, {{"workspace_id", w.id}})}));
    // Returns the whole reply, because most cases look at the body and the last one at the status.
    const auto fetch = [&](const StandInUser& user, const std::string& table, const std::string& id) {
        return standIn.rpc(user, "sync_fetch_row", {{"p_table", table}, {"p_id", id}});
    };
    EXPECT_EQ(fetch(w.viewer, "matches", match).json()["id"], match);
    // A hidden row, an unknown id and an id looked up in the wrong table all give null, so the
    // caller cannot tell a row it may not see from one that does not exist.
    EXPECT_EQ(fetch(w.stranger, "matches", match).json(), nullptr);
    EXPECT_EQ(fetch(w.revoked, "matches", match).json(), nullptr);
    EXPECT_EQ(fetch(w.owner, "matches", freshId()).json(), nullptr);
    EXPECT_EQ(fetch(w.owner, "tactics", match).json(), nullptr);
    // The owner can see this workspace, so the 400 is about the table: this procedure does not
    // serve `workspaces`.
    EXPECT_EQ(fetch(w.owner, "workspaces", w.id).status, 400);
}

TEST(StandInSharedFeed, AMatchShareCarriesItsTacticsTeamsAndPlayersUntilRevoked) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const StandInUser guest = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner);
    // The match names `home` and `away`, the player belongs to `away`, and `boards` points to the
    // match. `unrelated` and `elsewhere` lie in the same workspace with no link to the match, and
    // show that the share does not open the whole workspace.
    const std::string home = freshId(), away = freshId(), player = freshId(), match = freshId(),
                      boards = freshId(), unrelated = freshId(), elsewhere = freshId();
    pushResults(
        owner,
        nlohmann::json::array({
            pushOp(freshId(), "teams", home, 0, {{"workspace_id", workspace}}),
            pushOp(freshId(), "teams", away, 0, {{"workspace_id", workspace}}),
            pushOp(freshId(), "teams", elsewhere, 0, {{"workspace_id", workspace}}),
            pushOp(freshId(), "players", player, 0, {{"workspace_id", workspace}, {"team_id", away}}),
            pushOp(freshId(), "matches", match, 0,
                   {{"workspace_id", workspace}, {"home_team_id", home}, {"away_team_id", away}}),
            pushOp(freshId(), "match_tactics", boards, 0, {{"workspace_id", workspace}, {"match_id", match}}),
            pushOp(freshId(), "tactics", unrelated, 0, {{"workspace_id", workspace}}),
        }));
    // No share reaches the guest yet: nothing, and the cursor stays where it was asked from.
    const nlohmann::json none =
        standIn.rpc(guest, "sync_pull_shared", {{"p_since_seq", 7}, {"p_limit", 500}}).json();
    EXPECT_TRUE(none["rows"].empty());
    // Any cursor but 0 will do for the question: an answer of 0 would send the guest back to the
    // start.
    EXPECT_EQ(none["next_seq"], 7);
    EXPECT_EQ(none["has_more"], false);
    const nlohmann::json share = standIn.admin("POST", "shares",
                                               {{"entity_type", "match"},
                                                {"entity_id", match},
                                                {"workspace_id", workspace},
                                                {"from", owner.id},
                                                {"to", guest.id}});
    // Reads from 0 each time, so the result is what the guest may see now and not what has changed
    // since an earlier call.
    const auto sharedIds = [&] {
        const nlohmann::json page =
            standIn.rpc(guest, "sync_pull_shared", {{"p_since_seq", 0}, {"p_limit", 500}}).json();
        std::set<std::string> ids;
        for (const nlohmann::json& element : page["rows"]) {
            ids.insert(element["row"]["id"].get<std::string>());
        }
        return ids;
    };
    EXPECT_EQ(sharedIds(), (std::set<std::string>{home, away, player, match, boards}));
    EXPECT_EQ(standIn.rpc(guest, "sync_fetch_row", {{"p_table", "matches"}, {"p_id", match}}).json()["id"],
              match);
    // A recipient reads but never writes, and has no workspace feed.
    const auto push = pushResults(
        guest,
        nlohmann::json::array({pushOp("g" + match, "matches", match, 1, {{"workspace_id", workspace}})}));
    // Base 1 is the match's current version, so the refusal is about rights and not about a stale
    // base.
    EXPECT_EQ(push.at("g" + match).at("code"), "42501");
    EXPECT_EQ(
        standIn.rpc(guest, "sync_pull", {{"p_workspace_id", workspace}, {"p_since_seq", 0}, {"p_limit", 5}})
            .status,
        403);

    standIn.admin("POST", "share-status", {{"id", share["id"]}, {"status", "revoked"}});
    // Revoking takes back everything that came with the match, even when the guest reads from the
    // beginning again.
    EXPECT_TRUE(sharedIds().empty());
    EXPECT_EQ(standIn.rpc(guest, "sync_fetch_row", {{"p_table", "matches"}, {"p_id", match}}).json(),
              nullptr);
}

}  // namespace
}  // namespace corvane::standin_tests
