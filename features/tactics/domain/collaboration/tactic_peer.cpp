/*
 * Models a participant's presence record: reading and writing it as JSON, copying it with changes,
 * comparing and hashing it, and deriving a colour slot from the user id. A selection can be held
 * as a single primary id, as a list, or as both, and selectionOf resolves these to one list that
 * equality and hashing share. Equality and hashOf must change together, or equal peers could hash
 * differently.
 */
#include "features/tactics/domain/collaboration/tactic_peer.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane::tactics {
namespace {

std::string peerTypeError(std::string_view key) {
    return "Wrong type of \"" + std::string(key) + "\" in a presence record";
}

// A nullable key of one JSON type; any other type is a type error.
template <typename T, typename Test>
std::optional<T> optionalOfType(const OrderedJson& json, std::string_view key, Test isType) {
    const OrderedJson* value = json::member(json, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (!isType(*value)) {
        throw std::invalid_argument(peerTypeError(key));
    }
    return value->get<T>();
}

}  // namespace

// No value means the key is missing or not an array, while an empty array gives an empty list;
// selectionOf treats the two differently. Elements that are not strings are dropped, and
// duplicates keep their first position.
std::optional<std::vector<std::string>> readTextSet(const OrderedJson& json, std::string_view key) {
    const OrderedJson* value = json::member(json, key);
    if (value == nullptr || !value->is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const OrderedJson& element : *value) {
        if (element.is_string() &&
            std::find(ids.begin(), ids.end(), element.get<std::string>()) == ids.end()) {
            ids.push_back(element.get<std::string>());
        }
    }
    return ids;
}

std::vector<std::string> selectionOf(const std::optional<std::string>& primary,
                                     const std::optional<std::vector<std::string>>& stored) {
    // A stored list wins even when empty: primary "a" with an empty list selects nothing, while
    // primary "a" with no list selects "a".
    if (stored) {
        return *stored;
    }
    if (primary) {
        return {*primary};
    }
    return {};
}

std::vector<std::string> TacticPeer::selection() const {
    return selectionOf(selectedEntityId, selectedEntityIds);
}

OrderedJson TacticPeer::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["userId"] = userId;
    json["displayName"] = displayName;
    json["canWrite"] = canWrite;
    if (selectedEntityId) {
        json["selectedEntityId"] = *selectedEntityId;
    }
    // Tests for presence, not for content, so an empty list is written as an empty array and reads
    // back as one.
    if (selectedEntityIds) {
        json["selectedEntityIds"] = *selectedEntityIds;
    }
    if (cursor) {
        OrderedJson point = OrderedJson::object();
        point["x"] = cursor->x;
        point["y"] = cursor->y;
        json["cursor"] = std::move(point);
    }
    return json;
}

// Only userId is required. A missing or null displayName becomes empty and canWrite becomes false,
// but a wrong type in either, or in selectedEntityId, throws invalid_argument. The id list and the
// cursor are read leniently: a wrong type there counts as absent.
TacticPeer TacticPeer::fromJson(const OrderedJson& json) {
    const OrderedJson* userId = json::member(json, "userId");
    if (userId == nullptr || !userId->is_string()) {
        throw std::invalid_argument(peerTypeError("userId"));
    }
    const auto isText = [](const OrderedJson& v) {
        return v.is_string();
    };
    TacticPeer peer;
    peer.userId = userId->get<std::string>();
    peer.displayName = optionalOfType<std::string>(json, "displayName", isText).value_or("");
    peer.canWrite = optionalOfType<bool>(json, "canWrite", [](const OrderedJson& v) {
                        return v.is_boolean();
                    }).value_or(false);
    peer.selectedEntityId = optionalOfType<std::string>(json, "selectedEntityId", isText);
    peer.selectedEntityIds = readTextSet(json, "selectedEntityIds");
    if (const OrderedJson* cursor = json::member(json, "cursor"); cursor != nullptr && cursor->is_object()) {
        const auto x = json::realMember(*cursor, "x");
        const auto y = json::realMember(*cursor, "y");
        // Half a point is no point: a cursor with only one readable coordinate is left unset.
        if (x && y) {
            peer.cursor = geometry::Point2{*x, *y};
        }
    }
    return peer;
}

TacticPeer TacticPeer::copyWith(const Changes& changes) const {
    TacticPeer copy = *this;
    if (changes.clearSelection) {
        copy.selectedEntityId.reset();
        // Stores an empty list instead of no list, so toJson sends an empty array and the cleared
        // selection is stated explicitly.
        copy.selectedEntityIds = std::vector<std::string>{};
    } else {
        if (changes.selectedEntityId) {
            copy.selectedEntityId = changes.selectedEntityId;
        }
        copy.selectedEntityIds = changes.selectedEntityIds;
    }
    // An unset cursor in the changes means "keep the old one", so removing it takes the separate
    // flag, which wins over a supplied value.
    if (changes.clearCursor) {
        copy.cursor.reset();
    } else if (changes.cursor) {
        copy.cursor = changes.cursor;
    }
    return copy;
}

