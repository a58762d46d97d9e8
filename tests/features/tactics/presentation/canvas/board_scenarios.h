/*
 * Assembles one crowded set of canvas inputs in a fixed, repeatable way. Placements come first,
 * because the arrows then read their ends from them by position in the vector. Callers get the
 * inputs by value and can change camera, selection or arrows without affecting another caller.
 */
#pragma once

// A full football board that the canvas's benchmarks and pictures share: two teams of eleven (the
// own side with names and numbers), the ball at a player's feet, and 40 arrows of every look:
// dashed runs, wavy dribbles, lofted passes and shots.
#include <string>
#include <vector>

#include "core/sports/sport_camera.h"
#include "features/tactics/presentation/canvas/field_canvas_inputs.h"
#include "tests/features/tactics/domain/arrows/arrow_fixtures.h"

namespace corvane::tactics::testing {

// Value-initialised first, so fields not set here hold their defaults rather than indeterminate
// values.
inline db::Player rosterPlayer(std::string id, std::string name, int number) {
    db::Player player{};
    player.id = std::move(id);
    player.teamId = "team";
    player.displayName = std::move(name);
    player.shirtNumber = number;
    player.primaryPositionCode = "CM";
    player.createdAt = at(1'000);
    player.updatedAt = at(2'000);
    return player;
}

inline FieldCanvasInputs fullFootballBoard() {
    FieldCanvasInputs in;
    in.orbitCamera = sports::thumbnailCameraFor("football");
    in.ownKit = teams::KitLook::plainOf(0xFF1E5BD6);
    in.opponentKit = teams::KitLook::plainOf(0xFFD6312B);
    static const char* const names[] = {"Alves", "Berg", "Costa", "Dahl",   "Eze", "Fabre",
                                        "Gomez", "Holm", "Ibsen", "Jansen", "Kato"};
    const double rows[] = {0.08, 0.22, 0.22, 0.22, 0.22, 0.38, 0.38, 0.38, 0.46, 0.46, 0.46};
    const double columns[] = {0.5, 0.15, 0.38, 0.62, 0.85, 0.25, 0.5, 0.75, 0.2, 0.5, 0.8};
    // Each pass adds an own player and then an opponent, so own-i sits at index 2i and opp-i at 2i
    // + 1. The arrow loop below relies on this order.
    for (int i = 0; i < 11; ++i) {
        const std::string own = "own-" + std::to_string(i);
        db::TacticPlacement player = placementRow(own, columns[i], rows[i]);
        player.playerId = "roster-" + std::to_string(i);
        in.placements.push_back(player);
        in.players.push_back(rosterPlayer(*player.playerId, names[i], i + 1));
        // The opposition mirrors the rows and moves 0.04 nearer: an own row of 0.46 gives 1 - 0.46
        // - 0.04 = 0.50, so the front lines do not overlap.
        in.placements.push_back(
            placementRow("opp-" + std::to_string(i), columns[i], 1.0 - rows[i] - 0.04, "opposition"));
    }
    // These are the coordinates of own-9. The ball goes in last, at index 22, so it does not
    // disturb the even and odd indexes.
    in.placements.push_back(placementRow("ball", 0.5, 0.46, "own", "object:ball"));

    // Per own player a run or dribble forward, and passes between neighbours, some lofted.
    for (int i = 0; i < 40; ++i) {
        // Stepping by 3 modulo 11 never links a player to himself. As 4 and 11 share no factor, no
        // player repeats the same switch case within 40 arrows.
        const int from = i % 11;
        const int to = (i + 3) % 11;
        // References into the vector stay valid here because the loop adds to the arrows and not
        // to the placements.
        const db::TacticPlacement& start = in.placements[static_cast<std::size_t>(2 * from)];
        const db::TacticPlacement& end = in.placements[static_cast<std::size_t>(2 * to)];
        const geometry::Point2 a{start.canonicalX, start.canonicalY};
        db::TacticAction arrow;
        switch (i % 4) {
            case 0:
                arrow =
                    linkedArrowRow("run", start.id, std::nullopt, a, {a.x + 0.05, a.y + 0.12},
                                   "[[" + std::to_string(a.x) + "," + std::to_string(a.y) + "],[" +
                                       std::to_string(a.x + 0.06) + "," + std::to_string(a.y + 0.06) + "],[" +
                                       std::to_string(a.x + 0.05) + "," + std::to_string(a.y + 0.12) + "]]");
                break;
            case 1:
                arrow = linkedArrowRow("dribble", start.id, std::nullopt, a, {a.x - 0.04, a.y + 0.1});
                arrow.strokeStyle = "wavy";
                break;
            case 2:
                arrow = linkedArrowRow("pass", start.id, end.id, a, {end.canonicalX, end.canonicalY});
                // Gives heights of 4, 5 or 6; arrow-2, for example, goes from own-2 to own-5 with
                // 4 + 2 = 6.
                arrow.midHeight = 4.0 + (i % 3);
                break;
            default:
                arrow = linkedArrowRow("pass", start.id, end.id, a, {end.canonicalX, end.canonicalY});
                arrow.strokeStyle = "solid";
                break;
        }
        arrow.id = "arrow-" + std::to_string(i);
        arrow.displayOrder = 1 + i % 3;
        in.arrows.push_back(std::move(arrow));
    }
    in.onSelectPlacement = [](const std::optional<db::TacticPlacement>&) {
    };
    // The returned future is already finished, so whoever waits for the move continues at once and
    // nothing is stored.
    in.onPlacementMoved = [](const db::TacticPlacement&, geometry::Point2) {
        return QtFuture::makeReadyFuture();
    };
    in.onCatalogDrop = [](const std::string&, geometry::Point2) {
    };
    return in;
}

}  // namespace corvane::tactics::testing
