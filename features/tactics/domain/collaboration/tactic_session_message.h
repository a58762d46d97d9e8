#pragma once

// The four broadcast messages of a live session, with their payloads. Decoding throws
// `db::FormatException` for a missing or malformed key and `std::invalid_argument` (a type error)
// for an optional text key holding another type; the transport drops both.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/geometry/point2.h"
#include "core/json/json_fwd.h"
#include "features/tactics/domain/editing/board_delta.h"

namespace corvane::tactics {

/// What a peer drags.
enum class TacticGestureKind { placement, arrow, note };

/// What a live op did, in a word.
enum class TacticOpVerb { moved, drewPass, addedNote, deleted, edited };

std::string_view nameOf(TacticGestureKind kind);
std::string_view nameOf(TacticOpVerb verb);

struct TacticCursorMessage {
    std::string actorId;
    /// Canonical pitch point; none when off the pitch.
    std::optional<geometry::Point2> point{};
    std::optional<std::string> selectedEntityId{};
    std::optional<std::vector<std::string>> selectedEntityIds{};

    /// The stored set, else the primary selection alone, else empty.
    std::vector<std::string> selection() const;
    OrderedJson toJson() const;
    static TacticCursorMessage fromJson(const OrderedJson& json);
    friend bool operator==(const TacticCursorMessage& a, const TacticCursorMessage& b);
};

std::size_t hashOf(const TacticCursorMessage& message);

struct TacticGestureMessage {
    std::string actorId;
    std::string entityId;
    TacticGestureKind kind = TacticGestureKind::placement;
    /// Canonical pitch point of the drag.
    double x = 0.0;
    double y = 0.0;
    std::optional<std::string> frameId{};

    geometry::Point2 point() const { return {x, y}; }
    OrderedJson toJson() const;
    static TacticGestureMessage fromJson(const OrderedJson& json);
    friend bool operator==(const TacticGestureMessage&, const TacticGestureMessage&) = default;
};

struct TacticLockMessage {
    std::string actorId;
    std::string entityId;
    /// True claims, false releases.
    bool claim = true;

    OrderedJson toJson() const;
    static TacticLockMessage fromJson(const OrderedJson& json);
    friend bool operator==(const TacticLockMessage&, const TacticLockMessage&) = default;
};

/// The most rows and removed ids a received op may carry; a larger one is dropped.
inline constexpr std::size_t kMaxOpRows = 2000;

struct TacticOpMessage {
    std::string actorId;
    /// The sender's running number of ops in its session, from 1.
    std::int64_t localSeq = 0;
    TacticOpVerb verb = TacticOpVerb::edited;
    BoardDelta delta{};

    OrderedJson toJson() const;
    static TacticOpMessage fromJson(const OrderedJson& json);
    friend bool operator==(const TacticOpMessage&, const TacticOpMessage&) = default;
};

/// One received or sent message, under its event name.
struct TacticSessionMessage {
    std::variant<TacticCursorMessage, TacticGestureMessage, TacticLockMessage, TacticOpMessage> value;

    /// "cursor", "gesture", "lock" or "op".
    std::string_view event() const;
    const std::string& actorId() const;
    OrderedJson toJson() const;
    /// Nothing for any other event name; throws as the kind's reader does.
    static std::optional<TacticSessionMessage> decode(std::string_view event, const OrderedJson& payload);
};

}  // namespace corvane::tactics
