#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/json/json_number.h"

namespace corvane::json {
namespace {

struct RoundCase {
    double input;
    const char* written;
};

TEST(RoundFourPlaces, WritesAggregateNumbers) {
    const RoundCase cases[] = {
        {0.123449, "0.1234"},  {0.12346, "0.1235"},   {1.03125, "1.0313"}, {-1.03125, "-1.0313"},
        {2.00004, "2"},        {-0.00004, "0"},       {-0.0, "0"},         {2.5, "2.5"},
        {0.00001, "0"},        {0.00005, "0.0001"},   {12.0, "12"},        {1e15, "1e+15"},
        {-7.99995, "-8"},      {0.30000000000000004, "0.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundedJson(c.input).dump(), c.written) << "input " << c.input;
    }
}

TEST(RoundFourPlaces, KeepsIntegerKindApart) {
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(roundFourPlaces(3.00001)));
    EXPECT_TRUE(std::holds_alternative<double>(roundFourPlaces(3.5)));
    // 1e15 is whole but too large to count as an integer of the aggregate form.
    EXPECT_TRUE(std::holds_alternative<double>(roundFourPlaces(1e15)));
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(roundFourPlaces(999999999999999.0)));
}

TEST(RoundFourPlaces, LeavesNonFiniteValuesAlone) {
    EXPECT_TRUE(std::isnan(std::get<double>(roundFourPlaces(std::numeric_limits<double>::quiet_NaN()))));
    EXPECT_TRUE(std::isinf(std::get<double>(roundFourPlaces(std::numeric_limits<double>::infinity()))));
}

TEST(FormatFixed, BreaksExactTiesAwayFromZero) {
    EXPECT_EQ(formatFixedHalfAwayFromZero(0.125, 2), "0.13");
    EXPECT_EQ(formatFixedHalfAwayFromZero(-0.125, 2), "-0.13");
    EXPECT_EQ(formatFixedHalfAwayFromZero(2.5, 0), "3");
    EXPECT_EQ(formatFixedHalfAwayFromZero(9.99995, 4), "10.0000");
    // 0.1 + 0.2 lies above 0.3 in binary but far from a tie.
    EXPECT_EQ(formatFixedHalfAwayFromZero(0.1 + 0.2, 4), "0.3000");
}

TEST(WholeReals, AreWrittenWithAPointZero) {
    OrderedJson object;
    object["x"] = 1.0;
    object["y"] = 68.0;
    object["z"] = 0.5399999999999999;
    object["n"] = 3;
    EXPECT_EQ(object.dump(), R"({"x":1.0,"y":68.0,"z":0.5399999999999999,"n":3})");
}

}  // namespace
}  // namespace corvane::json
