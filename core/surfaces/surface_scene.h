#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/pitch_point.h"
#include "core/geometry/pitch_segment.h"
#include "core/json/json_fwd.h"

namespace corvane::surfaces {

using geometry::PitchPoint;
using geometry::PitchSegment;

/// A polyline, polygon or face of pitch points, metres.
using PitchPolyline = std::vector<PitchPoint>;

enum class SurfaceFillRole {
    /// The playing surface: base colour, and the clip of markings with `clipToSurface`.
    surface,
    /// Areas in the alternate surface colour: grass stripes, restricted areas, goal areas.
    surfaceAlt,
    /// A vertical side face of the raised court block.
    slab,
    /// The top of the court block around the playing surface.
    rim,
};

enum class SurfaceStrokeRole { outline, line };

enum class SurfaceZoneKind { centre, penaltyMark, hoop };

/// How the board paints a pitch: the full board, or the reduced look of small previews and the photo
/// landmark map.
enum class PitchPaintStyle { board, wireframe };

/// The value names, as the JSON form writes them ("surfaceAlt").
std::string_view valueName(SurfaceFillRole role);
std::string_view valueName(SurfaceStrokeRole role);
std::string_view valueName(SurfaceZoneKind kind);
std::string_view valueName(PitchPaintStyle style);

/// "SurfaceFillRole.surfaceAlt" and the like, for diagnostics.
std::string toString(SurfaceFillRole role);
std::string toString(SurfaceStrokeRole role);
std::string toString(SurfaceZoneKind kind);
std::string toString(PitchPaintStyle style);

std::ostream& operator<<(std::ostream& out, SurfaceFillRole role);
std::ostream& operator<<(std::ostream& out, SurfaceStrokeRole role);
std::ostream& operator<<(std::ostream& out, SurfaceZoneKind kind);
std::ostream& operator<<(std::ostream& out, PitchPaintStyle style);

/// A filled polygon; the closing edge back to the first point is implied, not repeated.
struct SurfaceFill {
    PitchPolyline points;
    SurfaceFillRole role = SurfaceFillRole::surface;
};

struct SurfaceMarking {
    /// The polyline; a single point for a spot.
    PitchPolyline points;
    /// `outline` for the boundary of the playing area, `line` for every other marking.
    SurfaceStrokeRole role = SurfaceStrokeRole::line;
    /// The painter joins the last point back to the first.
    bool closed = false;
    /// Painted inside a clip to the scene's `surface` fill; false for markings that reach outside it.
    bool clipToSurface = false;
    /// Each point is painted as a filled dot instead of a polyline.
    bool spot = false;
};

struct GoalStructure {
    /// 0 for the goal on the line y = 0, 1 for the goal at the far end.
    int end = 0;
    /// The posts and the crossbar.
    std::vector<PitchSegment> frame;
    /// The strands of the net; empty where the scene carries none.
    std::vector<PitchPolyline> netPanels;
};

struct SurfaceZone {
    SurfaceZoneKind kind = SurfaceZoneKind::centre;
    PitchPoint position;
    std::string label;
};

/// One sport's playing surface in pitch metres (x across, y along, z up, ground at z 0). A value:
/// built on demand, owned by whoever asked for it, never changed afterwards.
struct SurfaceScene {
    /// The sport id: "football", "futsal", "handball", "basketball" or "rugby".
    std::string id;
    /// The scene format version, "1.0".
    std::string version;
    std::vector<SurfaceFill> fills;
    std::vector<SurfaceMarking> markings;
    std::vector<GoalStructure> goals;
    std::vector<SurfaceZone> zones;

    /// {"id", "version", "fills", "markings", "goals", "zones"}, coordinates as reals at full
    /// precision. The marking flags `clipToSurface` and `spot` are not written; nothing reads it back.
    OrderedJson toJson() const;
};

}  // namespace corvane::surfaces
