#include "core/providers/followed_value.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace {

// A value that loads after it is made, as a stream's does: 0 while loading.
class Loads : public Observable<int> {
public:
    void carryOver(const Loads& previous) {
        if (state() == 0 && previous.state() != 0) {
            set(previous.state());
        }
    }
};

// Every value built, newest last.
std::vector<std::shared_ptr<Loads>>& built() {
    static std::vector<std::shared_ptr<Loads>> values;
    return values;
}

const Provider<Observable<int>> sourceProvider{"sourceProvider", [](ProviderRef&) {
                                                   return Observable<int>(1);
                                               }};
const Provider<Loads> rowsProvider{"rowsProvider", [](ProviderRef& ref) {
                                       ref.watch(sourceProvider);
                                       built().push_back(std::make_shared<Loads>());
                                       return built().back();
                                   }};
const ProviderFamily<Loads, std::string> rowsByIdProvider{"rowsByIdProvider",
                                                          [](ProviderRef& ref, const std::string&) {
                                                              ref.watch(sourceProvider);
                                                              built().push_back(std::make_shared<Loads>());
                                                              return built().back();
                                                          }};
// Watches the rows without being a stream itself: its own value is made from theirs.
const Provider<Observable<int>> derivedProvider{
    "derivedProvider", [](ProviderRef& ref) {
        return Observable<int>(ref.watch(rowsProvider)->state() * 10);
    }};
const Provider<Observable<int>> plainProvider{"plainProvider", [](ProviderRef& ref) {
                                                  ref.watch(sourceProvider);
                                                  return Observable<int>(0);
                                              }};

class FollowedValueTest : public ::testing::Test {
protected:
    void SetUp() override { built().clear(); }
    void TearDown() override { built().clear(); }

    ProviderContainer container;
    int changes = 0;
};

TEST_F(FollowedValueTest, ARebuiltLoadingValueShowsWhatItReplacedUntilItLoads) {
    FollowedValue<Loads> followed;
    followed.follow(container, rowsProvider, [&] { ++changes; });
    built().back()->set(4);
    ASSERT_EQ(followed.get()->state(), 4);

    // The source goes (a sync pass): the rows are made again and start with what was shown.
    container.invalidate(sourceProvider);
    ASSERT_EQ(built().size(), 2u);
    EXPECT_EQ(followed.get(), built()[1].get());
    EXPECT_EQ(followed.get()->state(), 4);
    // Its own first value replaces the carried one and is heard.
    const int before = changes;
    built()[1]->set(5);
    EXPECT_EQ(followed.get()->state(), 5);
    EXPECT_EQ(changes, before + 1);
    built()[0]->set(9);
    EXPECT_EQ(changes, before + 1) << "the replaced value is no longer heard";
}

TEST_F(FollowedValueTest, OnlyAValueMadeAgainDuringTheInvalidationCarriesOver) {
    // Made again inside another's build: what the derived value computes from sees the carried rows.
    auto derived = container.listen(derivedProvider);
    built().back()->set(3);
    container.invalidate(sourceProvider);
    EXPECT_EQ(container.read(derivedProvider)->state(), 30);

    // A value nothing kept: made later, afresh.
    container.read(rowsByIdProvider("a"))->set(7);
    container.invalidate(sourceProvider);
    container.flush();
    EXPECT_EQ(container.read(rowsByIdProvider("a"))->state(), 0);
    // Another member of a family is another value, never the one of the first member.
    auto a = container.listen(rowsByIdProvider("a"));
    container.read(rowsByIdProvider("a"))->set(8);
    EXPECT_EQ(container.read(rowsByIdProvider("b"))->state(), 0);

    // A value without a carry is made as it always was.
    auto plain = container.listen(plainProvider);
    container.read(plainProvider)->set(6);
    container.invalidate(sourceProvider);
    EXPECT_EQ(container.read(plainProvider)->state(), 0);
    EXPECT_EQ(container.read(rowsByIdProvider("a"))->state(), 8);
}

}  // namespace
}  // namespace corvane
