#pragma once

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace corvane::db {

/// One slot of a companion: absent (the column is left out of the statement) or present with a
/// value. For a nullable column `T` is a `std::optional`, so a present slot may hold null, which
/// sets the column to NULL, while an absent slot leaves it as it is.
template <typename T>
class Value {
public:
    /// Absent.
    Value() = default;
    /// Present with `value` (for a nullable column `std::nullopt` is a present null).
    template <typename U>
        requires(!std::is_same_v<std::remove_cvref_t<U>, Value> && std::is_constructible_v<T, U &&>)
    Value(U&& value) : _value(std::in_place, std::forward<U>(value)) {}  // NOLINT: implicit on purpose

    static Value absent() { return Value(); }

    bool present() const { return _value.has_value(); }
    const T& value() const {
        if (!_value) {
            throw std::logic_error("read of an absent value");
        }
        return *_value;
    }
    /// The value when present, else `fallback`.
    T valueOr(T fallback) const { return _value ? *_value : std::move(fallback); }

    bool operator==(const Value&) const = default;

private:
    std::optional<T> _value;
};

}  // namespace corvane::db
