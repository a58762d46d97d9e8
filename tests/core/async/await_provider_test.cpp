/*
 * Checks that awaiting an auto-disposed provider keeps it alive for as long as its future is open,
 * and lets it go afterwards. The provider and the test meet in one static Pending, which holds the
 * promise and counts disposals.
 */
#include "core/async/await_provider.h"

#include <gtest/gtest.h>

#include <QFuture>
#include <QPromise>

#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

// An asynchronous provider that is disposed when unwatched, completed by the test through `promise`.
struct Pending {
    std::shared_ptr<QPromise<int>> promise = std::make_shared<QPromise<int>>();
    int disposed = 0;
};

// The provider is a namespace constant, so its functions cannot capture a test's locals and reach
// the state through here. A test has to assign a fresh Pending before it reads the provider.
Pending& pending() {
    static Pending state;
    return state;
}

const Provider<QFuture<int>> answerProvider{"answerProvider",
                                            [](ProviderRef& ref) {
                                                ref.onDispose([] { ++pending().disposed; });
                                                pending().promise->start();
                                                return pending().promise->future();
                                            },
                                            ProviderOptions{.autoDispose = true}};

TEST(AwaitWidgetProvider, KeepsTheProviderAliveUntilItsFutureCompletes) {
    pending() = Pending{};
    ProviderContainer container;
    QObject context;
    QFuture<int> future = awaitWidgetProvider(container, answerProvider, &context);
    // The flush is where an unwatched provider would be disposed if the wait did not hold it.
    container.flush();
    EXPECT_TRUE(container.exists(answerProvider)) << "nothing watches it, yet the wait keeps it";
    EXPECT_EQ(pending().disposed, 0);

    pending().promise->addResult(42);
    pending().promise->finish();
    ASSERT_TRUE(testing::waitUntil([&] { return pending().disposed == 1; }));
    EXPECT_EQ(future.result(), 42);
    EXPECT_FALSE(container.exists(answerProvider));
}

}  // namespace
}  // namespace corvane