std::string TacticPeer::toString() const {
    const std::string point =
        cursor ? "Point2(" + std::to_string(cursor->x) + ", " + std::to_string(cursor->y) + ")" : "null";
    return "TacticPeer(" + userId + ", " + displayName + ", canWrite: " + (canWrite ? "true" : "false") +
           ", selected: " + selectedEntityId.value_or("null") + ", cursor: " + point + ")";
}

// Compares as sets, working on sorted copies: a, b, a equals b, a. unique removes only adjacent
// repeats, so the sort has to come first.
bool sameSelection(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> left = a;
    std::vector<std::string> right = b;
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    left.erase(std::unique(left.begin(), left.end()), left.end());
    right.erase(std::unique(right.begin(), right.end()), right.end());
    return left == right;
}

std::size_t selectionHash(const std::vector<std::string>& ids) {
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    // Repeats must go, since a sum would count them twice and two selections that sameSelection
    // calls equal would hash apart.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::size_t hash = 0;
    for (const std::string& id : sorted) {
        hash += std::hash<std::string>{}(id);  // a sum does not depend on the order
    }
    return hash;
}

bool operator==(const TacticPeer& a, const TacticPeer& b) {
    const auto samePoint = [](const std::optional<geometry::Point2>& p,
                              const std::optional<geometry::Point2>& q) {
        return p.has_value() == q.has_value() && (!p || (p->x == q->x && p->y == q->y));
    };
    // The resolved selections are compared, not the stored lists, so a peer with primary "a" and
    // no list equals one with primary "a" and the list "a".
    return a.userId == b.userId && a.displayName == b.displayName && a.canWrite == b.canWrite &&
           a.selectedEntityId == b.selectedEntityId && sameSelection(a.selection(), b.selection()) &&
           samePoint(a.cursor, b.cursor);
}

std::size_t hashOf(const TacticPeer& peer) {
    std::size_t hash = std::hash<std::string>{}(peer.userId);
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<std::string>{}(peer.displayName));
    mix(std::hash<bool>{}(peer.canWrite));
    mix(std::hash<std::string>{}(peer.selectedEntityId.value_or("")));
    // Mixes in the resolved selection, matching operator==; hashing the stored list would separate
    // peers that compare equal.
    mix(selectionHash(peer.selection()));
    if (peer.cursor) {
        mix(std::hash<double>{}(peer.cursor->x));
        mix(std::hash<double>{}(peer.cursor->y));
    }
    return hash;
}

// Runs FNV-1a over UTF-16 units instead of bytes, so non-ASCII text hashes differently from a
// bytewise version. The unsigned 32-bit product wraps by design.
std::uint32_t PeerPalette::fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    const auto feed = [&hash](std::uint32_t unit) {
        hash ^= unit;
        hash *= 16777619u;
    };
    // UTF-8 decoded to code points, each fed as its UTF-16 units; a malformed byte counts as itself.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::uint32_t codePoint = byte;
        std::size_t length = 1;
        if (byte >= 0xF0 && byte < 0xF8) {
            codePoint = byte & 0x07u;
            length = 4;
        } else if (byte >= 0xE0) {
            codePoint = byte & 0x0Fu;
            length = 3;
        } else if (byte >= 0xC0) {
            codePoint = byte & 0x1Fu;
            length = 2;
        }
        // The length test comes first and guards the loop, which would otherwise read past the end
        // on a truncated sequence. For the bytes C3 A9, the lead gives 3 and the loop yields (3 <<
        // 6) | 0x29 = 0xE9.
        bool valid = length == 1 || i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0u) == 0x80u;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Catches stray continuation bytes, and leads from F8 up, which the E0 branch above took
        // as three bytes long. Advancing by one lets the following bytes be decoded afresh.
        if (!valid || byte >= 0xF8 || (byte >= 0x80 && byte < 0xC0)) {
            feed(byte);
            ++i;
            continue;
        }
        // Code points beyond 16 bits are fed as a surrogate pair: 1F600 leaves v = F600, giving
        // D83D and then DE00.
        if (codePoint >= 0x10000) {
            const std::uint32_t v = codePoint - 0x10000;
            feed(0xD800u + (v >> 10));
            feed(0xDC00u + (v & 0x3FFu));
        } else {
            feed(codePoint);
        }
        i += length;
    }
    return hash;
}

int PeerPalette::indexFor(std::string_view userId) {
    // The low three bits give a slot from 0 to 7: a hash ending in 1D yields 5. The slot depends
    // on the id alone, so it is the same wherever it is computed, and different users may share
    // one.
    return static_cast<int>(fnv1a(userId) & 7u);
}

}  // namespace corvane::tactics
