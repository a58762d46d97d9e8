#include "core/providers/followed_value.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvane {
namespace {

// Every value the provider built, newest last; 0 stands for one still loading.
std::vector<std::shared_ptr<Observable<int>>>& built() {
    static std::vector<std::shared_ptr<Observable<int>>> values;
    return values;
}

const Provider<Observable<int>> loadingProvider{"loadingProvider", [](ProviderRef&) {
                                                    built().push_back(std::make_shared<Observable<int>>(0));
                                                    return built().back();
                                                }};

bool loaded(const Observable<int>& value) { return value.state() != 0; }

class FollowedValueTest : public ::testing::Test {
protected:
    void SetUp() override { built().clear(); }
    void TearDown() override { built().clear(); }

    ProviderContainer container;
    FollowedValue<Observable<int>> followed;
    int changes = 0;
};

TEST_F(FollowedValueTest, ARebuildWaitsBehindTheLoadedValueUntilItHasLoaded) {
    followed.follow(container, loadingProvider, [&] { ++changes; }, loaded);
    built().back()->set(1);
    ASSERT_EQ(followed.get()->state(), 1);

    // A rebuild still loading: the loaded value stays, and so do its changes.
    container.invalidate(loadingProvider);
    ASSERT_EQ(built().size(), 2u);
    EXPECT_EQ(followed.get(), built()[0].get());
    const int before = changes;
    built()[0]->set(2);
    EXPECT_EQ(followed.get()->state(), 2);
    EXPECT_EQ(changes, before + 1);

    // A second rebuild replaces the waiting one; the first that loads is taken and heard.
    container.invalidate(loadingProvider);
    ASSERT_EQ(built().size(), 3u);
    built()[1]->set(5);
    EXPECT_EQ(followed.get(), built()[0].get()) << "a replaced successor is no longer followed";
    built()[2]->set(7);
    EXPECT_EQ(followed.get(), built()[2].get());
    EXPECT_EQ(changes, before + 2);
    built()[0]->set(3);
    EXPECT_EQ(changes, before + 2) << "the value it replaced is no longer heard";
    built()[2]->set(8);
    EXPECT_EQ(followed.get()->state(), 8);
    EXPECT_EQ(changes, before + 3);
}

TEST_F(FollowedValueTest, ARebuildIsTakenAtOnceWithoutAReadinessOrWhileNothingHasLoaded) {
    const struct {
        const char* name;
        bool withReady;
        bool firstLoaded;
    } cases[] = {{"no readiness", false, true}, {"nothing loaded yet", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        built().clear();
        ProviderContainer own;
        FollowedValue<Observable<int>> value;
        int heard = 0;
        value.follow(own, loadingProvider, [&] { ++heard; },
                     c.withReady ? std::function<bool(const Observable<int>&)>(loaded) : nullptr);
        if (c.firstLoaded) {
            built().back()->set(1);
        }
        const int before = heard;
        own.invalidate(loadingProvider);
        EXPECT_EQ(value.get(), built().back().get());
        EXPECT_EQ(value.get()->state(), 0);
        EXPECT_EQ(heard, before + 1);
    }
}

}  // namespace
}  // namespace corvane
