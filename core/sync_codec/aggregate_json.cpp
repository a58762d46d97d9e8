/*
 * Reads typed values out of loosely typed JSON members and rewrites JSON values as one canonical
 * text. Numeric and time readers share the integer conversions, in which numbers saturate at the
 * 64-bit limits while texts beyond them are rejected. Canonical text takes a shape's key order
 * from its codec, rebuilds the value in that order and prints it compactly. The only lasting state
 * is the set of key lists, built on first use.
 */
#include "core/sync_codec/aggregate_json.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/geometry/orbit_camera_state.h"
#include "core/json/json_read.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "core/text/utf16.h"
#include "shared/models/marker_appearance.h"

namespace corvane::AggregateJson {

namespace {

// Collects the digits as an unsigned magnitude and applies the sign at the end, so "-0x10" gives
// -16. Any character that is not a digit of the base makes the whole text absent.
std::optional<std::int64_t> parseInteger(std::string_view raw) {
    const std::string owned = text::trim(raw);
    std::string_view text = owned;
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The prefix counts only when something follows it. A bare "0x" stays decimal and is rejected
    // at the "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Reached by a blank text and by a lone sign, which would otherwise read as 0.
    if (text.empty()) {
        return std::nullopt;
    }
    unsigned long long magnitude = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0 || digit >= base) {
            return std::nullopt;
        }
        // Tests before multiplying, because unsigned overflow would wrap silently. In base 10 a
        // magnitude of 1844674407370955161 still accepts the digit 5, which gives exactly the
        // 64-bit maximum, but not 6.
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - static_cast<unsigned>(digit)) /
                            static_cast<unsigned>(base)) {
            return std::nullopt;
        }
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        // The negative range reaches one further than the positive one. A magnitude of
        // 9223372036854775808 is valid only with a minus, and is returned directly because its
        // positive form does not fit the signed type.
        if (magnitude > kMax + 1) {
            return std::nullopt;
        }
        return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                     : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kMax) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(magnitude);
}

// Saturates before the cast, since converting an out-of-range real to an integer is undefined in
// C++. The upper bound is 2^63 itself, as the largest 64-bit integer has no exact double; NaN
// becomes 0.
std::int64_t truncated(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 9.2233720368547758e18) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -9.2233720368547758e18) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

/// The keys of the object a codec writes, in its order.
std::vector<std::string> keysOf(const OrderedJson& object) {
    std::vector<std::string> keys;
    for (const auto& [key, unused] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Each order is learned by encoding a sample, so it follows the codec when that changes. The layer
// sample needs an id in both sets because its codec omits empty ones, and their keys would then be
// missing from the order. The lists are static, so the returned references stay valid.
const std::vector<std::string>& keyOrderOf(JsonShape shape) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> camera = keysOf(geometry::OrbitCameraState{}.toJson());
    static const std::vector<std::string> appearance = keysOf(models::MarkerAppearance{}.toJson());
    static const std::vector<std::string> layers =
        keysOf(BoardLayerVisibility{.hiddenMatchArrowIds = {"a"}, .shownMatchArrowIds = {"a"}}.toJson());
    switch (shape) {
        case JsonShape::camera:
            return camera;
        case JsonShape::markerAppearance:
            return appearance;
        case JsonShape::layerVisibility:
            return layers;
        case JsonShape::any:
            break;
    }
    return none;
}

// With the order b, a the object {"c":1,"a":2,"b":3} becomes {"b":3,"a":2,"c":1}. Listed keys the
// value lacks are skipped, not invented. Array elements keep their order, as it is part of the
// value.
OrderedJson canonical(const OrderedJson& value, const std::vector<std::string>& keyOrder) {
    if (value.is_array()) {
        OrderedJson out = OrderedJson::array();
        for (const OrderedJson& element : value) {
            out.push_back(canonical(element, {}));
        }
        return out;
    }
    if (!value.is_object()) {
        return value;
    }
    OrderedJson out = OrderedJson::object();
    for (const std::string& key : keyOrder) {
        if (const auto found = value.find(key); found != value.end()) {
            // Nested values get an empty order, so the shape's key list applies to the outermost
            // object only.
            out[key] = canonical(*found, {});
        }
    }
    std::vector<std::string> rest;
    for (const auto& [key, unused] : value.items()) {
        if (!out.contains(key)) {
            rest.push_back(key);
        }
    }
    std::sort(rest.begin(), rest.end());
    for (const std::string& key : rest) {
        out[key] = canonical(value.at(key), {});
    }
    return out;
}

}  // namespace

