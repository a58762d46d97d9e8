/*
 * Covers reading JSON text into values without exceptions and picking typed members out of an
 * object. Parsing returns a result that holds either the value or an error text, and the nesting
 * depth is limited. The member readers return an empty optional when the key is missing or the
 * kind does not fit.
 */
#include "core/json/json_read.h"

#include <gtest/gtest.h>

#include "core/json/json.h"

namespace corvane::json {
namespace {

TEST(JsonRead, ReturnsAnErrorInsteadOfThrowing) {
    for (const char* bad : {"", "{", "[1,]", "nul", "{\"a\":1}}", "\xff"}) {
        const auto result = parseOrdered(bad);
        EXPECT_FALSE(result.ok()) << bad;
        EXPECT_FALSE(result.error().empty());
    }
}

TEST(JsonRead, KeepsKeyOrder) {
    const auto result = parseOrdered(R"({"b":1,"a":2,"c":3})");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(compact(*result), R"({"b":1,"a":2,"c":3})");
}

TEST(JsonRead, TypedMembersRefuseOtherKinds) {
    const auto object =
        parseOrdered(R"({"t":"x","i":4,"r":2.5,"b":true,"big":18446744073709551615})").value();
    EXPECT_EQ(textMember(object, "t"), "x");
    EXPECT_EQ(textMember(object, "i"), std::nullopt);
    EXPECT_EQ(integerMember(object, "i"), 4);
    EXPECT_EQ(integerMember(object, "r"), std::nullopt);
    // 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer, so it is refused rather
    // than wrapped to -1. The other way round, an integer is accepted as a real.
    EXPECT_EQ(integerMember(object, "big"), std::nullopt);
    EXPECT_EQ(realMember(object, "i"), 4.0);
    EXPECT_EQ(boolMember(object, "b"), true);
    EXPECT_EQ(boolMember(object, "missing"), std::nullopt);
    EXPECT_EQ(textMember(OrderedJson::array(), "t"), std::nullopt);
}

// Wraps the number 1 in the given count of arrays or objects: two levels of objects give
// {"a":{"a":1}}.
std::string nested(int levels, bool objects) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += objects ? "{\"a\":" : "[";
    }
    text += "1";
    for (int i = 0; i < levels; ++i) {
        text += objects ? "}" : "]";
    }
    return text;
}

// A deep value followed by another key ended the process: the parser copied the value when it added
// the key.
TEST(JsonRead, RefusesNestingBeyondTheLimitBeforeParsing) {
    for (const bool objects : {false, true}) {
        const std::string deep = R"({"deep":)" + nested(100'000, objects) + R"(,"after":1})";
        const auto ordered = parseOrdered(deep);
        EXPECT_FALSE(ordered.ok()) << objects;
        // Matching the message shows that the depth limit refused the text, not some other parse
        // error.
        EXPECT_NE(ordered.error().find("nests deeper"), std::string::npos) << ordered.error();
        EXPECT_FALSE(parse(deep).ok()) << objects;

        // The outer object is one level, so the value inside may nest one less than the limit.
        const auto atLimit = parseOrdered(R"({"v":)" + nested(kMaxNesting - 1, objects) + R"(,"after":1})");
        ASSERT_TRUE(atLimit.ok()) << atLimit.error();
        EXPECT_EQ(integerMember(*atLimit, "after"), 1);
        // One level more inside the outer object makes kMaxNesting + 1 in total, the first depth
        // refused.
        EXPECT_FALSE(parseOrdered(R"({"v":)" + nested(kMaxNesting, objects) + "}").ok());
    }
    // Brackets inside strings are text, not nesting.
    const std::string brackets(100'000, '[');
    // The text ends in an escaped quote before the closing one, so the depth count must also know
    // that a backslash keeps the string open.
    EXPECT_TRUE(parseOrdered(R"({"t":")" + brackets + R"(\""})").ok());
}

TEST(JsonRead, CompactReplacesInvalidUtf8) {
    // The byte 0xFF cannot occur in UTF-8; it is written as the replacement character U+FFFD,
    // whose bytes are EF BF BD.
    OrderedJson value = std::string("a\xff");
    EXPECT_EQ(compact(value), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace corvane::json
