/*
 * Checks how profiles are stored locally and how nickname calls reach the backend, using a
 * temporary database and a scripted HTTP server. Each repository() call builds a new object over
 * the same database, so rows outlive the repository that wrote them. Signing in costs one request,
 * so a count of 1 proves that nothing else was sent. Times come from a manual clock, which lets
 * the tests compare them exactly.
 */
#include "features/profiles/data/profile_repository.h"

#include <gtest/gtest.h>

#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/scripted_http_server.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using testing::await;
using testing::failureCode;

// The clock starts here, and the expected times below are written as offsets from it.
const Timestamp kProfileAt = time::fromDatabaseSeconds(1'740'000'000);
// The user id in this reply is the same "u-1" that repository() uses by default, so the session
// and the repository agree on who is signed in.
constexpr const char* kSignedIn =
    R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3600,"user":{"id":"u-1"}})";

class ProfileRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { database = temp.open(std::nullopt, clock); }

    std::shared_ptr<BackendClient> signedInClient() {
        auto client = std::make_shared<BackendClient>(BackendClient::Options{AppConfig::fromValues(server.url(), "key")});
        // Scripted before the sign-in, which sends its request at once and needs an answer
        // waiting.
        server.script("/auth/v1/token", {200, kSignedIn});
        await(client->signInWithPassword("c@x.org", "pw"));
        return client;
    }
    // Passing std::nullopt as the user gives a repository with a working client but nobody signed
    // in, a different case from having no client.
    ProfileRepository repository(std::shared_ptr<BackendClient> client, std::optional<std::string> userId = "u-1") {
        return ProfileRepository({std::move(client), database, std::move(userId), clock});
    }
    // Empty when there is no such row, so the tests read through it only after a row has been
    // written.
    std::optional<db::Profile> row(const std::string& id) {
        return await(database->run([id](db::DatabaseSession& s) {
            return s.selectOptional(db::Query<db::ProfilesTable>().where(db::ProfilesTable::id.equals(id)));
        }));
    }
    /// The ValidationException of a refused `set_my_nickname`.
    std::pair<std::string, std::string> refusal(ProfileRepository& profiles) {
        // Only a ValidationException is turned into a pair. Any other exception leaves the helper
        // and fails the test, and a call that succeeds returns a marker that matches no expected
        // case.
        try {
            await(profiles.setNickname("coach_1"));
        } catch (const ValidationException& error) {
            return {error.code().value_or(""), error.message()};
        }
        return {"(no failure)", ""};
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kProfileAt);
    testing::ScriptedHttpServer server;
    // Declared before database, because members are destroyed in reverse order: the database
    // pointer is released first, and the temporary directory goes after it.
    testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
};

TEST_F(ProfileRepositoryTest, UpsertLocalKeepsOrClearsAStoredNicknameAndWritesBothTimes) {
    ProfileRepository profiles = repository(nullptr);
    await(profiles.upsertLocal("u-1", "  ann_1 ", {.displayName = "  Ann  "}));
    EXPECT_EQ(row("u-1")->nickname, "ann_1");
    EXPECT_EQ(row("u-1")->displayName, "Ann");
    clock->advance(60s);
    // No nickname means "keep what is stored", while a blank display name clears the stored one.
    await(profiles.upsertLocal("u-1", std::nullopt, {.displayName = " "}));
    EXPECT_EQ(row("u-1")->nickname, "ann_1");
    EXPECT_FALSE(row("u-1")->displayName);
    // No creation time was passed, so the update writes the current time over the old one: the
    // start plus the 60 seconds just advanced.
    EXPECT_EQ(row("u-1")->createdAt, kProfileAt + 60s);
    // An empty nickname removes the stored one here because the option asks for it.
    await(profiles.upsertLocal("u-1", "", {.clearMissingNickname = true}));
    EXPECT_FALSE(row("u-1")->nickname);
}

