#pragma once

// The small read-only board of a library card: the sport's pitch through the tactic's camera,
// covering the box, and one jersey per player placement in its side's kit, far to near. No arrows,
// notes or ball. `plan` decides everything in view pixels; the painter only draws it.
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <optional>
#include <string>
#include <vector>

#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/pitch_camera.h"
#include "core/mapping/pointer_mapping.h"
#include "core/painting/kit_look.h"
#include "features/tactics/domain/library/tactic_library.h"
#include "features/teams/domain/team_kit_looks.h"

namespace corvane::tactics {

struct TacticPreviewKits {
    teams::KitLook own = teams::KitLook::plainOf(0xFF2563EB);
    teams::KitLook ownGoalkeeper = teams::KitLook::plainOf(0xFF16A34A);
    teams::KitLook opponent = teams::KitLook::plainOf(0xFFDC2626);
    /// None: the opposition's specialist wears `opponent`.
    std::optional<teams::KitLook> opponentGoalkeeper{};

    /// The looks of a team's kits: `TeamKitLooks::of` the active team, the built-in set for none.
    static TacticPreviewKits of(const teams::TeamKitLooks& looks);

    friend bool operator==(const TacticPreviewKits&, const TacticPreviewKits&) = default;
};

/// One jersey, its box in view pixels: bottom centre on the placement's screen point.
struct TacticPreviewMarker {
    /// The marker's key is "tactic-preview-marker-" and this id.
    std::string placementId;
    double left = 0.0;
    double top = 0.0;
    double size = 0.0;
    bool opposition = false;
    bool specialist = false;
    teams::KitLook kit{};
};

struct TacticPreviewPlan {
    std::string sportId;
    geometry::OrbitCameraState camera{};
    /// The 16:9 pitch rectangle covering the box (cropped by it on two sides).
    mapping::ViewRect pitchRect{};
    /// None for an empty box.
    std::optional<geometry::PitchCamera> pitchCamera{};
    /// In paint order: the farthest first.
    std::vector<TacticPreviewMarker> markers;
};

namespace TacticLibraryPreview {

inline constexpr double kVisibilityMargin = 0.04;

/// The tactic's camera, else its field view's, else the sport's built-in full view.
geometry::OrbitCameraState cameraOf(const TacticLibraryItem& item, const TacticLibraryBoard& board,
                                    const std::string& sportId);
/// The field view's sport, else the item's, else "football".
std::string sportOf(const TacticLibraryItem& item);
/// The card's picture of `item` with its `board` (an empty board: the pitch alone).
TacticPreviewPlan plan(const TacticLibraryItem& item, const TacticLibraryBoard& board, const TacticPreviewKits& kits,
                       mapping::ViewSize box);
/// The key of a marker as tests and the card read it.
std::string markerKey(const TacticPreviewMarker& marker);

/// Draws the plan into a box of `size` at the painter's origin: surround, pitch, jerseys.
void paint(QPainter& painter, QSizeF size, const TacticPreviewPlan& plan);
/// The preview of one item as an image of `size` logical pixels.
QImage render(const TacticLibraryItem& item, const TacticLibraryBoard& board, const TacticPreviewKits& kits,
              QSize size, qreal devicePixelRatio = 1.0);

}  // namespace TacticLibraryPreview

}  // namespace corvane::tactics
