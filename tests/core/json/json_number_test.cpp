#include "core/json/json_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/json/json.h"

namespace corvane::json {
namespace {

struct RoundCase {
    double input;
    const char* written;
};

TEST(RoundFourPlaces, WritesAggregateNumbers) {
    const RoundCase cases[] = {
        {0.123449, "0.1234"}, {0.12346, "0.1235"},
        {1.03125, "1.0313"},  {-1.03125, "-1.0313"},
        {2.00004, "2"},       {-0.00004, "0"},
        {-0.0, "0"},          {2.5, "2.5"},
        {0.00001, "0"},       {0.00005, "0.0001"},
        {12.0, "12"},         {1e15, "1e+15"},
        {-7.99995, "-8"},     {0.30000000000000004, "0.3"},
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

namespace corvane::json {
namespace {

// The fast path must give exactly what formatting to four places and reading back gives.
TEST(RoundFourPlaces, AgreesWithTheExactDecimalTextEverywhere) {
    std::uint64_t state = 88172645463325252ULL;
    const auto next = [&] {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return state;
    };
    const auto reference = [](double v) -> RoundedNumber {
        const double r = std::strtod(formatFixedHalfAwayFromZero(v, 4).c_str(), nullptr);
        if (isWholeBelow1e15(r)) {
            return static_cast<std::int64_t>(r);
        }
        return r;
    };
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t bits = next();
        double value = 0;
        switch (i % 4) {
            case 0:  // anywhere on the pitch and around it
                value = (static_cast<double>(bits % 4'000'000'001ULL) - 2e9) / 1e9 * 150.0;
                break;
            case 1:  // exact and near ties at the fifth decimal
                value = (static_cast<double>(bits % 2'000'000) + 0.5) / 1e4 * (bits & 1 ? 1.0 : -1.0);
                value = std::nextafter(value, (bits & 2) ? 1e300 : -1e300);
                break;
            case 2:  // binary fractions that are exact ties, such as 1.03125
                value = static_cast<double>(bits % 10'000'000) / 32.0;
                break;
            default:  // large magnitudes
                value = static_cast<double>(bits % 10'000'000'000'000ULL) / 7.0;
        }
        ASSERT_EQ(roundFourPlaces(value), reference(value)) << std::hexfloat << value;
    }
}

}  // namespace
}  // namespace corvane::json
