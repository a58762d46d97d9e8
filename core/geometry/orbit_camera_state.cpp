/*
 * Carries an orbit camera's state through its changes and its stored JSON form. Panning ends in
 * the clamp, so a moved camera is back inside its limits, while copying with changes and reading
 * from JSON leave values as given, and a caller that needs limits applies the clamp itself.
 * Decoding text parses it first and then hands the value to the JSON reader, dropping the error
 * message of either step.
 */
#include "core/geometry/orbit_camera_state.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/json/json.h"

namespace corvane::geometry {

namespace {

// Used when stored JSON has no field of view; it equals the initializer of `fovYDeg` in the
// struct, so the two change together.
constexpr double kDefaultFovYDeg = 40.0;

// A floored remainder: -90 gives 270, 360 gives 0, and -0.0 gives 0.0.
double wrapDegrees(double degrees) {
    // fmod keeps the sign of its dividend: 450 gives 90, but -90 stays -90 and needs the full turn
    // added below.
    double remainder = std::fmod(degrees, 360.0);
    if (remainder == 0.0) {
        return 0.0;
    }
    if (remainder < 0.0) {
        remainder += 360.0;
    }
    return remainder;
}

}  // namespace

OrbitCameraState OrbitCameraState::clamped(const CameraLimits& limits) const {
    OrbitCameraState result = *this;
    result.azimuthDeg = wrapDegrees(azimuthDeg);
    result.elevationDeg = clampReal(elevationDeg, 15.0, 88.0);
    result.distanceM = clampReal(distanceM, limits.minDistanceM, limits.maxDistanceM);
    result.lookAtX = clampReal(lookAtX, limits.minX, limits.minX + limits.widthM);
    result.lookAtY = clampReal(lookAtY, limits.minY, limits.minY + limits.lengthM);
    return result;
}

OrbitCameraState OrbitCameraState::panned(const CameraLimits& limits, double forwardM, double rightM) const {
    // Forward on the ground is (−cos a, −sin a), the view's right is (−sin a, cos a).
    const double a = azimuthDeg * std::numbers::pi / 180;
    OrbitCameraState moved = *this;
    // At azimuth 0 the eye is on the +x side, so 10 m forward lowers x by 10 and 5 m right raises
    // y by 5.
    moved.lookAtX = lookAtX - std::cos(a) * forwardM - std::sin(a) * rightM;
    moved.lookAtY = lookAtY - std::sin(a) * forwardM + std::cos(a) * rightM;
    return moved.clamped(limits);
}

OrbitCameraState OrbitCameraState::copyWith(const OrbitCameraChanges& changes) const {
    // Positional initialisation: the order must follow the field declarations of
    // `OrbitCameraState`.
    return {changes.azimuthDeg.value_or(azimuthDeg), changes.elevationDeg.value_or(elevationDeg),
            changes.distanceM.value_or(distanceM),   changes.lookAtX.value_or(lookAtX),
            changes.lookAtY.value_or(lookAtY),       changes.fovYDeg.value_or(fovYDeg)};
}

OrderedJson OrbitCameraState::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["azimuth"] = azimuthDeg;
    json["elevation"] = elevationDeg;
    json["distance"] = distanceM;
    json["lookAtX"] = lookAtX;
    json["lookAtY"] = lookAtY;
    json["fovY"] = fovYDeg;
    return json;
}

json::ReadResult<OrbitCameraState> OrbitCameraState::fromJson(const OrderedJson& value) {
    using Result = json::ReadResult<OrbitCameraState>;
    if (!value.is_object()) {
        return Result::failure("OrbitCameraState: not a JSON object");
    }
    double fields[5];
    // The key order is also the field order of the positional initialiser at the end.
    const char* const keys[5] = {"azimuth", "elevation", "distance", "lookAtX", "lookAtY"};
    for (int i = 0; i < 5; ++i) {
        const std::optional<double> number = json::realMember(value, keys[i]);
        if (!number) {
            return Result::failure(std::string("OrbitCameraState: \"") + keys[i] + "\" must be a number");
        }
        fields[i] = *number;
    }
    double fovY = kDefaultFovYDeg;
    // Absent and null both keep the default, but any other non-number is refused rather than
    // replaced.
    if (const OrderedJson* fov = json::member(value, "fovY"); fov && !fov->is_null()) {
        if (!fov->is_number()) {
            return Result::failure("OrbitCameraState: \"fovY\" must be a number");
        }
        fovY = fov->get<double>();
    }
    return Result::success({fields[0], fields[1], fields[2], fields[3], fields[4], fovY});
}

std::optional<OrbitCameraState> OrbitCameraState::tryDecode(std::optional<std::string_view> text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    const json::ReadResult<OrderedJson> parsed = json::parseOrdered(*text);
    if (!parsed) {
        return std::nullopt;
    }
    json::ReadResult<OrbitCameraState> camera = fromJson(*parsed);
    if (!camera) {
        return std::nullopt;
    }
    return *camera;
}

}  // namespace corvane::geometry
