/*
 * Checks Unicode case mapping and the cutting off of a text's first user-visible character, on
 * literal UTF-8 input. The tests share no state.
 */
#include "core/text/unicode/unicode_text.h"

#include <gtest/gtest.h>

namespace corvane::text {
namespace {

TEST(UnicodeText, CaseMappingCoversLettersBeyondAscii) {
    EXPECT_EQ(lowerUnicode("Ölüdeniz FC"), "ölüdeniz fc");
    EXPECT_EQ(lowerUnicode("ÉQUIPE"), "équipe");
    // Upper-casing can lengthen a text: the six letters of straße become seven, so a result must
    // not be sized from its source.
    EXPECT_EQ(upperUnicode("straße"), "STRASSE");
    EXPECT_EQ(upperUnicode("plain ascii 7"), "PLAIN ASCII 7");
}

TEST(UnicodeText, FirstGraphemeKeepsWholeCharacters) {
    struct Case {
        const char* text;
        const char* first;
    };
    const Case cases[] = {
        {"", ""},
        {"Rovers", "R"},
        {"\xC3\x89lan", "\xC3\x89"},                   // a precomposed É
        {"E\xCC\x81lan", "E\xCC\x81"},                 // E and a combining acute
        {"\xF0\x9F\x8F\x86 Cup", "\xF0\x9F\x8F\x86"},  // a trophy outside the basic plane
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7x", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"},  // a flag pair
        {"\r\nx", "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty text gives an empty result, not a failure.
        EXPECT_EQ(firstGrapheme(c.text), c.first);
    }
}

}  // namespace
}  // namespace corvane::text
