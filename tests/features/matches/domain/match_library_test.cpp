#include "features/matches/domain/match_library.h"

#include <gtest/gtest.h>

namespace corvane::matches {
namespace {

TEST(MatchLibrary, AbbreviationSuggestsACodeFromTheName) {
    struct Case {
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        {"North Shore Rovers", "NSR"},
        {"north shore rovers athletic", "NSR"},  // the first three words only
        {"FC Barcelona", "FCB"},                 // one word left: the whole name's first three
        {"The Wanderers of Town", "WT"},
        {"Real-Madrid", "RM"},  // any other character splits words
        {"1860 Munich", "1M"},
        {"Ajax", "AJA"},
        {"PSV", "PSV"},
        {"Io", "IO"},
        {"FC", "FC"},  // no word left: the letters themselves
        {"  ", "TBD"},
        {"\xC3\xA9\xC3\xA9", "TBD"},  // only letters outside A-Z
        {"Fu\xC3\x9F"
         "ball Club",
         "FC"},  // ß upper-cases to SS and joins the word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchLibrary::abbreviation(c.name), c.code);
    }
}

}  // namespace
}  // namespace corvane::matches
