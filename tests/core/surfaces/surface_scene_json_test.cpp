/*
 * Fixes the JSON form of a SurfaceScene: which keys appear, in which order, and how numbers are
 * written. Several checks compare the dumped text itself, so a reordered key or a whole coordinate
 * written without its ".0" fails even if the values agree. One test parses the text back and
 * compares each marking coordinate with the scene it came from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/surfaces/sport_surfaces.h"

#include "core/json/json.h"

namespace corvane::surfaces {
namespace {

// Returns the keys in the order the object iterates them, which ElementsAre then compares position
// by position.
std::vector<std::string> keysOf(const OrderedJson& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

using ::testing::ElementsAre;

TEST(SurfaceSceneJson, KeysInTheirOrder) {
    const OrderedJson json = SportSurfaces::football().toJson();
    EXPECT_THAT(keysOf(json), ElementsAre("id", "version", "fills", "markings", "goals", "zones"));
    EXPECT_EQ(json["id"], "football");
    EXPECT_EQ(json["version"], "1.0");
    EXPECT_THAT(keysOf(json["fills"][0]), ElementsAre("role", "points"));
    EXPECT_EQ(json["fills"][1]["role"], "surfaceAlt");
    EXPECT_THAT(keysOf(json["fills"][0]["points"][0]), ElementsAre("x", "y", "z"));
    // These three keys are the complete set: the spot and clipToSurface flags of a marking are not
    // written out.
    EXPECT_THAT(keysOf(json["markings"][0]), ElementsAre("role", "closed", "points"));
    EXPECT_EQ(json["markings"][0]["role"], "outline");
    // A spot is one point, not closed, without its flag.
    EXPECT_EQ(json["markings"][3].dump(),
              R"({"role":"line","closed":false,"points":[{"x":34.0,"y":52.5,"z":0.0}]})");
    EXPECT_THAT(keysOf(json["goals"][0]), ElementsAre("end", "frame", "netPanels"));
    EXPECT_THAT(keysOf(json["goals"][0]["frame"][0]), ElementsAre("a", "b"));
    EXPECT_FALSE(json["goals"][0]["netPanels"].empty());
    // A zone has its coordinates directly beside kind and label, not in a nested point, and the
    // empty label is still written.
    EXPECT_EQ(json["zones"][1].dump(), R"({"kind":"penaltyMark","x":34.0,"y":11.0,"z":0.0,"label":""})");
}

// Goal ends are whole numbers and must print as 0 and 1, while coordinates in the same object keep
// their fraction, as in 100.0.
TEST(SurfaceSceneJson, GoalEndsAreIntegers) {
    const OrderedJson goals = SportSurfaces::rugby().toJson()["goals"];
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_TRUE(goals[0]["end"].is_number_integer());
    EXPECT_EQ(goals[0]["end"].dump(), "0");
    EXPECT_EQ(goals[1]["end"].dump(), "1");
    // A goal without a net still has the key, with an empty array as its value.
    EXPECT_EQ(goals[1]["netPanels"].dump(), "[]");
    EXPECT_EQ(goals[1]["frame"][2].dump(),
              R"({"a":{"x":32.2,"y":100.0,"z":3.0},"b":{"x":37.8,"y":100.0,"z":3.0}})");
}

TEST(SurfaceSceneJson, ZonesAndGoalsOfTheCourts) {
    const OrderedJson basketball = SportSurfaces::basketball().toJson();
    EXPECT_EQ(basketball["goals"].dump(), "[]");
    EXPECT_EQ(basketball["zones"].dump(), R"([{"kind":"hoop","x":7.725,"y":1.575,"z":3.05,"label":""},)"
                                          R"({"kind":"hoop","x":7.725,"y":26.425,"z":3.05,"label":""}])");
    // The braced list lives as long as the loop, so binding each scene by reference is valid.
    for (const SurfaceScene& scene :
         {SportSurfaces::futsal(), SportSurfaces::handball(), SportSurfaces::rugby()}) {
        EXPECT_EQ(scene.toJson()["zones"].dump(), "[]") << scene.id;
    }
}

TEST(SurfaceSceneJson, RealsAtFullPrecision) {
    const SurfaceScene scene = SportSurfaces::basketball();
    const std::string text = scene.toJson().dump();
    // The y value has 16 significant digits, so any rounding on output would make this search
    // fail.
    EXPECT_NE(text.find(R"({"x":0.9,"y":2.990097169808492,"z":0.0})"), std::string::npos);
    // Every coordinate reads back to the same double.
    const OrderedJson parsed = OrderedJson::parse(text);
    for (std::size_t i = 0; i < scene.markings.size(); ++i) {
        const OrderedJson& points = parsed["markings"][i]["points"];
        // Aborts on a different number of points before the inner loop indexes both sides.
        ASSERT_EQ(points.size(), scene.markings[i].points.size());
        for (std::size_t j = 0; j < points.size(); ++j) {
            const PitchPoint p = scene.markings[i].points[j];
            // Exact comparison is intended: each number must be written with enough digits to be
            // read back as the same double, with no tolerance.
            ASSERT_EQ(points[j]["x"].get<double>(), p.x) << i << ' ' << j;
            ASSERT_EQ(points[j]["y"].get<double>(), p.y) << i << ' ' << j;
            ASSERT_EQ(points[j]["z"].get<double>(), p.z) << i << ' ' << j;
        }
    }
}

TEST(SurfaceSceneJson, EnumerationTexts) {
    // toString puts the type name in front, while valueName returns the bare name, the form that
    // role and kind take in the JSON.
    EXPECT_EQ(toString(SurfaceFillRole::surfaceAlt), "SurfaceFillRole.surfaceAlt");
    EXPECT_EQ(toString(SurfaceFillRole::rim), "SurfaceFillRole.rim");
    EXPECT_EQ(toString(SurfaceStrokeRole::outline), "SurfaceStrokeRole.outline");
    EXPECT_EQ(toString(SurfaceZoneKind::penaltyMark), "SurfaceZoneKind.penaltyMark");
    EXPECT_EQ(toString(PitchPaintStyle::wireframe), "PitchPaintStyle.wireframe");
    EXPECT_EQ(valueName(SurfaceZoneKind::hoop), "hoop");
}

}  // namespace
}  // namespace corvane::surfaces
