/*
 * Turns the scene's enums into names and the scene itself into a JSON tree. Each enum has a table
 * of names indexed by its numeric value; valueName reads the table, toString puts the type name in
 * front, and the stream operators print that longer form. toJson uses the short names, walks the
 * four lists in their stored order and leaves the scene unchanged.
 */
#include "core/surfaces/surface_scene.h"

#include <array>
#include <cstddef>

#include "core/json/json.h"

namespace corvane::surfaces {
namespace {

// The value is used as an index without a range check, so it must be a declared enumerator.
// SurfaceFillRole::surfaceAlt, for example, has the value 1 and picks the second name.
template <typename Enum, std::size_t N>
std::string_view nameIn(const std::array<std::string_view, N>& names, Enum value) {
    return names[static_cast<std::size_t>(value)];
}

// The names in these four tables must stand in the order of the enumerators in the header. A new
// or moved enumerator needs the same change here, including the array size, or values get the
// wrong name or index past the end.
constexpr std::array<std::string_view, 4> kFillRoles{"surface", "surfaceAlt", "slab", "rim"};
constexpr std::array<std::string_view, 2> kStrokeRoles{"outline", "line"};
constexpr std::array<std::string_view, 3> kZoneKinds{"centre", "penaltyMark", "hoop"};
constexpr std::array<std::string_view, 2> kPaintStyles{"board", "wireframe"};

std::string qualified(std::string_view type, std::string_view value) {
    std::string text(type);
    text += '.';
    text += value;
    return text;
}

OrderedJson pointJson(PitchPoint point) {
    OrderedJson json = OrderedJson::object();
    json["x"] = point.x;
    json["y"] = point.y;
    json["z"] = point.z;
    return json;
}

OrderedJson pointsJson(const PitchPolyline& points) {
    OrderedJson json = OrderedJson::array();
    for (const PitchPoint& point : points) {
        json.push_back(pointJson(point));
    }
    return json;
}

}  // namespace

// The returned view points into a string literal, so it stays valid for the whole run and callers
// need not copy it.
std::string_view valueName(SurfaceFillRole role) {
    return nameIn(kFillRoles, role);
}
std::string_view valueName(SurfaceStrokeRole role) {
    return nameIn(kStrokeRoles, role);
}
std::string_view valueName(SurfaceZoneKind kind) {
    return nameIn(kZoneKinds, kind);
}
std::string_view valueName(PitchPaintStyle style) {
    return nameIn(kPaintStyles, style);
}

std::string toString(SurfaceFillRole role) {
    return qualified("SurfaceFillRole", valueName(role));
}
std::string toString(SurfaceStrokeRole role) {
    return qualified("SurfaceStrokeRole", valueName(role));
}
std::string toString(SurfaceZoneKind kind) {
    return qualified("SurfaceZoneKind", valueName(kind));
}
std::string toString(PitchPaintStyle style) {
    return qualified("PitchPaintStyle", valueName(style));
}

std::ostream& operator<<(std::ostream& out, SurfaceFillRole role) {
    return out << toString(role);
}
std::ostream& operator<<(std::ostream& out, SurfaceStrokeRole role) {
    return out << toString(role);
}
std::ostream& operator<<(std::ostream& out, SurfaceZoneKind kind) {
    return out << toString(kind);
}
std::ostream& operator<<(std::ostream& out, PitchPaintStyle style) {
    return out << toString(style);
}

// All four lists are written even when they are empty, as `goals` is for basketball, so a reader
// finds the same keys for every sport.
OrderedJson SurfaceScene::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["id"] = id;
    json["version"] = version;

    OrderedJson fillsJson = OrderedJson::array();
    for (const SurfaceFill& fill : fills) {
        OrderedJson entry = OrderedJson::object();
        entry["role"] = valueName(fill.role);
        entry["points"] = pointsJson(fill.points);
        // Moving hands the finished subtree over instead of copying all its points; `entry` is
        // declared anew on each pass.
        fillsJson.push_back(std::move(entry));
    }
    json["fills"] = std::move(fillsJson);

    OrderedJson markingsJson = OrderedJson::array();
    for (const SurfaceMarking& marking : markings) {
        OrderedJson entry = OrderedJson::object();
        entry["role"] = valueName(marking.role);
        entry["closed"] = marking.closed;
        // A spot is written as a list with a single point, which is all that sets it apart in the
        // output.
        entry["points"] = pointsJson(marking.points);
        markingsJson.push_back(std::move(entry));
    }
    json["markings"] = std::move(markingsJson);

    OrderedJson goalsJson = OrderedJson::array();
    for (const GoalStructure& goal : goals) {
        OrderedJson entry = OrderedJson::object();
        entry["end"] = goal.end;
        OrderedJson frame = OrderedJson::array();
        for (const PitchSegment& segment : goal.frame) {
            OrderedJson segmentJson = OrderedJson::object();
            segmentJson["a"] = pointJson(segment.a);
            segmentJson["b"] = pointJson(segment.b);
            frame.push_back(std::move(segmentJson));
        }
        entry["frame"] = std::move(frame);
        // Created as an array up front, so a goal without a net gives [] here rather than a
        // missing key or null.
        OrderedJson panels = OrderedJson::array();
        for (const PitchPolyline& strand : goal.netPanels) {
            panels.push_back(pointsJson(strand));
        }
        entry["netPanels"] = std::move(panels);
        goalsJson.push_back(std::move(entry));
    }
    json["goals"] = std::move(goalsJson);

    OrderedJson zonesJson = OrderedJson::array();
    for (const SurfaceZone& zone : zones) {
        OrderedJson entry = OrderedJson::object();
        entry["kind"] = valueName(zone.kind);
        // The position is spread over the entry itself, next to `kind` and `label`, unlike the
        // nested point objects of the other lists.
        entry["x"] = zone.position.x;
        entry["y"] = zone.position.y;
        entry["z"] = zone.position.z;
        entry["label"] = zone.label;
        zonesJson.push_back(std::move(entry));
    }
    json["zones"] = std::move(zonesJson);
    return json;
}

}  // namespace corvane::surfaces
