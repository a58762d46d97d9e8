/*
 * Checks a plan against the JSON context it is meant for, without changing either. The view test
 * runs first and the corner test only when that one finds nothing; one hit is enough for a
 * conflict. Both read points as optionals, so a point lacking a coordinate has to be dealt with
 * before any arithmetic. The polygon geometry at the end serves the view test and can also be
 * called by itself.
 */
#include "features/playsage/domain/playsage_context_rules.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "features/playsage/domain/playsage_json.h"

namespace corvane::playsage {

namespace {

using detail::member;
using detail::number;

struct ViewPoint {
    double x = 0;
    double y = 0;
};

std::optional<ViewPoint> pointOf(const OrderedJson& value) {
    const auto x = number(value, "x");
    const auto y = number(value, "y");
    if (!x || !y) {
        return std::nullopt;
    }
    return ViewPoint{*x, *y};
}

// A player without an id counts as new. With no view, or a null one, there is nothing to compare
// and every plan passes; a view whose polygon has under three points instead refuses any new
// player, because playsageNearView is then false.
bool newPlayerOutOfView(const OrderedJson& plan, const OrderedJson& context) {
    const OrderedJson* view = member(context, "view");
    if (view == nullptr || view->is_null()) {
        return false;
    }
    std::set<std::string> onBoard;
    for (const OrderedJson& player : detail::listOrEmpty(context, "players")) {
        if (const std::string* id = detail::text(player, "id")) {
            onBoard.insert(*id);
        }
    }
    const OrderedJson& polygon = detail::listOrEmpty(*view, "visiblePolygon");
    for (const OrderedJson& player : detail::listOrEmpty(plan, "players")) {
        const std::string* id = detail::text(player, "id");
        if (id != nullptr && onBoard.contains(*id)) {
            continue;
        }
        if (!playsageNearView(player, polygon)) {
            return true;
        }
    }
    return false;
}

bool cornerConflict(const OrderedJson& plan, const OrderedJson& context) {
    const OrderedJson* category = member(context, "category");
    std::string name = category == nullptr     ? std::string()
                       : category->is_string() ? category->get<std::string>()
                                               : category->dump();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const OrderedJson& balls = detail::listOrEmpty(context, "balls");
    if (name.find("corner") == std::string::npos || balls.size() != 1) {
        return false;
    }
    const auto ball = pointOf(balls.front());
    // Both axes must be near an edge: (0.02, 0.95) is a corner, while (0.02, 0.5) is only on a
    // side and ends the check without a conflict.
    if (!ball || !((ball->x < 0.08 || ball->x > 0.92) && (ball->y < 0.08 || ball->y > 0.92))) {
        return false;
    }
    if (const std::string* carrier = detail::text(plan, "ballCarrierId")) {
        for (const OrderedJson& player : detail::listOrEmpty(plan, "players")) {
            const std::string* id = detail::text(player, "id");
            if (id == nullptr || *id != *carrier) {
                continue;
            }
            const auto start = pointOf(player);
            if (start && std::hypot(start->x - ball->x, start->y - ball->y) > 0.08) {
                return true;
            }
            break;
        }
    }
    for (const OrderedJson& action : detail::listOrEmpty(plan, "actions")) {
        const std::string* kind = detail::text(action, "kind");
        const auto y = number(action, "y");
        if (kind == nullptr || *kind != "shoot" || !y) {
            continue;
        }
        // The shot must be in the ball's half by y. With the ball at y 0.03 a shot at 0.9
        // conflicts, and one at exactly 0.5 passes from either end.
        if (ball->y < 0.5 ? *y > 0.5 : *y < 0.5) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool playsageContextConflict(const OrderedJson& plan, const OrderedJson& context) {
    return newPlayerOutOfView(plan, context) || cornerConflict(plan, context);
}

bool playsageNearView(const OrderedJson& point, const OrderedJson& polygon) {
    const auto p = pointOf(point);
    if (!p || !polygon.is_array() || polygon.size() < 3) {
        return false;
    }
    std::vector<ViewPoint> vertices;
    for (const OrderedJson& vertex : polygon) {
        const auto v = pointOf(vertex);
        if (!v) {
            return false;
        }
        vertices.push_back(*v);
    }
    bool inside = false;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const ViewPoint q = vertices[i];
        const ViewPoint prev = vertices[i == 0 ? vertices.size() - 1 : i - 1];
        // Counting an end as above only when its y is strictly greater makes a shared vertex count
        // once, and rules out horizontal edges, so the division never has a zero divisor.
        if ((prev.y > p->y) != (q.y > p->y) &&
            p->x < (q.x - prev.x) * (p->y - prev.y) / (q.y - prev.y) + prev.x) {
            inside = !inside;
        }
        const double dx = q.x - prev.x;
        const double dy = q.y - prev.y;
        const double squared = dx * dx + dy * dy;
        // Clamping keeps the nearest point on the edge itself, not on its extension. Repeated
        // vertices give a zero length; dividing by 1 then yields t = 0 and measures to that
        // vertex.
        const double t = std::clamp(
            ((p->x - prev.x) * dx + (p->y - prev.y) * dy) / (squared == 0 ? 1.0 : squared), 0.0, 1.0);
        if (std::hypot(p->x - (prev.x + t * dx), p->y - (prev.y + t * dy)) <= 0.03) {
            return true;
        }
    }
    return inside;
}

}  // namespace corvane::playsage
