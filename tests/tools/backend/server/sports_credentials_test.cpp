// The sports-data key row: its owner reads back the key it wrote while the database holds it
// sealed, so a copy of the data folder does not give the outside service's key away (who else may
// reach the row is the settings suite's access test).
#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

StandInReply saveSportsKey(const StandInUser& caller, const std::string& userId, const std::string& key) {
    return StandInClient::shared().asUser(caller, "POST", "/rest/v1/user_sports_credentials",
                                          {{"user_id", userId}, {"api_key", key}},
                                          {{"Prefer", "resolution=merge-duplicates,return=representation"}});
}

TEST(StandInSportsCredentials, TheOwnerReadsItsKeyWhileTheDatabaseHoldsItSealed) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser("sealed");
    const std::string first = "first-" + freshId();
    const std::string second = "second-" + freshId();

    const StandInReply saved = saveSportsKey(user, user.id, first);
    ASSERT_EQ(saved.status, 201) << saved.body.toStdString();
    EXPECT_EQ(saved.json()[0]["api_key"], first);
    // A second save merges into the one row.
    ASSERT_EQ(saveSportsKey(user, user.id, second).status, 201);
    const nlohmann::json rows =
        standIn.asUser(user, "GET", "/rest/v1/user_sports_credentials?select=user_id,api_key").json();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["api_key"], second);

    standin::PgConnection owner = clusterOwner();
    const standin::PgResult stored = owner.exec(
        "select encode(api_key_sealed, 'escape') from private.sports_credentials where user_id = $1::uuid",
        {user.id});
    ASSERT_EQ(stored.rows.size(), 1u);
    ASSERT_TRUE(stored.rows[0][0]);
    EXPECT_EQ(stored.rows[0][0]->find(second), std::string::npos);
    EXPECT_EQ(stored.rows[0][0]->find(first), std::string::npos);
    // No request role reads the sealed rows or the sealing key directly.
    EXPECT_EQ(
        *owner
             .exec(
                 "select has_table_privilege('authenticated', 'private.sports_credentials', 'select')::text "
                 "|| has_table_privilege('authenticated', 'private.sealing_keys', 'select')::text")
             .scalar(),
        "falsefalse");
}

}  // namespace
}  // namespace corvane::standin_tests
