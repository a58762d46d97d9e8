#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/geometry/point2.h"
#include "core/json/json_fwd.h"

namespace corvane::playsage {

using geometry::Point2;

/// The "step" of a plan's last action; 0 for a plan without actions. The preview's stages run from
/// 0 (starting positions) through the steps to this plus one (final positions).
int playsageLastStep(const OrderedJson& plan);

/// Every plan player's canonical point at the start of `stage`: runs, dribbles and runs with the ball
/// of earlier steps move their actor; passes and shots move nobody.
std::map<std::string, Point2> playsagePositionsAt(const OrderedJson& plan, int stage);

/// Who has the ball at the start of `stage`: the plan's carrier, then each earlier pass's receiver;
/// a shot leaves nobody with it.
std::optional<std::string> playsageBallCarrierAt(const OrderedJson& plan, int stage);

/// How the preview keeps the user's view of the board: goal A drawn on the right (`flip`), and
/// canonical x = 0 at the top.
struct PlaysagePreviewOrientation {
    bool flip = false;
    bool xZeroAtTop = true;
    /// The view told where goal A lies ("A" not null).
    bool goalsKnown = false;

    /// From the view's "goalReferences" object (null or missing: unflipped, unknown).
    static PlaysagePreviewOrientation of(const OrderedJson& goalReferences);
    friend bool operator==(const PlaysagePreviewOrientation&, const PlaysagePreviewOrientation&) = default;
};

/// A canonical point in the preview's unit rectangle: the pitch's length runs horizontally.
Point2 playsagePreviewPoint(Point2 canonical, bool flip, bool xZeroAtTop);

/// Where the pitch lies on a canvas, logical pixels: `scale` pixels per metre, its top left corner.
struct PlaysagePreviewFrame {
    double scale = 0.0;
    double left = 0.0;
    double top = 0.0;
    double widthM = 0.0;
    double lengthM = 0.0;

    /// Room for the end labels and the goals beyond the ends (`endDepthM`, 0 when none).
    static PlaysagePreviewFrame fit(double canvasWidth, double canvasHeight, double widthM, double lengthM,
                                    double endDepthM);
    /// A canonical point on the canvas.
    Point2 map(Point2 canonical, const PlaysagePreviewOrientation& orientation) const;
};

}  // namespace corvane::playsage
