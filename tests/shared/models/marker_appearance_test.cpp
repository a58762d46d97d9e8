/*
 * Tests a value type that holds how a marker is drawn: reading it from stored JSON text, writing
 * it back, copying with changes, comparing, hashing and computing caption heights. Reading is
 * forgiving at two levels: malformed text gives the default object, while a bad value under one
 * key gives only that key's default. Scales are also clamped to a range on reading and on copying.
 * Writing is exact, so that encoded text decodes to an equal object.
 */
#include "shared/models/marker_appearance.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

#include "core/json/json.h"

namespace corvane::models {
namespace {

// The full encoding of a default object, compared byte for byte. It fixes the key order, the
// absence of spaces and the form "1.0" for whole scales, so reordering keys in the encoder fails
// the tests that use it.
constexpr const char* kDefaultText =
    R"({"player_display":"jersey","number_scale":1.0,"name_scale":1.0,"jersey_scale":1.0,"show_names":true,)"
    R"("show_heights":false,"show_direction_indicator":true,"direction_indicator_scale":1.0,)"
    R"("number_placement":"inside"})";

TEST(MarkerAppearance, UnreadableTextGivesTheDefault) {
    const MarkerAppearance defaults{};
    // The inputs cover absent and empty text, valid JSON that is not an object, plain words, an
    // object cut off after a comma, and an empty object. The cut-off one names "photo", yet
    // nothing of it may be kept.
    for (const std::optional<std::string>& text :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("[1,2]"),
          std::optional<std::string>("not json"), std::optional<std::string>("\"photo\""),
          std::optional<std::string>(R"({"player_display":"photo",)"), std::optional<std::string>("{}"),
          // Nested deeper than the reader takes, with a key after it: read as absent.
          std::optional<std::string>(R"({"player_display":"photo","x":)" + std::string(100'000, '[') +
                                     std::string(100'000, ']') + R"(,"number_scale":1.2})")}) {
        EXPECT_EQ(MarkerAppearance::decode(text), defaults) << text.value_or("<absent>");
    }
    // The loop compares only with a default-constructed object and would still pass if a default
    // changed, so each default is spelled out here.
    const auto empty = MarkerAppearance::decode("{}");
    EXPECT_EQ(empty.playerDisplay, PlayerDisplay::jersey);
    EXPECT_EQ(empty.numberScale, 1.0);
    EXPECT_EQ(empty.nameScale, 1.0);
    EXPECT_EQ(empty.jerseyScale, 1.0);
    EXPECT_TRUE(empty.showNames);
    EXPECT_FALSE(empty.showHeights);
    EXPECT_TRUE(empty.showDirectionIndicator);
    EXPECT_EQ(empty.directionIndicatorScale, 1.0);
    EXPECT_EQ(empty.numberPlacement, NumberPlacement::inside);
}

TEST(MarkerAppearance, ScalesAreReadAsFiniteNumbersWithinTheirRanges) {
    // The pointer to member lets one loop check a different scale field in each row.
    struct Case {
        const char* text;
        double MarkerAppearance::*field;
        double expected;
    };
    // The rows show number scale limits of 0.5 and 1.8, jersey scale limits of 0.3 and 1.8, and
    // direction indicator limits of 0.3 and 1.5. A quoted number or null gives the default 1.0 and
    // is not converted. 18446744073709551615 is the largest unsigned 64-bit value: it must clamp
    // to 1.8, whereas wrapping to a negative number would give 0.3.
    const Case cases[] = {
        {R"({"number_scale":3})", &MarkerAppearance::numberScale, 1.8},
        {R"({"number_scale":0.1})", &MarkerAppearance::numberScale, 0.5},
        {R"({"number_scale":1.25})", &MarkerAppearance::numberScale, 1.25},
        {R"({"number_scale":"1.2"})", &MarkerAppearance::numberScale, 1.0},
        {R"({"number_scale":null})", &MarkerAppearance::numberScale, 1.0},
        {R"({"name_scale":1})", &MarkerAppearance::nameScale, 1.0},
        {R"({"name_scale":-4})", &MarkerAppearance::nameScale, 0.5},
        {R"({"jersey_scale":0.1})", &MarkerAppearance::jerseyScale, 0.3},
        {R"({"jersey_scale":18446744073709551615})", &MarkerAppearance::jerseyScale, 1.8},
        {R"({"direction_indicator_scale":2})", &MarkerAppearance::directionIndicatorScale, 1.5},
        {R"({"direction_indicator_scale":0.2})", &MarkerAppearance::directionIndicatorScale, 0.3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkerAppearance::decode(c.text).*c.field, c.expected) << c.text;
    }
}

TEST(MarkerAppearance, ANumberTooLargeForADoubleReadsAsOneAndTheOtherKeysStillCount) {
    // 1e400 is beyond the range of a double, which ends near 1.8e308. Such a value gives the
    // default 1.0, not the limit 1.8 that a merely large number gets. The quoted "1e400" and the
    // one after an escaped quote are string content, so handling of huge numbers must respect
    // string boundaries.
    const auto read = MarkerAppearance::decode(
        R"({"player_display":"photo","number_scale":1e400,"name_scale":-1e400,"note":"1e400",)"
        R"("jersey_scale":1.5,"x":[1e999,{"y":"\"1e400"}]})");
    EXPECT_EQ(read.playerDisplay, PlayerDisplay::photo);
    EXPECT_EQ(read.numberScale, 1.0);
    EXPECT_EQ(read.nameScale, 1.0);
    EXPECT_EQ(read.jerseyScale, 1.5);
    // Malformed text stays malformed: no replacement makes it readable.
    EXPECT_EQ(MarkerAppearance::decode(R"({"player_display":"photo","number_scale":01e400})"), MarkerAppearance{});
}

TEST(MarkerAppearance, SwitchesAndChoicesAreTakenOnlyFromTheirExactForms) {
    // The string "false", null and 0 are not booleans, so each switch keeps its default. The valid
    // "outside" is still read beside the bad values and the unknown key.
    const auto read = MarkerAppearance::decode(
        R"({"show_names":"false","show_heights":null,"show_direction_indicator":0,"player_display":"PHOTO",)"
        R"("number_placement":"outside","unknown":1})");
    EXPECT_TRUE(read.showNames);
    EXPECT_FALSE(read.showHeights);
    EXPECT_TRUE(read.showDirectionIndicator);
    EXPECT_EQ(read.playerDisplay, PlayerDisplay::jersey);
    EXPECT_EQ(read.numberPlacement, NumberPlacement::outside);

    // Each boolean here is the opposite of its default, so a key that was ignored would be
    // noticed.
    const auto flipped = MarkerAppearance::decode(
        R"({"show_names":false,"show_heights":true,"show_direction_indicator":false,"number_placement":"Outside"})");
    EXPECT_FALSE(flipped.showNames);
    EXPECT_TRUE(flipped.showHeights);
    EXPECT_FALSE(flipped.showDirectionIndicator);
    EXPECT_EQ(flipped.numberPlacement, NumberPlacement::inside);
    EXPECT_EQ(numberPlacementFromStored("outside"), NumberPlacement::outside);
    // Surrounding space is not trimmed, so " outside" counts as unknown and gives inside.
    EXPECT_EQ(numberPlacementFromStored(" outside"), NumberPlacement::inside);
}

TEST(MarkerAppearance, EncodesCompactlyInTheFixedKeyOrderAndReadsBack) {
    EXPECT_EQ(MarkerAppearance{}.encode(), kDefaultText);
    EXPECT_EQ(MarkerAppearance::decode(kDefaultText).encode(), kDefaultText);
    EXPECT_EQ(MarkerAppearance{}.toJson().dump(), kDefaultText);

    // All nine values differ from the defaults, so a field lost in either direction breaks the
    // round trip. The scales lie within their limits, 0.5 and 0.3 exactly on the lower ones, and
    // therefore come back unchanged.
    const MarkerAppearance custom{PlayerDisplay::photo, 1.25, 0.5, 0.3, false, true, false, 1.1,
                                  NumberPlacement::outside};
    EXPECT_EQ(custom.encode(),
              R"({"player_display":"photo","number_scale":1.25,"name_scale":0.5,"jersey_scale":0.3,)"
              R"("show_names":false,"show_heights":true,"show_direction_indicator":false,)"
              R"("direction_indicator_scale":1.1,"number_placement":"outside"})");
    EXPECT_EQ(MarkerAppearance::decode(custom.encode()), custom);
    // Shortest text that reads back to the same double.
    const auto third = MarkerAppearance{}.copyWith({.nameScale = 2.0 / 3.0});
    // The comma in the searched text ends the number, so extra digits would fail the check.
    EXPECT_NE(third.encode().find(R"("name_scale":0.6666666666666666,)"), std::string::npos);
    EXPECT_EQ(MarkerAppearance::decode(third.encode()), third);
}

TEST(MarkerAppearance, CopyWithReplacesGivenFieldsAndClampsEveryScale) {
    const MarkerAppearance base{};
    EXPECT_EQ(base.copyWith(), base);
    EXPECT_EQ(base.copyWith({.numberScale = 5}).numberScale, 1.8);
    EXPECT_EQ(base.copyWith({.jerseyScale = 0.0}).jerseyScale, 0.3);
    // Infinity gives 1.0 for the direction indicator scale but the upper limit 1.8 for the name
    // scale below. NaN gives 1.0 for both; it needs its own test because every ordered comparison
    // with NaN is false, and a plain clamp would let it through.
    EXPECT_EQ(base.copyWith({.directionIndicatorScale = std::numeric_limits<double>::infinity()})
                  .directionIndicatorScale,
              1.0);
    EXPECT_EQ(base.copyWith({.directionIndicatorScale = std::nan("")}).directionIndicatorScale, 1.0);
    EXPECT_EQ(base.copyWith({.nameScale = std::nan("")}).nameScale, 1.0);
    EXPECT_EQ(base.copyWith({.nameScale = std::numeric_limits<double>::infinity()}).nameScale, 1.8);

    // Kept scales are clamped too.
    const MarkerAppearance outOfRange{PlayerDisplay::jersey, 9, 0.1, 0.1, true, false, true, 7,
                                      NumberPlacement::inside};
    const auto kept = outOfRange.copyWith({.showNames = false});
    EXPECT_EQ(kept.numberScale, 1.8);
    EXPECT_EQ(kept.nameScale, 0.5);
    EXPECT_EQ(kept.jerseyScale, 0.3);
    EXPECT_EQ(kept.directionIndicatorScale, 1.5);
    EXPECT_FALSE(kept.showNames);

    // Designated initializers must follow the declaration order of the fields. Those left out keep
    // the base value, here showNames and the four scales.
    const auto all = base.copyWith({.playerDisplay = PlayerDisplay::photo, .showHeights = true,
                                    .showDirectionIndicator = false, .numberPlacement = NumberPlacement::outside});
    EXPECT_EQ(all, (MarkerAppearance{PlayerDisplay::photo, 1, 1, 1, true, true, false, 1, NumberPlacement::outside}));
}

TEST(MarkerAppearance, EqualityAndHashCoverEveryField) {
    const MarkerAppearance base{};
    // One change for each of the nine fields, every one away from its default, so a field that
    // equality forgot would make its copy equal the base.
    const MarkerAppearanceChanges changes[] = {
        {.playerDisplay = PlayerDisplay::photo}, {.numberScale = 1.5},          {.nameScale = 1.5},
        {.jerseyScale = 1.5},                    {.showNames = false},          {.showHeights = true},
        {.showDirectionIndicator = false},       {.directionIndicatorScale = 0.5}, {.numberPlacement = NumberPlacement::outside},
    };
    std::unordered_set<MarkerAppearance> seen{base};
    for (const auto& change : changes) {
        const auto changed = base.copyWith(change);
        EXPECT_NE(changed, base);
        seen.insert(changed);
    }
    // The base and nine copies make ten, so the copies also differ from one another.
    EXPECT_EQ(seen.size(), 10u);
    // Equal objects must hash alike; the integer 1 in the text is read as the default 1.0.
    EXPECT_EQ(std::hash<MarkerAppearance>{}(MarkerAppearance::decode(R"({"name_scale":1})")),
              std::hash<MarkerAppearance>{}(base));
}

TEST(MarkerAppearance, CaptionSizesAndTheRoomReservedBelowAMarker) {
    const MarkerAppearance jersey{};
    // These heights fit 26 × scale + 4 for the number and 11 × scale + 2 for the name tag: 26 ×
    // 1.5 + 4 = 43, and 11 × 0.5 + 2 = 7.5.
    EXPECT_DOUBLE_EQ(jersey.numberHeight(), 30.0);
    EXPECT_DOUBLE_EQ(jersey.nameTagHeight(), 13.0);
    EXPECT_DOUBLE_EQ(jersey.copyWith({.numberScale = 1.5, .nameScale = 0.5}).numberHeight(), 43.0);
    EXPECT_DOUBLE_EQ(jersey.copyWith({.numberScale = 1.5, .nameScale = 0.5}).nameTagHeight(), 7.5);

    // A number drawn inside needs no room and the other captions are off, so the reserve is 0 and
    // does not go negative through the overlap subtracted in the cases below.
    EXPECT_EQ(jersey.captionReserve(true, false, false, 40), 0.0);
    EXPECT_DOUBLE_EQ(jersey.copyWith({.numberPlacement = NumberPlacement::outside}).captionReserve(true, false, false, 40),
                     23.0);
    const auto photo = jersey.copyWith({.playerDisplay = PlayerDisplay::photo});
    // The figures fit one extra unit per row, 31 for the number and 14 for each of two tags, less
    // an overlap of 6.4 at size 40: 31 + 14 + 14 - 6.4 = 52.6. With the jersey the overlap is 8,
    // hence 31 - 8 = 23 above.
    EXPECT_DOUBLE_EQ(photo.captionReserve(true, true, true, 40), 52.6);
    // A photo shows its number outside even with the inside placement; no number, no number room.
    EXPECT_DOUBLE_EQ(photo.captionReserve(false, true, true, 40), 28 - 6.4);
    // The inside number adds nothing, which leaves one tag row: 14 - 8 = 6.
    EXPECT_DOUBLE_EQ(jersey.captionReserve(true, false, true, 40), 14 - 8.0);
}

}  // namespace
}  // namespace corvane::models
