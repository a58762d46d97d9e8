/*
 * Pins down how UTF-8 text is measured, cut, ordered and cleaned when lengths and order are
 * counted in UTF-16 code units. The first tests share one mixed string whose characters take one
 * to four bytes but one or two units, so byte counts and unit counts cannot be confused. The later
 * ones cover validation, trimming and the cleaning of typed text into a single-line and a
 * multi-line form.
 */
#include "core/text/utf16.h"

#include <gtest/gtest.h>

namespace corvane::text {
namespace {

// "é" is one unit, "€" one, "😀" (U+1F600) two.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";

TEST(Utf16, CountsCodeUnits) {
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_EQ(utf16Length("abc"), 3u);
    // Eleven bytes but six units: a, é, € and z count one each and the emoji two.
    EXPECT_EQ(utf16Length(kMixed), 6u);
    EXPECT_EQ(utf16Length("\xff\xfe"), 2u);  // each invalid byte becomes one replacement character
}

// A limit beyond the text, such as 99 for six units, returns it unchanged, and a limit of 0 gives
// an empty text.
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
    // A cut sequence is replaced byte by byte: E2 and 82 give one U+FFFD each, and the z that
    // interrupted them survives.
    EXPECT_EQ(sanitizeUtf8("a\xE2\x82z"), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
}

TEST(Utf16, TrimsUnicodeSpace) {
    EXPECT_EQ(trim("  a b \t\n"), "a b");
    EXPECT_EQ(trim("\xC2\xA0x\xE3\x80\x80"), "x");  // no-break space, ideographic space
    EXPECT_EQ(trim("   "), "");
}

// Unit order differs from byte order above the basic plane. U+1F600 starts with the unit D83D,
// which is below FF61, yet its first byte F0 is above EF, so a plain string comparison would fail
// the emoji cases.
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

TEST(TypedText, KeepsEveryCharacterButControlsAndBidiFormattingAndPutsLinesOnOne) {
    // Some literals are split, as in "\x7F" "b", because a hex escape takes in all hex digits that
    // follow and would swallow the b.
    const struct {
        const char* name;
        std::string typed;
        std::string oneLine;
        std::string lines;
    } cases[] = {
        {"plain", "4-4-2 Press", "4-4-2 Press", "4-4-2 Press"},
        {"multi-byte kept", "J\xC3\xBCrgen \xE6\x9D\x8E \xF0\x9F\x98\x80 \xD8\xA7", "J\xC3\xBCrgen \xE6\x9D\x8E \xF0\x9F\x98\x80 \xD8\xA7",
         "J\xC3\xBCrgen \xE6\x9D\x8E \xF0\x9F\x98\x80 \xD8\xA7"},
        {"NUL", std::string("a\0b", 3), "ab", "ab"},
        {"C0, DEL and escape", "a\x01\x1B[31m\x7F" "b", "a[31mb", "a[31mb"},
        {"C1 (U+0080, U+009F)", "a\xC2\x80" "b\xC2\x9F", "ab", "ab"},
        {"next line U+0085", "a\xC2\x85" "b", "a b", "a\nb"},
        {"LF, CR LF, lone CR", "one\ntwo\r\nthree\rfour", "one two three four", "one\ntwo\nthree\nfour"},
        {"two breaks are two spaces", "a\n\nb", "a  b", "a\n\nb"},
        {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", "a b c", "a\nb\nc"},
        {"tab", "a\tb", "a b", "a b"},
        {"overrides U+202E, U+202D", "\xE2\x80\xAE" "evil\xE2\x80\xAD", "evil", "evil"},
        {"embeddings U+202A..U+202C", "\xE2\x80\xAA" "a\xE2\x80\xAB" "b\xE2\x80\xAC", "ab", "ab"},
        {"isolates U+2066..U+2069", "\xE2\x81\xA6" "a\xE2\x81\xA7" "b\xE2\x81\xA8" "c\xE2\x81\xA9", "abc", "abc"},
        {"marks and joiners kept (U+200E, U+200D)", "a\xE2\x80\x8E" "b\xE2\x80\x8D" "c", "a\xE2\x80\x8E" "b\xE2\x80\x8D" "c",
         "a\xE2\x80\x8E" "b\xE2\x80\x8D" "c"},
        {"neighbours of the ranges kept (U+2029 aside)", "\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA", "\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
         "\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
        {"invalid byte", "a\xFF" "b", "a\xEF\xBF\xBD" "b", "a\xEF\xBF\xBD" "b"},
        {"encoded surrogate U+D800", "a\xED\xA0\x80" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b",
         "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
        {"cut sequence at the end", "ab\xE6\x9D", "ab\xEF\xBF\xBD\xEF\xBF\xBD", "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong NUL", "a\xC0\x80" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
        {"only controls", "\x01\xE2\x80\xAE", "", ""},
    };
    // The two forms differ just at line breaks, where one writes a space and the other a line
    // feed. CR LF counts as a single break, and a tab becomes a space in both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(oneLineText(c.typed), c.oneLine);
        EXPECT_EQ(multiLineText(c.typed), c.lines);
        // Invalid input must come out valid too: the cases with stray, overlong or cut bytes would
        // fail here if any were passed through.
        EXPECT_TRUE(isValidUtf8(oneLineText(c.typed)));
        EXPECT_TRUE(isValidUtf8(multiLineText(c.typed)));
    }
}

}  // namespace
}  // namespace corvane::text
