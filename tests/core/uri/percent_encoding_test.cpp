/*
 * Checks that ids and query values survive percent-encoding and decoding unchanged, and that their
 * reserved characters cannot alter the structure of a URL. Path segments and query values differ
 * in how they write a space.
 */
#include "core/uri/percent_encoding.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(PercentEncoding, AnIdStaysOneSegmentAndDecodesBack) {
    // The percent sign is itself encoded, so "a b%" becomes "a%20b%25" and decodes without
    // ambiguity.
    const struct {
        std::string id;
        std::string encoded;
    } cases[] = {{"abc-1.2_~", "abc-1.2_~"},     {"a/b", "a%2Fb"}, {"x?comments=1", "x%3Fcomments%3D1"},
                 {"../../etc", "..%2F..%2Fetc"}, {"é", "%C3%A9"},  {"a b%", "a%20b%25"}};
    for (const auto& c : cases) {
        EXPECT_EQ(encodePathSegment(c.id), c.encoded);
        EXPECT_EQ(percentDecode(c.encoded), c.id);
    }
}

TEST(PercentEncoding, MalformedEscapesStayAsWritten) {
    EXPECT_EQ(percentDecode("100%"), "100%");
    EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(percentDecode("a+b"), "a+b");
    // The flag turns plus into a space, which suits query values; a path must be decoded without
    // it.
    EXPECT_EQ(percentDecode("a+b", true), "a b");
}

TEST(PercentEncoding, AQueryValueCannotAddAParameterAndDecodesBack) {
    const struct {
        std::string value;
        std::string encoded;
    } cases[] = {{"corner flag", "corner+flag"},
                 {"a&tab=mine", "a%26tab%3Dmine"},
                 {"1+1", "1%2B1"},
                 {" both ", "+both+"},
                 {"Ecke ü", "Ecke+%C3%BC"}};
    for (const auto& c : cases) {
        EXPECT_EQ(encodeQueryComponent(c.value), c.encoded);
        // A real plus returns intact because it was written as %2B.
        EXPECT_EQ(percentDecode(c.encoded, true), c.value);
    }
}

}  // namespace
}  // namespace corvane
