#pragma once

// An immutable value that its copies share instead of duplicating: a stream's rows reach every
// screen, build and worker that reads them as one allocation, freed with its last holder. Nothing
// writes to it once made, so threads read it freely. Two are equal when their values are (the same
// allocation first, without reading it). Plain C++, so rows and domain types can hold it.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane {

template <typename T>
class Shared {
public:
    Shared() = default;
    // Both conversions are implicit on purpose: a value built in place (a test's rows, a query's
    // result) becomes shared, and code that reads a plain value reads a shared one.
    Shared(T value) : _value(std::make_shared<const T>(std::move(value))) {}
    Shared(std::initializer_list<typename T::value_type> values) : Shared(T(values)) {}
    /// A list of another row type that converts to this one's (whole rows to their summaries).
    template <typename U>
        requires(!std::is_same_v<std::vector<U>, T> && std::is_constructible_v<typename T::value_type, const U&>)
    Shared(const std::vector<U>& values) : Shared(T(values.begin(), values.end())) {}

    const T& get() const { return _value ? *_value : none(); }
    operator const T&() const { return get(); }
    const T& operator*() const { return get(); }
    const T* operator->() const { return &get(); }

    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    decltype(auto) operator[](std::size_t index) const { return get()[index]; }
    decltype(auto) front() const { return get().front(); }

    /// The same allocation (or both empty and unset): equal without comparing the values.
    bool sameAs(const Shared& other) const { return _value == other._value; }

    friend bool operator==(const Shared& a, const Shared& b) { return a.sameAs(b) || a.get() == b.get(); }

private:
    static const T& none() {
        static const T empty{};
        return empty;
    }

    std::shared_ptr<const T> _value;
};

/// A stream's or a build's rows, shared by every holder.
template <typename Row>
using SharedRows = Shared<std::vector<Row>>;

}  // namespace corvane
