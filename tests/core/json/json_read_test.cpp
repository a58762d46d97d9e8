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
    EXPECT_EQ(integerMember(object, "big"), std::nullopt);
    EXPECT_EQ(realMember(object, "i"), 4.0);
    EXPECT_EQ(boolMember(object, "b"), true);
    EXPECT_EQ(boolMember(object, "missing"), std::nullopt);
    EXPECT_EQ(textMember(OrderedJson::array(), "t"), std::nullopt);
}

TEST(JsonRead, CompactReplacesInvalidUtf8) {
    OrderedJson value = std::string("a\xff");
    EXPECT_EQ(compact(value), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace corvane::json
