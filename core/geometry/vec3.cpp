/*
 * Writes a 3-D vector as a JSON object in x, y, z order and as diagnostic text, which the stream
 * operator reuses.
 */
#include "core/geometry/vec3.h"

#include "core/json/json.h"

namespace corvane::geometry {

OrderedJson Vec3::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["x"] = x;
    json["y"] = y;
    json["z"] = z;
    return json;
}

std::string Vec3::toString() const {
    return "Vec3(" + realText(x) + ", " + realText(y) + ", " + realText(z) + ")";
}

std::ostream& operator<<(std::ostream& out, Vec3 vector) {
    return out << vector.toString();
}

}  // namespace corvane::geometry
