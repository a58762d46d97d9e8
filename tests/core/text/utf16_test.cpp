#include "core/text/utf16.h"

#include <gtest/gtest.h>

namespace corvane::text {
namespace {

// "é" is one unit, "€" one, "😀" (U+1F600) two.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";

TEST(Utf16, CountsCodeUnits) {
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_EQ(utf16Length("abc"), 3u);
    EXPECT_EQ(utf16Length(kMixed), 6u);
    EXPECT_EQ(utf16Length("\xff\xfe"), 2u);  // each invalid byte becomes one replacement character
}

TEST(Utf16, TruncationNeverSplitsAPair) {
    const struct {
        std::size_t units;
        std::string expected;
    } cases[] = {
        {0, ""},
        {1, "a"},
        {3, "a\xC3\xA9\xE2\x82\xAC"},
        {4, "a\xC3\xA9\xE2\x82\xAC"},  // the emoji needs units 4 and 5: left out whole
        {5, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {99, kMixed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(truncateUtf16(kMixed, c.units), c.expected) << c.units;
    }
}

TEST(Utf16, ValidatesUtf8) {
    EXPECT_TRUE(isValidUtf8(kMixed));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // a surrogate
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
    EXPECT_FALSE(isValidUtf8("\xE2\x82"));          // cut short
    EXPECT_EQ(sanitizeUtf8("a\xE2\x82z"), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
}

TEST(Utf16, TrimsUnicodeSpace) {
    EXPECT_EQ(trim("  a b \t\n"), "a b");
    EXPECT_EQ(trim("\xC2\xA0x\xE3\x80\x80"), "x");  // no-break space, ideographic space
    EXPECT_EQ(trim("   "), "");
}

TEST(Utf16, OrdersByCodeUnits) {
    const std::string highBmp = "\xEF\xBD\xA1";    // U+FF61, one unit
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair below U+FF61
    const struct {
        std::string a;
        std::string b;
        bool less;
    } cases[] = {
        {"ab", "abc", true},
        {"abc", "abc", false},
        {"abc", "ab", false},
        {"", "a", true},
        {"B", "a", true},
        {emoji, highBmp, true},
        {highBmp, emoji, false},
        {"x" + emoji, "x" + highBmp, true},
        {"\xC3\xA9", highBmp, true},  // U+00E9 before U+FF61, as in the bytes
        {"\xC3\xA9", emoji, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lessByUtf16(c.a, c.b), c.less) << c.a << " < " << c.b;
    }
}

}  // namespace
}  // namespace corvane::text
