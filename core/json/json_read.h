#pragma once

// Readers for JSON that comes from outside (backend rows, peer messages, stored text). They never
// throw: a bad value yields an error value that says what was wrong.
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_fwd.h"

namespace corvane::json {

/// The result of reading outside data: a value, or the reason it could not be read.
template <typename T>
class ReadResult {
public:
    static ReadResult success(T value) { return ReadResult(std::move(value), {}); }
    static ReadResult failure(std::string error) { return ReadResult(std::nullopt, std::move(error)); }

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *_value; }
    T&& value() && { return std::move(*_value); }
    const T* operator->() const { return &*_value; }
    const T& operator*() const { return *_value; }
    const std::string& error() const { return _error; }
    T valueOr(T fallback) const { return _value ? *_value : std::move(fallback); }

private:
    ReadResult(std::optional<T> value, std::string error)
        : _value(std::move(value)), _error(std::move(error)) {}

    std::optional<T> _value;
    std::string _error;
};

/// The deepest nesting of objects and lists that the readers accept. The JSON types copy, compare and
/// write values recursively, so a deeper value could exhaust the stack; no format of ours comes near.
inline constexpr int kMaxNesting = 64;

/// Parses JSON text, keeping key order. Text that nests deeper than `kMaxNesting` is refused before
/// the parser builds anything.
ReadResult<OrderedJson> parseOrdered(std::string_view text);

/// Parses JSON text whose key order does not matter, with the same nesting limit.
ReadResult<Json> parse(std::string_view text);

/// Reads a member of an object, or nothing when `object` is not an object or lacks the key.
const OrderedJson* member(const OrderedJson& object, std::string_view key);

/// Typed member readers: nothing when the member is missing or of another JSON type. `integer`
/// accepts only JSON integers; `real` accepts any number.
std::optional<std::string> textMember(const OrderedJson& object, std::string_view key);
std::optional<std::int64_t> integerMember(const OrderedJson& object, std::string_view key);
std::optional<double> realMember(const OrderedJson& object, std::string_view key);
std::optional<bool> boolMember(const OrderedJson& object, std::string_view key);

/// Compact JSON text (no whitespace, keys in map order), with invalid UTF-8 replaced rather than
/// thrown on.
std::string compact(const OrderedJson& value);

}  // namespace corvane::json
