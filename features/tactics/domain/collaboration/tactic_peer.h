#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/point2.h"
#include "core/json/json_fwd.h"

namespace corvane::tactics {

/// A participant of a live session as its presence record announces it.
struct TacticPeer {
    /// Also the presence key.
    std::string userId{};
    /// May be empty.
    std::string displayName{};
    /// Not a viewer.
    bool canWrite = false;
    std::optional<std::string> selectedEntityId{};
    /// In the order it was given; compared as a set.
    std::optional<std::vector<std::string>> selectedEntityIds{};
    /// Canonical pitch point.
    std::optional<geometry::Point2> cursor{};

    /// The stored set, else the primary selection alone, else empty.
    std::vector<std::string> selection() const;

    /// "userId", "displayName", "canWrite", then the selection keys and "cursor" only when set.
    OrderedJson toJson() const;
    /// Throws `std::invalid_argument` (a type error) for a wrong-typed "userId", "displayName",
    /// "canWrite" or "selectedEntityId".
    static TacticPeer fromJson(const OrderedJson& json);

    struct Changes {
        std::optional<geometry::Point2> cursor{};
        bool clearCursor = false;
        std::optional<std::string> selectedEntityId{};
        std::optional<std::vector<std::string>> selectedEntityIds{};
        bool clearSelection = false;
    };
    TacticPeer copyWith(const Changes& changes) const;

    /// For diagnostics only.
    std::string toString() const;

    friend bool operator==(const TacticPeer& a, const TacticPeer& b);
};

/// Order-independent over the selection.
std::size_t hashOf(const TacticPeer& peer);

/// An array's texts as a set in first-seen order (other elements skipped); none unless an array.
std::optional<std::vector<std::string>> readTextSet(const OrderedJson& json, std::string_view key);
/// The stored set, else the primary selection alone, else empty.
std::vector<std::string> selectionOf(const std::optional<std::string>& primary,
                                     const std::optional<std::vector<std::string>>& stored);

/// Whether two selections hold the same ids, whatever their order.
bool sameSelection(const std::vector<std::string>& a, const std::vector<std::string>& b);
/// Order-independent hash of a selection.
std::size_t selectionHash(const std::vector<std::string>& ids);

/// The colour slot of a participant: the same user id gives the same slot on every device.
namespace PeerPalette {

/// 32-bit FNV-1a over the text's UTF-16 code units.
std::uint32_t fnv1a(std::string_view text);
/// 0..7: the hash's lowest three bits.
int indexFor(std::string_view userId);

}  // namespace PeerPalette

}  // namespace corvane::tactics
