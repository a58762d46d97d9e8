#pragma once

// Analysis replies shared by the photo import's tests and benchmarks. The photo shows the pitch from
// straight above with a margin: canonical (x, y) lies at (0.1 + 0.8 x, 0.9 − 0.8 y) on the photo
// (end A at the bottom), so the landmarks fit a homography exactly and are not mirrored.
#include <string>

#include "core/geometry/point2.h"
#include "core/json/json.h"
#include "core/sports/sport_registry.h"

namespace corvane::testing {

inline geometry::Point2 topViewImage(geometry::Point2 canonical) {
    return {0.1 + 0.8 * canonical.x, 0.9 - 0.8 * canonical.y};
}

inline OrderedJson photoPointJson(geometry::Point2 image) {
    return {{"x", image.x}, {"y", image.y}};
}

inline OrderedJson topViewPoint(double canonicalX, double canonicalY) {
    return photoPointJson(topViewImage({canonicalX, canonicalY}));
}

/// The first `count` landmarks of the sport's pitch, each where the top view puts it.
inline OrderedJson topViewLandmarks(const std::string& sportId, std::size_t count) {
    OrderedJson landmarks = OrderedJson::array();
    for (const auto& landmark : sports::SportRegistry::require(sportId).pitch().landmarks) {
        if (landmarks.size() == count) {
            break;
        }
        landmarks.push_back(
            {{"code", landmark.code}, {"image", photoPointJson(topViewImage(landmark.point))}});
    }
    return landmarks;
}

inline OrderedJson photoPlayerJson(const std::string& id, const std::string& team, double canonicalX,
                                   double canonicalY, bool goalkeeper = false) {
    return {{"id", id},
            {"team", team},
            {"label", id},
            {"image", topViewPoint(canonicalX, canonicalY)},
            {"goalkeeper", goalkeeper},
            {"confidence", 0.9}};
}

/// A small valid scene: five landmarks, two teams, four players, a ball at a2's feet, a pass from
/// a1 to a2, a sticky note and a space zone.
inline OrderedJson smallPhotoScene(const std::string& sportId = "football") {
    const std::string category = sports::SportRegistry::require(sportId).taxonomy().categories.back().id;
    return {
        {"sport", sportId},
        {"landmarks", topViewLandmarks(sportId, 5)},
        {"teams", OrderedJson::array(
                      {{{"id", "a"}, {"description", "White"}}, {{"id", "b"}, {"description", "Red"}}})},
        {"players", OrderedJson::array(
                        {photoPlayerJson("a1", "a", 0.5, 0.1, true), photoPlayerJson("a2", "a", 0.3, 0.4),
                         photoPlayerJson("b1", "b", 0.5, 0.9, true), photoPlayerJson("b2", "b", 0.6, 0.6)})},
        {"arrows", OrderedJson::array(
                       {{{"kind", "pass"},
                         {"points", OrderedJson::array({topViewPoint(0.5, 0.1), topViewPoint(0.3, 0.4)})},
                         {"color", "#FFD400"},
                         {"startPlayerId", "a1"},
                         {"endPlayerId", "a2"}}})},
        {"notes", OrderedJson::array({{{"kind", "sticky"},
                                       {"text", "Stay compact"},
                                       {"image", {{"x", 0.5}, {"y", 0.5}}},
                                       {"color", "#fff4a3"},
                                       {"width", 0.2},
                                       {"height", 0.1}},
                                      {{"kind", "space"},
                                       {"text", "Attack here"},
                                       {"image", topViewPoint(0.5, 0.7)},
                                       {"color", "#2ECC71"},
                                       {"width", 0.1},
                                       {"height", 0.08}}})},
        {"warnings", OrderedJson::array({"Shirt colours are estimated."})},
        {"category", category},
        {"title", "Build-up"},
        {"confidence", 0.8},
        {"ball", topViewPoint(0.31, 0.41)}};
}

/// A scene at every limit: all of football's landmarks, 40 players, 60 arrows of 20 points and 40
/// notes (blocked zones and space zones among them), everything inside the pitch.
inline OrderedJson maximalPhotoScene() {
    OrderedJson scene = smallPhotoScene("football");
    scene["landmarks"] = topViewLandmarks("football", 24);
    OrderedJson players = OrderedJson::array();
    for (int i = 0; i < 40; ++i) {
        players.push_back(photoPlayerJson("p" + std::to_string(i), i % 2 == 0 ? "a" : "b",
                                          0.15 + 0.7 * (i % 8) / 7.0, 0.15 + 0.7 * (i / 8) / 4.0, i < 2));
    }
    scene["players"] = players;
    OrderedJson arrows = OrderedJson::array();
    for (int i = 0; i < 60; ++i) {
        OrderedJson points = OrderedJson::array();
        for (int k = 0; k < 20; ++k) {
            points.push_back(topViewPoint(0.1 + 0.8 * k / 19.0, 0.1 + 0.8 * (i % 10) / 9.0));
        }
        arrows.push_back(
            {{"kind", i % 4 == 0 ? "run" : (i % 4 == 1 ? "pass" : (i % 4 == 2 ? "dribble" : "shoot"))},
             {"points", points},
             {"color", "#3366CC"},
             {"startPlayerId", "p" + std::to_string(i % 40)},
             {"endPlayerId", nullptr}});
    }
    scene["arrows"] = arrows;
    OrderedJson notes = OrderedJson::array();
    for (int i = 0; i < 40; ++i) {
        const double x = 0.2 + 0.6 * (i % 5) / 4.0;
        const double y = 0.2 + 0.6 * (i / 5) / 7.0;
        OrderedJson note{{"kind", i % 3 == 0 ? "blocked" : (i % 3 == 1 ? "space" : "callout")},
                         {"text", "Note " + std::to_string(i)},
                         {"image", topViewPoint(x, y)},
                         {"color", "#E74C3C"},
                         {"width", 0.06},
                         {"height", 0.05}};
        if (i % 6 == 0) {
            note["sourcePlayerId"] = "p" + std::to_string(i % 40);
            note["targetPlayerId"] = "p" + std::to_string((i + 9) % 40);
        }
        notes.push_back(note);
    }
    scene["notes"] = notes;
    return scene;
}

}  // namespace corvane::testing
