/*
 * Fixes the low-level rules the aggregate codecs build on: naming a sync root, writing a value,
 * and reading values that may arrive as numbers, text or nested JSON. Writing goes through put,
 * which skips absent and default values and rounds the rest. Reading returns an empty optional for
 * a value it cannot use, so the caller picks the default. The key order test ties pulled JSON to
 * the bytes a device writes itself.
 */
#include <gtest/gtest.h>

#include "core/geometry/orbit_camera_state.h"
#include "core/json/json_read.h"
#include "core/sync_codec/aggregate_json.h"
#include "core/sync_codec/sync_root.h"
#include "tests/support/test_values.h"

namespace corvane {
namespace {

using testing::j;

TEST(SyncRootTest, WireNamesAreExactAndRootsCompareByTableAndId) {
    EXPECT_EQ(syncRootTableFromWireName("field_views"), SyncRootTable::fieldViews);
    // The match is exact: neither camel case, other capitals nor an empty name finds a table.
    for (const char* unknown : {"fieldViews", "Field_Views", ""}) {
        EXPECT_EQ(syncRootTableFromWireName(unknown), std::nullopt) << unknown;
    }
    const SyncRoot tactic{SyncRootTable::tactics, "t1"};
    EXPECT_EQ(tactic, (SyncRoot{SyncRootTable::tactics, "t1"}));
    EXPECT_NE(tactic, (SyncRoot{SyncRootTable::matchTactics, "t1"}));
    // Equal roots must hash alike to work as keys in hashed containers. The table is part of
    // equality, so one id in two tables gives two roots.
    EXPECT_EQ(std::hash<SyncRoot>{}(tactic), std::hash<SyncRoot>{}(SyncRoot{SyncRootTable::tactics, "t1"}));
    EXPECT_EQ(tactic.toString(), "tactics/t1");
}

TEST(AggregateJsonTest, PutLeavesOutAbsentAndDefaultValuesAndRoundsReals) {
    OrderedJson map = OrderedJson::object();
    AggregateJson::put<double>(map, "a", 0.5, 0.5);
    // The default is compared before rounding. 0.50001 differs from 0.5 and is therefore written,
    // although it ends up as 0.5, and for the same reason 0.00001 is written as 0 further down.
    AggregateJson::put<double>(map, "b", 0.50001, 0.5);
    AggregateJson::put<double>(map, "c", 0.0, 0.0);
    AggregateJson::put<double>(map, "d", 3.0, 0.0);
    AggregateJson::put<double>(map, "e", std::optional<double>(), 1.0);
    AggregateJson::put<double>(map, "f", 0.00001, 0.0);
    EXPECT_EQ(map.dump(), R"({"b":0.5,"d":3,"f":0})");
}

TEST(AggregateJsonTest, RoundKeepsFourPlacesAndWritesWholeResultsAsIntegers) {
    EXPECT_EQ(AggregateJson::round(0.123449).dump(), "0.1234");
    EXPECT_EQ(AggregateJson::round(0.12346).dump(), "0.1235");
    EXPECT_EQ(AggregateJson::round(2.00004).dump(), "2");
    // A tiny negative number rounds to a plain 0 and not to -0, which would be a different text
    // for the same value.
    EXPECT_EQ(AggregateJson::round(-0.00004).dump(), "0");
    EXPECT_EQ(AggregateJson::round(2.5).dump(), "2.5");
    EXPECT_EQ(AggregateJson::round(12345.678951).dump(), "12345.679");
    // Whole results turn into integers below 1e15 only. From there on the value stays a
    // floating-point number.
    EXPECT_TRUE(AggregateJson::round(1e15).is_number_float());
    EXPECT_TRUE(AggregateJson::round(999999999999999.0).is_number_integer());
}

TEST(AggregateJsonTest, ReadersAreTolerant) {
    const OrderedJson values = j(R"({"i42":"42","i7":" 7 ","r39":3.9,"t39":"3.9","b":true,"hex":"0x1F",
        "q":"0.25","letters":"abc","four":4,"TRUE":"TRUE","one":"1","zero":0.0,"two":2,"arr":[]})");
    const auto at = [&](const char* key) { return &values.at(key); };
    EXPECT_EQ(AggregateJson::readInt(at("i42")), 42);
    EXPECT_EQ(AggregateJson::readInt(at("i7")), 7);
    // A real number is cut towards zero, 3.9 to 3, but the text 3.9 is no integer and gives
    // nothing. Hexadecimal text is accepted, so 0x1F is 31.
    EXPECT_EQ(AggregateJson::readInt(at("r39")), 3);
    EXPECT_EQ(AggregateJson::readInt(at("t39")), std::nullopt);
    EXPECT_EQ(AggregateJson::readInt(at("b")), std::nullopt);
    EXPECT_EQ(AggregateJson::readInt(at("hex")), 31);
    EXPECT_EQ(AggregateJson::readInt(nullptr), std::nullopt);
    EXPECT_EQ(AggregateJson::readDouble(at("q")), 0.25);
    EXPECT_EQ(AggregateJson::readDouble(at("letters")), std::nullopt);
    EXPECT_EQ(AggregateJson::readDouble(at("four")), 4.0);
    // Text is compared with its case, so TRUE reads as false. A number is true unless it is 0, and
    // a list gives no answer at all.
    EXPECT_EQ(AggregateJson::readBool(at("TRUE")), false);
    EXPECT_EQ(AggregateJson::readBool(at("one")), true);
    EXPECT_EQ(AggregateJson::readBool(at("zero")), false);
    EXPECT_EQ(AggregateJson::readBool(at("two")), true);
    EXPECT_EQ(AggregateJson::readBool(at("arr")), std::nullopt);
    // Number texts are trimmed as text fields are, Unicode spaces included.
    const OrderedJson spaced =
        "\xC2\xA0"
        "12\t\xE3\x80\x80";
    // The literal is split after the first space because a hex escape swallows the hex digits that
    // follow it, here the 1 and 2.
    EXPECT_EQ(AggregateJson::readInt(&spaced), 12);
    EXPECT_EQ(AggregateJson::readDouble(&spaced), 12.0);
}

TEST(AggregateJsonTest, JsonTextAndListReaders) {
    EXPECT_EQ(AggregateJson::decodeJsonText(std::string("  ")), std::nullopt);
    EXPECT_EQ(AggregateJson::decodeJsonText(std::string("{oops")), std::nullopt);
    EXPECT_EQ(AggregateJson::decodeJsonText(std::string("[]")), OrderedJson::array());
    const OrderedJson object = j(R"({"a":1})");
    // Nested JSON and JSON text both end up as compact text, so [1, 2] loses its blank. Text that
    // is no JSON is passed through unchanged.
    EXPECT_EQ(AggregateJson::readJsonText(&object), R"({"a":1})");
    const OrderedJson text = "[1, 2]";
    EXPECT_EQ(AggregateJson::readJsonText(&text), "[1,2]");
    const OrderedJson notJson = "photo";
    EXPECT_EQ(AggregateJson::readJsonText(&notJson), "photo");
    const OrderedJson mixed = j(R"([{"a":1},2,"x",{"b":2}])");
    // Only the objects of a list are kept, and a value that is no list counts as an empty one.
    EXPECT_EQ(AggregateJson::list(&mixed).size(), 2u);
    EXPECT_TRUE(AggregateJson::list(&object).empty());
}

// The backend's JSON column gives an object back with shorter keys first; the device that wrote it
// holds its codec's order. A pulled value is stored in that order, so both hold the same bytes.
TEST(AggregateJsonTest, APulledValueIsStoredInItsCodecsKeyOrder) {
    using AggregateJson::JsonShape;
    // Numbers such as 40.0 keep their decimal form here, so reordering does not round the way put
    // does. The last case shows that objects inside a list are reordered too.
    const struct {
        JsonShape shape;
        const char* pulled;
        const char* stored;
    } cases[] = {
        {JsonShape::camera,
         R"({"fovY":40.0,"azimuth":270.0,"lookAtX":34.0,"lookAtY":52.5,"distance":85.0,"elevation":28.0})",
         R"({"azimuth":270.0,"elevation":28.0,"distance":85.0,"lookAtX":34.0,"lookAtY":52.5,"fovY":40.0})"},
        {JsonShape::layerVisibility,
         R"({"show_ball":false,"show_notes":true,"show_arrows":true,"show_objects":true,)"
         R"("shown_match_arrow_ids":["b"],"hidden_match_arrow_ids":["a"]})",
         R"({"show_arrows":true,"show_ball":false,"show_notes":true,"show_objects":true,)"
         R"("hidden_match_arrow_ids":["a"],"shown_match_arrow_ids":["b"]})"},
        {JsonShape::markerAppearance, R"({"show_names":true,"name_scale":1.0,"player_display":"jersey"})",
         R"({"player_display":"jersey","name_scale":1.0,"show_names":true})"},
        {JsonShape::any, R"([{"value":"","key":"press"}])", R"([{"key":"press","value":""}])"},
    };
    for (const auto& c : cases) {
        const OrderedJson pulled = j(c.pulled);
        EXPECT_EQ(AggregateJson::readJsonText(&pulled, c.shape), c.stored);
        // The same value wrapped as a JSON string must give the same stored bytes as the nested
        // object.
        const OrderedJson asText = std::string(c.pulled);
        EXPECT_EQ(AggregateJson::readJsonText(&asText, c.shape), c.stored) << "sent as text";
    }
    // Compares with the first case, so the camera has to stay at the head of the table.
    EXPECT_EQ(json::compact(geometry::OrbitCameraState{270, 28, 85, 34, 52.5, 40}.toJson()), cases[0].stored)
        << "the order a device writes";
}

TEST(AggregateJsonTest, ReadTimeTakesTextAndMilliseconds) {
    const OrderedJson zero = 0;
    EXPECT_EQ(time::toIso8601(*AggregateJson::readTime(&zero)), "1970-01-01T00:00:00.000Z");
    const OrderedJson offset = "2025-03-01T10:00:00+02:00";
    EXPECT_EQ(time::toIso8601(*AggregateJson::readTime(&offset)), "2025-03-01T08:00:00.000Z");
    // Microseconds survive: six digits are printed where the text has them, and three otherwise.
    const OrderedJson micros = "2025-03-01T10:00:00.123456+00:00";
    EXPECT_EQ(time::toIso8601(*AggregateJson::readTime(&micros)), "2025-03-01T10:00:00.123456Z");
    const OrderedJson junk = "soon";
    EXPECT_EQ(AggregateJson::readTime(&junk), std::nullopt);
    // Unreadable text gives nothing, but a number far too large for a timestamp throws, so callers
    // have to handle both outcomes.
    const OrderedJson huge = 1e300;
    EXPECT_THROW(AggregateJson::readTime(&huge), AggregateTypeError);
}

}  // namespace
}  // namespace corvane
