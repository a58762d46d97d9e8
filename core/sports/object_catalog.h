#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::sports {

/// Something besides players that a coach can drop on the board; placed as the role code "object:"
/// followed by its id.
struct FieldObject {
    /// The object's kind ("ball").
    std::string id;
    std::string label;
    /// Asset path of its picture; the markers choose the ball's look by it.
    std::string iconAsset;
    /// Drawn size ratio (0.62 for the football).
    double scale = 0.0;

    friend bool operator==(const FieldObject&, const FieldObject&) = default;
};

/// A sport's field objects in the sport's order; every built-in sport offers exactly the ball.
struct ObjectCatalog {
    std::vector<FieldObject> objects;

    /// The object of a placement role code "object:<id>" (prefix case-sensitive, id compared
    /// exactly); nothing for an absent code or any other role.
    std::optional<FieldObject> parse(std::optional<std::string_view> roleCode) const;
};

}  // namespace corvane::sports
