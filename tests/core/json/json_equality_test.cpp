/*
 * Checks a JSON comparison that ignores member order and compares numbers by value, with rules
 * that can skip named keys and treat a missing member as null. Each pair is compared in both
 * directions and under two rule sets.
 */
#include "core/json/json_equality.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/json/json.h"

namespace corvane::json {
namespace {

TEST(JsonSameValue, ComparesMembersInAnyOrderNumbersByValueAndLeavesOutWhatTheRulesSay) {
    constexpr std::string_view kTimes[] = {"updated_at"};
    const SameValueRules plain;
    // Skipped keys apply at every depth the cases reach, including the nested updated_at.
    // absentIsNull lets {"x":null} match {}, but {"x":0} still differs from {}.
    const SameValueRules rowRules{.skippedKeys = kTimes, .absentIsNull = true};
    struct Case {
        const char* a;
        const char* b;
        bool plain;
        bool rows;
    };
    const Case cases[] = {
        {R"({"a":1,"b":[1,2]})", R"({"b":[1,2],"a":1})", true, true},
        {R"({"a":[1,2]})", R"({"a":[2,1]})", false, false},
        {R"({"x":1})", R"({"x":1.0})", true, true},
        {R"({"x":-3})", R"({"x":-3.0})", true, true},
        {R"({"x":true})", R"({"x":1})", false, false},
        {R"({"x":null})", R"({})", false, true},
        {R"({"x":0})", R"({})", false, false},
        {R"({"id":"a","updated_at":1})", R"({"updated_at":2,"id":"a"})", false, true},
        {R"({"id":"a","in":{"updated_at":1,"k":"v"}})", R"({"id":"a","in":{"k":"v","updated_at":9}})", false, true},
        {R"({"id":"a","in":{"k":"v"}})", R"({"id":"a","in":{"k":"w"}})", false, false},
        {R"("t")", R"("T")", false, false},
    };
    for (const Case& c : cases) {
        const OrderedJson a = OrderedJson::parse(c.a);
        const OrderedJson b = OrderedJson::parse(c.b);
        EXPECT_EQ(sameValue(a, b, plain), c.plain) << c.a << " / " << c.b;
        // Swapping the sides catches a comparison that walks only the members of the first value
        // and misses extra ones in the second.
        EXPECT_EQ(sameValue(b, a, plain), c.plain) << c.b << " / " << c.a;
        EXPECT_EQ(sameValue(a, b, rowRules), c.rows) << c.a << " / " << c.b << " as rows";
        EXPECT_EQ(sameValue(b, a, rowRules), c.rows) << c.b << " / " << c.a << " as rows";
    }
    OrderedJson nan = OrderedJson::object();
    nan["x"] = std::numeric_limits<double>::quiet_NaN();
    // Both arguments are the same object, so a shortcut on identity would wrongly answer true; NaN
    // is unequal to itself.
    EXPECT_FALSE(sameValue(nan, nan));
}

}  // namespace
}  // namespace corvane::json
