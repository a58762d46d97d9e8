/*
 * Reads typed fields out of one JSON object while collecting at most one error, which lets a
 * caller fetch every field in a row and decide at the end through result(). A getter that fails
 * records its reason and returns a default value, so nothing read counts until ok() or result()
 * has been consulted. The optional getters forgive a missing or null field but still reject one of
 * the wrong type.
 */
#pragma once

// Reading of the simulation's JSON objects: every reader is a flat list of fields followed by one
// check, and the first error wins.
#include <array>
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "core/geometry/point2.h"
#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane::tactics::detail {

using geometry::Point2;

// The position in the table becomes the enumerator's value, so names must follow the enum's order,
// start at 0 and leave no gaps. The match is exact, including case.
template <typename Enum, std::size_t N>
inline std::optional<Enum> named(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

/// The text, or JSON null without one.
inline OrderedJson nullable(const std::optional<std::string>& text) {
    return text ? OrderedJson(*text) : OrderedJson(nullptr);
}

// Borrows both the object and its name. With the name "Step", a bad "id" reads: Step: "id" must be
// a string.
class Fields {
public:
    // A value that is no object is recorded, not thrown. As the first error it also hides whatever
    // the later getters report.
    Fields(const OrderedJson& object, std::string_view what) : _object(object), _what(what) {
        if (!object.is_object()) {
            fail("", "must be an object");
        }
    }

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

    std::string text(std::string_view key) {
        const OrderedJson* value = json::member(_object, key);
        if (value == nullptr || !value->is_string()) {
            fail(key, "must be a string");
            return {};
        }
        return value->get<std::string>();
    }

    // Missing, null and empty text look the same to the caller; use nullableText where the
    // difference matters.
    std::string optionalText(std::string_view key) {
        const OrderedJson* value = json::member(_object, key);
        if (value == nullptr || value->is_null()) {
            return {};
        }
        return text(key);
    }

    std::optional<std::string> nullableText(std::string_view key) {
        const OrderedJson* value = json::member(_object, key);
        if (value == nullptr || value->is_null()) {
            return std::nullopt;
        }
        // A value of the wrong type yields an engaged optional holding empty text, so only the
        // error tells it apart from a real empty string.
        return text(key);
    }

    int integer(std::string_view key) {
        const std::optional<std::int64_t> value = json::integerMember(_object, key);
        // The range is checked on the 64-bit value before narrowing, so 3000000000 is an error and
        // does not wrap to a negative number.
        if (!value || *value < INT_MIN || *value > INT_MAX) {
            fail(key, "must be an integer");
            return 0;
        }
        return static_cast<int>(*value);
    }

    int optionalInteger(std::string_view key) { return absent(key) ? 0 : integer(key); }

    double real(std::string_view key) {
        const std::optional<double> value = json::realMember(_object, key);
        if (!value) {
            fail(key, "must be a number");
            return 0.0;
        }
        return *value;
    }

    // The fallback stands in only for a missing or null field; a string here is still an error.
    double optionalReal(std::string_view key, double fallback) { return absent(key) ? fallback : real(key); }

    bool optionalBool(std::string_view key) {
        if (absent(key)) {
            return false;
        }
        const std::optional<bool> value = json::boolMember(_object, key);
        if (!value) {
            fail(key, "must be a boolean");
            return false;
        }
        return *value;
    }

    Point2 point(std::string_view key) {
        const OrderedJson* value = json::member(_object, key);
        if (value == nullptr) {
            fail(key, "is required");
            return {};
        }
        const json::ReadResult<Point2> read = Point2::fromJson(*value);
        if (!read) {
            // The point reader's own message becomes the reason, placed behind this field's key.
            fail(key, read.error());
            return {};
        }
        return *read;
    }

    const OrderedJson& array(std::string_view key) {
        // Static so that a failed read can still return a valid reference; looping over it does
        // nothing. On success the reference points into the caller's JSON and lives no longer than
        // that.
        static const OrderedJson empty = OrderedJson::array();
        const OrderedJson* value = json::member(_object, key);
        if (value == nullptr || !value->is_array()) {
            fail(key, "must be an array");
            return empty;
        }
        return *value;
    }

    template <typename Enum, std::size_t N>
    Enum enumeration(std::string_view key, const std::array<std::string_view, N>& names) {
        const std::string value = text(key);
        // Checks the whole reader, not just this key: after an earlier failure a valid name also
        // gives Enum{}, which does no harm because result() then drops the value.
        if (!ok()) {
            return Enum{};
        }
        const std::optional<Enum> found = named<Enum>(names, value);
        if (!found) {
            fail(key, "names no value: " + value);
            return Enum{};
        }
        return *found;
    }

    // Later errors are ignored. An empty _error is what ok() takes as success, and a message built
    // here contains at least a space, so a failure cannot pass for one. An empty key leaves out
    // the quoted part.
    void fail(std::string_view key, std::string_view reason) {
        if (_error.empty()) {
            _error = std::string(_what) + (key.empty() ? "" : ": \"" + std::string(key) + "\"") + " " +
                     std::string(reason);
        }
    }

    // The caller builds the value before the check, so it may hold defaults from failed getters;
    // in that case it is discarded and only the error is returned.
    template <typename T>
    json::ReadResult<T> result(T value) const {
        return ok() ? json::ReadResult<T>::success(std::move(value)) : json::ReadResult<T>::failure(_error);
    }

private:
    bool absent(std::string_view key) const {
        const OrderedJson* value = json::member(_object, key);
        return value == nullptr || value->is_null();
    }

    // A reference, so the object must outlive this reader; do not construct it from a temporary.
    const OrderedJson& _object;
    // Also a view: the text behind it must last as long as the reader.
    std::string_view _what;
    std::string _error;
};

}  // namespace corvane::tactics::detail
