/*
 * Covers the small parts around the sync engine: the in-memory transport and how its replies are
 * read, the revision counter, the set of live tactic sessions and the binding that registers an
 * open editor. Several of them meet in global hooks, which the tests set or let a provider set,
 * and then check for removal. Provider lifetimes are driven by scopes, with flushes and drained
 * events before the result is read.
 */
#include <gtest/gtest.h>

#include "core/json/json.h"
#include "core/sync/local_change_hook.h"
#include "core/sync/sync_revision.h"
#include "core/sync/sync_transport.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/in_memory_sync_transport.h"

namespace corvane {
namespace {

using testing::await;
using testing::InMemorySyncTransport;

TEST(SyncTransportTest, TheInMemoryTransportAnswersAsTheBackendWould) {
    InMemorySyncTransport fake;
    SyncTransport transport = fake.transport();

    // An empty list of workspaces is answered without a call to the backend.
    EXPECT_TRUE(await(transport.heads({})).empty());
    EXPECT_TRUE(fake.calls().empty());
    // Sequence numbers may arrive as text, null or a real: null becomes 0 and 3.7 is cut to 3.
    // Workspace `a` appears twice, as "12" and 14, and ends as 14.
    fake.scriptReply(
        "heads",
        OrderedJson::parse(R"([{"workspace_id":"a","head_seq":"12"},{"workspace_id":"b","head_seq":null},
                                                    {"workspace_id":"c","head_seq":3.7},{"workspace_id":"a","head_seq":14}])"));
    EXPECT_EQ(await(transport.heads({"a", "b", "c"})),
              (std::map<std::string, std::int64_t>{{"a", 14}, {"b", 0}, {"c", 3}}));

    // A JSON null is a valid answer meaning that there is no such row, so it gives an empty
    // optional and not an error.
    fake.scriptReply("fetchRow", nullptr);
    EXPECT_EQ(await(transport.fetchRow("tactics", "t")), std::nullopt);
    EXPECT_EQ(fake.calls().back().arguments, OrderedJson::parse(R"({"p_table":"tactics","p_id":"t"})"));

    fake.scriptReply("push", "not an object");
    EXPECT_THROW(await(transport.push(OrderedJson::array())), std::runtime_error);
    fake.scriptError("pull", std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_THROW(await(transport.pull("w", 0, 500)), std::runtime_error);
    // The arguments are recorded even though the call failed.
    EXPECT_EQ(fake.calls().back().arguments,
              OrderedJson::parse(R"({"p_workspace_id":"w","p_since_seq":0,"p_limit":500})"));

    EXPECT_EQ(transport.currentUserId(), std::nullopt);
    fake.setCurrentUserId("user");
    EXPECT_EQ(transport.currentUserId(), "user");

    EXPECT_EQ(
        pushOperation("op", SyncRoot{SyncRootTable::matchTactics, "mt"}, 3, OrderedJson::object()).dump(),
        R"({"op_id":"op","table":"match_tactics","id":"mt","base_version":3,"row":{}})");
}

TEST(SyncRevisionTest, BumpReturnsThePreviousRevisionAndTheHookFollowsItsProvider) {
    std::vector<std::int64_t> heard;
    {
        // The container's scope ends before the last checks, because destroying it is what has to
        // remove the hook.
        ProviderContainer container;
        auto revision = container.read(syncRevisionProvider);
        const Subscription subscription =
            revision->listen([&](std::int64_t value) { heard.push_back(value); });
        EXPECT_EQ(revision->bump(), 0);
        EXPECT_EQ(revision->state(), 1);
        container.read(syncLibraryRefreshProvider);
        ASSERT_TRUE(libraryRefreshHook());
        // The hook bumps the same revision again, which is why the listener hears 2 after the 1
        // from the direct call.
        libraryRefreshHook()();
    }
    EXPECT_FALSE(libraryRefreshHook());
    EXPECT_EQ(heard, (std::vector<std::int64_t>{1, 2}));
}

TEST(TacticIdRegistryTest, ChangesPublishOnlyWhenTheSetChanges) {
    LiveTacticSessions sessions;
    int published = 0;
    const Subscription subscription = sessions.listen([&](const std::set<std::string>&) { ++published; });
    sessions.add("t");
    // Adding an id that is already present changes nothing and must not publish.
    sessions.add("t");
    EXPECT_EQ(published, 1);
    EXPECT_FALSE(sessions.remove("u"));
    EXPECT_EQ(published, 1);

    int requests = 0;
    sessions.leave("t");  // before the scheduler started: nothing to request
    sessions.add("t");
    setLocalChangeHook([&] { ++requests; });
    sessions.leave("t");
    // The id is already gone, so this second call makes no request; only a leave that removes
    // something calls the hook.
    sessions.leave("t");
    // The hook holds a reference to the local `requests`, so it has to be cleared before the test
    // returns.
    setLocalChangeHook({});
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(sessions.contains("t"));
}

TEST(OpenTacticEditorBindingTest, KeepsTheIdRegisteredWhileWatched) {
    ProviderContainer container;
    auto editors = container.read(openTacticEditorsProvider);
    // Keeps the editors provider watched for the whole test, so that dropping a binding is the
    // only change the checks can see.
    const ProviderSubscription keepEditors = container.listen(openTacticEditorsProvider);
    {
        ProviderSubscription binding = container.listen(openTacticEditorBindingProvider("t1"));
        ::corvane::testing::drainEvents();
        EXPECT_TRUE(editors->contains("t1"));
    }
    // The end of the subscription takes effect only after the container is flushed and pending
    // events have run; checking earlier could still find the id.
    container.flush();
    ::corvane::testing::drainEvents();
    EXPECT_FALSE(editors->contains("t1"));

    { ProviderSubscription binding = container.listen(openTacticEditorBindingProvider("t2")); }
    // This binding was dropped before any events were drained, so a registration still waiting to
    // run must not add the id after its watcher has gone.
    container.flush();
    ::corvane::testing::drainEvents();
    EXPECT_FALSE(editors->contains("t2"));
}

}  // namespace
}  // namespace corvane
