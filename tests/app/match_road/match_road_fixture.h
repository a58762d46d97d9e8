#pragma once

// The library tactic both match roads present: two own players, an opponent and a pass between
// the two, written into the editor's open board and kept with Back, so that it plays.
#include <functional>
#include <string>

#include "core/painting/player_foot_anchors.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/domain/arrows/stroke_path.h"
#include "tests/app/coach_road/coach_road.h"

namespace corvane::testing {

/// The tactic's id once the library shows again, empty when a step failed; `shot` is told "editor"
/// with the board written and "tactics-library" back in the library.
inline std::string buildPassTactic(AppStart& app, CoachRoad& road,
                                   const std::function<void(const std::string&)>& shot = {}) {
    const std::string tacticId = road.createInLibrary(QStringLiteral("Corner press"));
    if (tacticId.empty()) {
        return {};
    }
    auto repository = app.container().read(tactics::tacticRepositoryProvider);
    const db::TacticPlacement passer = await(repository->addSlot({0.35, 0.6}, tacticId));
    const db::TacticPlacement mate = await(repository->addSlot({0.6, 0.45}, tacticId));
    await(repository->addSlot({0.5, 0.3}, tacticId, std::nullopt, "opposition"));
    tactics::TacticRepository::NewArrow pass;
    pass.tacticId = tacticId;
    pass.stroke = tactics::StrokePath({{0.35, 0.6}, {0.6, 0.45}});
    pass.startHit = tactics::FootHit{passer.id, tactics::PlayerFoot::plant, {0.35, 0.6}};
    pass.endHit = tactics::FootHit{mate.id, tactics::PlayerFoot::plant, {0.6, 0.45}};
    pass.kind = tactics::LineKind::pass;
    if (!await(repository->addArrow(pass)) ||
        !waitUntil([&] { return road.board().inputs().placements.size() == 3; })) {
        return {};
    }
    if (shot) {
        shot("editor");
    }
    if (!road.clickKey("editor-back")) {
        return {};
    }
    // Back asks about unsaved changes only when the board holds some; a click on its Save that lands
    // while the dialog still comes in is made again.
    const bool left = waitUntil([&] {
        if (app.router().location() == "/tactics") {
            return true;
        }
        if (road.find("editor-unsaved-save") != nullptr) {
            road.clickKey("editor-unsaved-save");
        }
        return false;
    });
    if (!left) {
        return {};
    }
    if (shot) {
        shot("tactics-library");
    }
    return tacticId;
}

}  // namespace corvane::testing
