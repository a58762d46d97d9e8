/*
 * Fixes the rules of a kit's look: how number and pattern colours are derived, how a changed copy
 * relates to its source, and how a style passes through its stored name. Looks are plain values,
 * so no database or fixture is needed.
 */
#include "core/painting/kit_look.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace corvane::teams {
namespace {

TEST(KitLook, TheAutomaticNumberColourFollowsTheShirtsReferenceColour) {
    struct Case {
        const char* name;
        // Braces fill style, primary, secondary, shirt number and outside number colour in that
        // order; 0 in either of the last two asks for the automatic colour.
        KitLook look;
        KitArgb number;
    };
    const Case cases[] = {
        {"white plain shirt, dark number", KitLook::plainOf(0xFFFFFFFF), 0xFF111111},
        {"navy plain shirt, light number", KitLook::plainOf(0xFF0B1F4A), 0xFFF8F8F8},
        // Halfway between black and white is 0xFF808080, luminance 0.216: light number.
        {"black and white halves", {KitStyle::halves, 0xFF000000, 0xFFFFFFFF, 0, 0}, 0xFFF8F8F8},
        // 35 % towards black keeps a white shirt light (0xFFA6A6A6 has luminance 0.38: light).
        {"white with black stripes", {KitStyle::stripes, 0xFFFFFFFF, 0xFF000000, 0, 0}, 0xFFF8F8F8},
        {"yellow with white hoops", {KitStyle::hoops, 0xFFFACC15, 0xFFFFFFFF, 0, 0}, 0xFF111111},
        // Only the stored secondary colour changes the reference; plain ignores it.
        {"plain white ignores a black secondary",
         {KitStyle::plain, 0xFFFFFFFF, 0xFF000000, 0, 0},
         0xFF111111},
        {"a stored number colour wins", {KitStyle::plain, 0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0}, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.look.numberColor(), c.number);
    }
}

TEST(KitLook, OutsideNumberPatternAndCopies) {
    const KitLook plain = KitLook::plainOf(0xFF2563EB);
    EXPECT_EQ(plain.outsideNumberColor(), 0xFFF8F8F8u);
    // A plain look has no second colour to show, so the pattern colour is the primary one.
    EXPECT_EQ(plain.pattern(), 0xFF2563EBu);
    const KitLook sash =
        plain.copyWith({.style = KitStyle::sash, .secondary = 0xFFFF0000, .outsideNumberArgb = 0xFF00FF00});
    EXPECT_EQ(sash.pattern(), 0xFFFF0000u);
    EXPECT_EQ(sash.outsideNumberColor(), 0xFF00FF00u);
    EXPECT_EQ(sash.primary, plain.primary);
    // A 0 that is passed must count as a value and not as a field left out, or a stored colour
    // could never be reset.
    EXPECT_EQ(sash.copyWith({.outsideNumberArgb = 0}).outsideNumberColor(), 0xFFF8F8F8u)
        << "0 is automatic again";
}

TEST(KitLook, EqualLooksHashAlikeAndEveryFieldTellsLooksApart) {
    const KitLook base{KitStyle::hoops, 0xFF112233, 0xFF445566, 0, 0};
    // Collapses to one element only if both equality and the hash agree on the two looks.
    std::unordered_set<KitLook> set{base, base.copyWith({})};
    EXPECT_EQ(set.size(), 1u);
    // Each copy changes a single field, the colours by just one step, so a field left out of the
    // comparison shows up here.
    for (const KitLook& other :
         {base.copyWith({.style = KitStyle::stripes}), base.copyWith({.primary = 0xFF112234}),
          base.copyWith({.secondary = 0xFF445567}), base.copyWith({.onShirtNumberArgb = 1}),
          base.copyWith({.outsideNumberArgb = 1})}) {
        EXPECT_NE(other, base);
    }
}

TEST(KitStyle, StoredNamesRoundTripAndAnythingElseIsPlain) {
    // The styles are listed by hand, so a new one is not covered until it is added here.
    for (KitStyle style :
         {KitStyle::plain, KitStyle::stripes, KitStyle::hoops, KitStyle::halves, KitStyle::sash}) {
        EXPECT_EQ(kitStyleFromStored(nameOf(style)), style);
    }
    // Matching is case-sensitive: a capital letter is enough to make the name unknown.
    EXPECT_EQ(kitStyleFromStored("Stripes"), KitStyle::plain);
    EXPECT_EQ(kitStyleFromStored(std::nullopt), KitStyle::plain);
}

}  // namespace
}  // namespace corvane::teams