std::optional<std::int64_t> readInt(const OrderedJson* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_number_integer()) {
        // The library counts unsigned values as integers too. One above the signed maximum is
        // capped here, because a plain cast would turn it negative.
        if (value->is_number_unsigned()) {
            const auto raw = value->get<std::uint64_t>();
            return raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(raw);
        }
        return value->get<std::int64_t>();
    }
    if (value->is_number_float()) {
        return truncated(value->get<double>());
    }
    if (value->is_string()) {
        return parseInteger(value->get_ref<const std::string&>());
    }
    return std::nullopt;
}

std::optional<double> readDouble(const OrderedJson* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_number()) {
        return value->get<double>();
    }
    if (!value->is_string()) {
        return std::nullopt;
    }
    const std::string text = text::trim(value->get_ref<const std::string&>());
    // Decimal notation only: no hexadecimal reals, no infinities, which no column can hold.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    // The end pointer rejects texts that pass the character filter but are not one number, such as
    // "1.2.3" or "1-2". The finite test rejects an overflow such as "1e999".
    if (end != text.c_str() + text.size() || !std::isfinite(parsed)) {
        return std::nullopt;
    }
    return parsed;
}

std::optional<bool> readBool(const OrderedJson* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        return value->get<double>() != 0.0;
    }
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        // The text is neither trimmed nor case-folded, and any other text, such as "yes", reads as
        // false rather than absent.
        return text == "true" || text == "1";
    }
    return std::nullopt;
}

std::string canonicalJsonText(const OrderedJson& value, JsonShape shape) {
    return json::compact(canonical(value, keyOrderOf(shape)));
}

std::optional<std::string> readJsonText(const OrderedJson* value, JsonShape shape) {
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        auto parsed = json::parseOrdered(text);
        // A text holding {"b":1,"a":2} and the same object sent as JSON both give {"a":2,"b":1}
        // when no shape is named, so the two forms compare as equal.
        return parsed ? canonicalJsonText(*parsed, shape) : text;
    }
    return canonicalJsonText(*value, shape);
}

// The text "null" parses, so it gives a present JSON null and not an absent result.
std::optional<OrderedJson> decodeJsonText(const std::optional<std::string>& text) {
    if (!text || text::trim(*text).empty()) {
        return std::nullopt;
    }
    auto parsed = json::parseOrdered(*text);
    if (!parsed) {
        return std::nullopt;
    }
    return std::move(parsed).value();
}

// The pointers lead into the given array, so they hold only while that JSON lives and is not
// changed.
std::vector<const OrderedJson*> list(const OrderedJson* value) {
    std::vector<const OrderedJson*> out;
    if (value == nullptr || !value->is_array()) {
        return out;
    }
    out.reserve(value->size());
    for (const OrderedJson& element : *value) {
        if (element.is_object()) {
            out.push_back(&element);
        }
    }
    return out;
}

std::optional<Timestamp> readTime(const OrderedJson* value) {
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_string()) {
        return time::parseIso8601(value->get_ref<const std::string&>());
    }
    if (value->is_number()) {
        // Timestamps count microseconds in 64 bits: about 292,000 years either side of 1970.
        constexpr double kLimitMs = 9.2e15;
        // An integer goes through readInt, which has a value for every integer, so the dereference
        // holds.
        const double milliseconds = value->is_number_float() ? std::trunc(value->get<double>())
                                                             : static_cast<double>(*readInt(value));
        // The limit of 9.2e15 milliseconds is 9.2e18 microseconds, just under the 64-bit maximum
        // of about 9.22e18. The negated comparison also catches NaN, for which any comparison is
        // false.
        if (!(std::fabs(milliseconds) <= kLimitMs)) {
            throw AggregateTypeError("The time " + json::compact(*value) + " is out of range");
        }
        return time::fromEpochMilliseconds(static_cast<std::int64_t>(milliseconds));
    }
    return std::nullopt;
}

std::optional<std::string> readText(const OrderedJson& object, std::string_view key) {
    const OrderedJson* value = json::member(object, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    // Stricter than the other readers: a number 5 under the key throws instead of reading as
    // absent, so a default cannot silently take its place.
    if (!value->is_string()) {
        throw AggregateTypeError("The value of \"" + std::string(key) +
                                 "\" is not a text: " + json::compact(*value));
    }
    return value->get<std::string>();
}

}  // namespace corvane::AggregateJson
