/*
 * Builds the same made-up scene for each request: five players a side, a ball, two arrows and two
 * notes. Only the sport, the category and the landmarks come from the request. Positions are
 * written in canonical pitch coordinates and pass through photoPoint(), so that players, arrows
 * and landmarks agree on one view; the headline alone is placed directly in the photo. No state is
 * kept between calls.
 */
#include "tools/backend/server/photo_scene_reply.h"

#include <algorithm>
#include <string>

namespace corvane::standin {

namespace {

// A top view with a margin: canonical x runs left to right, end A at the bottom of the photo.
nlohmann::json photoPoint(double canonicalX, double canonicalY) {
    // Canonical (0, 0) lands at (0.1, 0.9) and (1, 1) at (0.9, 0.1): y is flipped because photo y
    // grows downwards. Values outside 0 to 1 are moved to the nearest edge.
    return {{"x", 0.1 + 0.8 * std::clamp(canonicalX, 0.0, 1.0)},
            {"y", 0.9 - 0.8 * std::clamp(canonicalY, 0.0, 1.0)}};
}

// The four corners where the sport has them, else the first four landmarks.
nlohmann::json sceneLandmarks(const nlohmann::json& requested) {
    nlohmann::json chosen = nlohmann::json::array();
    if (!requested.is_array()) {
        return chosen;
    }
    // A landmark without coordinates yields (-1, -1), which matches no corner; in the fallback
    // below it is clamped to the (0, 0) corner.
    const auto canonicalOf = [](const nlohmann::json& landmark) {
        const nlohmann::json canonical = landmark.value("canonical", nlohmann::json::object());
        return std::pair{canonical.value("x", -1.0), canonical.value("y", -1.0)};
    };
    // The result follows this corner order, not the order of the request. Comparing doubles
    // exactly works because 0 and 1 have exact representations. The first landmark on a corner
    // wins, so a duplicate cannot count twice.
    for (const auto& [x, y] :
         {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{1.0, 1.0}}) {
        for (const nlohmann::json& landmark : requested) {
            if (landmark.is_object() && canonicalOf(landmark) == std::pair{x, y}) {
                chosen.push_back(
                    {{"code", landmark.value("code", std::string())}, {"image", photoPoint(x, y)}});
                break;
            }
        }
    }
    // It is all four corners or none: with only three found, they are dropped and the choice
    // starts again from the top of the list.
    if (chosen.size() == 4) {
        return chosen;
    }
    chosen = nlohmann::json::array();
    for (const nlohmann::json& landmark : requested) {
        // An element that is not an object ends the pass, so fewer than four may come back.
        if (chosen.size() == 4 || !landmark.is_object()) {
            break;
        }
        const auto [x, y] = canonicalOf(landmark);
        chosen.push_back({{"code", landmark.value("code", std::string())}, {"image", photoPoint(x, y)}});
    }
    return chosen;
}

}  // namespace

nlohmann::json photoSceneReply(const nlohmann::json& request) {
    nlohmann::json players = nlohmann::json::array();
    for (int i = 0; i < 5; ++i) {
        // The first player is the goalkeeper in the middle; the other four stand at 0.35, 0.5,
        // 0.65 and 0.8.
        const double across = i == 0 ? 0.5 : 0.2 + 0.15 * i;
        players.push_back({{"id", "a" + std::to_string(i + 1)},
                           {"team", "a"},
                           {"label", std::to_string(i + 1)},
                           {"image", photoPoint(across, i == 0 ? 0.05 : 0.3)},
                           {"goalkeeper", i == 0},
                           {"confidence", 0.8}});
        // Team b faces team a from the far end: its goalkeeper at 0.95 appears at photo y 0.14,
        // while team a's at 0.05 appears at 0.86.
        players.push_back({{"id", "b" + std::to_string(i + 1)},
                           {"team", "b"},
                           {"label", std::to_string(i + 1)},
                           {"image", photoPoint(across, i == 0 ? 0.95 : 0.6)},
                           {"goalkeeper", i == 0},
                           {"confidence", 0.8}});
    }
    // The arrows repeat numbers from the loop above: a2 stands at (0.35, 0.3), where the pass
    // begins, and a4 at (0.65, 0.3), where the run begins. A change to the spacing must be made
    // here and for the ball too. The run ends at no player, hence the null.
    const nlohmann::json arrows = nlohmann::json::array(
        {{{"kind", "pass"},
          {"points", nlohmann::json::array({photoPoint(0.35, 0.3), photoPoint(0.5, 0.35)})},
          {"color", "#FFD400"},
          {"startPlayerId", "a2"},
          {"endPlayerId", "a3"}},
         {{"kind", "run"},
          {"points",
           nlohmann::json::array({photoPoint(0.65, 0.3), photoPoint(0.7, 0.4), photoPoint(0.65, 0.5)})},
          {"color", "#ffffff"},
          {"startPlayerId", "a4"},
          {"endPlayerId", nullptr}}});
    // The headline's y of 0.05 lies in the margin above the pitch, whose far edge is at 0.1.
    const nlohmann::json notes = nlohmann::json::array({{{"kind", "headline"},
                                                         {"text", "Build from the back"},
                                                         {"image", {{"x", 0.5}, {"y", 0.05}}},
                                                         {"color", "#FFF4A3"},
                                                         {"width", 0.3},
                                                         {"height", 0.06}},
                                                        {{"kind", "space"},
                                                         {"text", "Space to attack"},
                                                         {"image", photoPoint(0.5, 0.45)},
                                                         {"color", "#2ECC71"},
                                                         {"width", 0.12},
                                                         {"height", 0.08}}});
    // The request must be a JSON object, since value() throws on other types. The first listed
    // category is used, and a missing or empty list gives open_play.
    const nlohmann::json categories = request.value("categories", nlohmann::json::array());
    return {{"sport", request.value("sport", std::string())},
            {"title", "Photo tactic"},
            {"category", categories.empty() ? nlohmann::json("open_play") : categories[0]},
            {"confidence", 0.85},
            {"teams", nlohmann::json::array({{{"id", "a"}, {"description", "Light shirts"}},
                                             {{"id", "b"}, {"description", "Dark shirts"}}})},
            {"landmarks", sceneLandmarks(request.value("landmarks", nlohmann::json::array()))},
            {"players", players},
            {"ball", photoPoint(0.37, 0.31)},
            {"arrows", arrows},
            {"notes", notes},
            {"warnings", nlohmann::json::array({"Team colours were estimated from the shirts."})}};
}

}  // namespace corvane::standin
