/*
 * Checks that edits of one tactic run strictly one after another while another tactic's edits do
 * not wait for them. It also checks that a rebuilt repository goes on using the same queue.
 */
#include "features/tactics/data/repository/tactic_edit_queue.h"

#include <gtest/gtest.h>

#include "features/tactics/data/repository/tactic_providers.h"
#include "tests/core/database/database_test_support.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::waitUntil;

TEST(TacticEditQueueTest, AnEditStartsOnlyAfterTheTacticsEarlierEditFinishedEvenAFailedOne) {
    TacticEditQueue queue;
    // Stays unfinished until the test ends it, which keeps the first edit running for as long as
    // needed.
    QPromise<int> held;
    held.start();
    std::vector<std::string> started;
    auto first = queue.run<int>("t1", [&] {
        started.push_back("first");
        return held.future();
    });
    auto second = queue.run<int>("t1", [&] {
        started.push_back("second");
        return QtFuture::makeReadyFuture(2);
    });
    auto other = queue.run<int>("t2", [&] {
        started.push_back("other tactic");
        return QtFuture::makeReadyFuture(3);
    });
    ::corvane::testing::drainEvents();
    // The pending events have been processed by now, so "second" is missing because it is held
    // back, not because it had no chance to start.
    EXPECT_EQ(started, (std::vector<std::string>{"first", "other tactic"}));
    EXPECT_TRUE(queue.busy("t1"));

    // The failure belongs to the first edit's future alone; the second edit still starts and
    // returns its own result.
    held.setException(std::make_exception_ptr(std::runtime_error("refused")));
    held.finish();
    ASSERT_TRUE(waitUntil([&] { return second.isFinished(); }));
    EXPECT_EQ(second.result(), 2);
    EXPECT_THROW(first.waitForFinished(), std::runtime_error);
    EXPECT_EQ(started.back(), "second");
    EXPECT_FALSE(queue.busy("t1"));
}

TEST(TacticEditQueueTest, RepositoriesOfOneContainerShareTheQueueAcrossRebuilds) {
    ::corvane::testing::TempDatabase temp;
    auto database = temp.open();
    ProviderContainer container({appDatabaseProvider.overrideWith([database](ProviderRef&) { return database; })});
    const auto queue = container.read(tacticEditQueueProvider);
    const auto before = container.read(tacticRepositoryProvider);
    // The bump makes the container build a new repository. With a new queue as well, an edit still
    // running through the old one could overlap an edit from the new one.
    container.read(syncRevisionProvider)->bump();
    EXPECT_NE(container.read(tacticRepositoryProvider), before);
    EXPECT_EQ(container.read(tacticEditQueueProvider), queue);
}

}  // namespace
}  // namespace corvane::tactics