TEST_F(ProfileRepositoryTest, SettingANicknameValidatesFirstThenNeedsASessionAndAUser) {
    // There is no client here, yet the codes are about the nickname. Validation therefore comes
    // first, and only a valid name gets as far as "missing_config".
    EXPECT_EQ(failureCode(repository(nullptr).setNickname("  ")), "nickname.empty");
    EXPECT_EQ(failureCode(repository(nullptr).setNickname("ab")), "nickname.format");
    EXPECT_EQ(failureCode(repository(nullptr).setNickname("Admin")), "nickname.reserved");
    EXPECT_EQ(failureCode(repository(nullptr).setNickname("coach_1")), "missing_config");
    auto client = signedInClient();
    EXPECT_EQ(failureCode(repository(client, std::nullopt).setNickname("coach_1")), "signed_out");
    EXPECT_EQ(server.requests().size(), 1u);  // only the sign-in

    // The stored row keeps the nickname only: the name is cleared and both times are now.
    ProfileRepository profiles = repository(client);
    // Stored with a name and a creation time one hour back, so that clearing the one and
    // overwriting the other can be seen afterwards.
    await(profiles.upsertLocal("u-1", std::nullopt, {.displayName = "Ann", .createdAt = kProfileAt - 3600s}));
    // Recording starts before the change, so the new row has to arrive through the watch without a
    // second query.
    auto mine = testing::record(profiles.watchMine());
    server.script("/rest/v1/rpc/set_my_nickname", {200, R"("coach_1")"});
    clock->advance(5s);
    await(profiles.setNickname("  Coach_1 "));
    // The name is trimmed and lowercased before it is sent.
    EXPECT_EQ(server.requests().back().body, R"({"p_nickname":"coach_1"})");
    // The watch may first deliver the old row, which has no nickname, so the wait goes on until
    // the latest value has one. The order of the conditions keeps back() off an empty list and the
    // arrow off an empty optional.
    ASSERT_TRUE(testing::waitUntil([&] { return !mine->values.empty() && mine->values.back() && mine->values.back()->nickname; }));
    EXPECT_EQ(mine->values.back()->nickname, "coach_1");
    EXPECT_FALSE(mine->values.back()->displayName);
    EXPECT_EQ(mine->values.back()->createdAt, kProfileAt + 5s);
}

TEST_F(ProfileRepositoryTest, BackendRefusalsOfANicknameReadAsTheUserShouldSeeThem) {
    auto client = signedInClient();
    ProfileRepository profiles = repository(client);
    struct Case {
        int status;
        const char* body;
        std::pair<std::string, std::string> expected;
    };
    // A duplicate key gets the "taken" text from its code alone. For 22023 the message decides, in
    // any letter case, and other codes keep the backend's own message. The code itself is passed
    // on unchanged in each case.
    const Case cases[] = {
        {409, R"({"code":"23505","message":"duplicate key value"})", {"23505", "That nickname is taken."}},
        {400, R"({"code":"22023","message":"Nickname TAKEN"})", {"22023", "That nickname is taken."}},
        {400, R"({"code":"22023","message":"Nickname Already Set"})", {"22023", "Your nickname is already set."}},
        {400, R"({"code":"22023","message":"that nickname is reserved"})", {"22023", "That nickname is reserved."}},
        {400, R"({"code":"P0001","message":"slow down"})", {"P0001", "slow down"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.body);
        server.script("/rest/v1/rpc/set_my_nickname", {test.status, test.body});
        EXPECT_EQ(refusal(profiles), test.expected);
    }
    // None of the refused calls may leave a local row behind.
    EXPECT_FALSE(row("u-1"));
}

TEST_F(ProfileRepositoryTest, LookupChecksTheSessionFirstAndReadsOnlyCompleteRows) {
    // The reverse of setting a nickname: a blank name without a client reports the configuration,
    // so the session is checked before the text.
    EXPECT_EQ(failureCode(repository(nullptr).lookupByNickname("   ")), "missing_config");
    auto client = signedInClient();
    ProfileRepository profiles = repository(client);
    // With a session, a blank name simply finds nobody. The request count stays at 1, so the
    // backend is not asked.
    EXPECT_FALSE(await(profiles.lookupByNickname("   ")));
    EXPECT_EQ(server.requests().size(), 1u);

    server.script("/rest/v1/rpc/lookup_profile_by_nickname",
                  {200, R"([{"id":"u-2","nickname":"ann_1","display_name":null}])"});
    const auto found = await(profiles.lookupByNickname(" Ann_1 "));
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (sharing::PublicProfile{"u-2", "ann_1", std::nullopt}));
    EXPECT_EQ(server.requests().back().body, R"({"p_nickname":"ann_1"})");

    // No match, no nickname, an empty nickname and an object in place of a list all count as "not
    // found" and do not throw.
    for (const char* reply : {"[]", R"([{"id":"u-2","display_name":"Ann"}])", R"([{"id":"u-2","nickname":""}])", "{}"}) {
        SCOPED_TRACE(reply);
        server.script("/rest/v1/rpc/lookup_profile_by_nickname", {200, reply});
        EXPECT_FALSE(await(profiles.lookupByNickname("ann_1")));
    }
    // A refusal by the backend is different from finding nobody: it is thrown with its code.
    server.script("/rest/v1/rpc/lookup_profile_by_nickname", {400, R"({"code":"42501","message":"denied"})"});
    EXPECT_EQ(failureCode(profiles.lookupByNickname("ann_1")), "42501");
}

}  // namespace
}  // namespace corvane
