/*
 * Checks that generated version 7 UUIDs carry the clock's milliseconds, sort as text in the order
 * they were made, and stay unique across threads. A manual clock makes time stand still or run
 * backwards, so the order must come from the generator's own state. The thread test uses the
 * shared newUuidV7 function instead of a generator of its own.
 */
#include "core/ids/uuid_v7.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "tests/support/manual_clock.h"

namespace corvane {
namespace {

using namespace std::chrono;

TEST(UuidV7, HasTheVersionVariantAndTimestamp) {
    auto clock = std::make_shared<ManualClock>(time::fromEpochMilliseconds(0x0191'2345'6789));
    UuidV7Generator generator(clock, 7);
    const std::string id = generator.next();
    ASSERT_TRUE(isUuidText(id)) << id;
    // The 48-bit timestamp fills the first twelve hex digits, split by the hyphen after the
    // eighth. Index 14 is the version, and index 19 holds the variant bits 10, hence 8, 9, a or b.
    EXPECT_EQ(id.substr(0, 8), "01912345");
    EXPECT_EQ(id.substr(9, 4), "6789");
    EXPECT_EQ(id[14], '7');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);

    for (char c : id) {
        EXPECT_FALSE(c >= 'A' && c <= 'F');
    }
}

TEST(UuidV7, SortsInOrderOfMakingWithinOneMillisecond) {
    auto clock = std::make_shared<ManualClock>(time::fromEpochMilliseconds(1'700'000'000'000));
    UuidV7Generator generator(clock, 1);
    std::string previous = generator.next();
    // Far more than the counter holds: the timestamp is carried forward instead of repeating.
    for (int i = 0; i < 10'000; ++i) {
        const std::string next = generator.next();
        ASSERT_LT(previous, next) << i;
        previous = next;
    }
}

TEST(UuidV7, StaysOrderedWhenTheClockStepsBack) {
    auto clock = std::make_shared<ManualClock>(time::fromEpochMilliseconds(1'700'000'000'000));
    UuidV7Generator generator(clock, 3);
    const std::string first = generator.next();
    // The clock now reads earlier than the timestamp in the first id, so using that reading as it
    // is would sort the next id before it.
    clock->advance(-seconds{5});
    EXPECT_LT(first, generator.next());
}

TEST(UuidV7, IsUniqueAcrossThreads) {
    std::vector<std::vector<std::string>> made(4);
    std::vector<std::thread> threads;
    // Each thread appends to its own list and the outer vector is not resized meanwhile, so no
    // lock is needed; the lists are read after the joins.
    for (auto& list : made) {
        threads.emplace_back([&list] {
            for (int i = 0; i < 2000; ++i) {
                list.push_back(newUuidV7());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::set<std::string> all;
    for (const auto& list : made) {
        all.insert(list.begin(), list.end());
    }
    EXPECT_EQ(all.size(), 8000u);
}

TEST(UuidText, ChecksTheShape) {
    EXPECT_TRUE(isUuidText("0191b0c2-7d4e-7abc-8def-0123456789AB"));
    // This text has the right length of 36 but lacks the first hyphen, so a length check alone
    // would accept it.
    EXPECT_FALSE(isUuidText("0191b0c27d4e-7abc-8def-0123456789ab0"));
    EXPECT_FALSE(isUuidText("0191b0c2-7d4e-7abc-8def-0123456789ag"));
    EXPECT_FALSE(isUuidText(""));
}

}  // namespace
}  // namespace corvane
