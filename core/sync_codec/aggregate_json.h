#pragma once

// The conventions every aggregate of a synced root shares: absent values and values equal to their
// column default are left out, reals are rounded to four decimals (whole results written as
// integers), and readers are tolerant: a value of an unusable kind reads as absent so that the
// caller's default applies. A reader's input is a pointer into the JSON being read; nullptr is an
// absent key, and JSON null counts as absent as well.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/time/timestamp.h"

namespace corvane {

/// A text field of an aggregate or cloud row that holds a value of another kind, or a value no
/// reader can take (a time out of range). The codecs turn it into an error value at their boundary.
class AggregateTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace AggregateJson {

/// Four decimals, half away from zero on the exact binary value; a whole result below 1e15 in
/// magnitude becomes an integer.
inline OrderedJson round(double value) {
    return json::roundedJson(value);
}

/// Sets `map[key]` unless the value is absent or equals `omitWhen` (compared before rounding);
/// reals are rounded.
template <typename T>
void put(OrderedJson& map, std::string_view key, const std::optional<T>& value,
         const std::optional<T>& omitWhen = std::nullopt) {
    if (!value || (omitWhen && *value == *omitWhen)) {
        return;
    }
    if constexpr (std::is_floating_point_v<T>) {
        map[std::string(key)] = round(*value);
    } else {
        map[std::string(key)] = *value;
    }
}
template <typename T>
void put(OrderedJson& map, std::string_view key, const T& value,
         const std::optional<T>& omitWhen = std::nullopt) {
    put(map, key, std::optional<T>(value), omitWhen);
}
inline void put(OrderedJson& map, std::string_view key, const char* value, const char* omitWhen = nullptr) {
    put(map, key, std::optional<std::string>(value),
        omitWhen ? std::optional<std::string>(omitWhen) : std::nullopt);
}

/// An integer unchanged, a real truncated toward zero, a text parsed as an integer (whitespace
/// around it, a sign and a "0x" prefix allowed); anything else absent.
std::optional<std::int64_t> readInt(const OrderedJson* value);
/// Any number as a real, a text parsed as a real (whitespace around it allowed); else absent.
std::optional<double> readDouble(const OrderedJson* value);
/// A boolean unchanged, a number true unless 0, a text true exactly for "true" or "1"; else absent.
std::optional<bool> readBool(const OrderedJson* value);
/// The object a JSON-text column holds, whose codec fixes the order of its keys.
enum class JsonShape { any, camera, markerAppearance, layerVisibility };
/// A value as the one text every device stores for it: compact, an object's keys in the order its
/// codec writes them (`shape`), any other keys after them in byte order, and the keys of objects
/// nested in it in byte order. The backend hands objects back in its own key order, so a pulled
/// value stored as received would differ from the same value written on this device.
std::string canonicalJsonText(const OrderedJson& value, JsonShape shape = JsonShape::any);
/// A cloud row's JSON value as `canonicalJsonText` writes it; a text is taken as the JSON it holds
/// (a text that is not JSON stays as it is); null absent.
std::optional<std::string> readJsonText(const OrderedJson* value, JsonShape shape = JsonShape::any);
/// The parsed JSON of a text; absent for an absent, blank or malformed text.
std::optional<OrderedJson> decodeJsonText(const std::optional<std::string>& text);
/// The object elements of an array, in order (others dropped); empty for anything but an array.
std::vector<const OrderedJson*> list(const OrderedJson* value);
/// A cloud row's time: an ISO 8601 text (a date alone is midnight, no zone is local time) or a
/// number of milliseconds since the epoch; absent for null, an unreadable text or another kind.
/// Throws `AggregateTypeError` for a number outside the representable times.
std::optional<Timestamp> readTime(const OrderedJson* value);

/// A text member: absent when missing or null; throws `AggregateTypeError` naming the key when it
/// holds another kind.
std::optional<std::string> readText(const OrderedJson& object, std::string_view key);

}  // namespace AggregateJson
}  // namespace corvane
