#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "features/tactics/domain/simulation/bake_result.h"

namespace corvane::tactics {

using BakeResultPtr = std::shared_ptr<const BakeResult>;

/// The memory a bake result holds, bytes: its samples, poses, ids and diagnostics (estimated from
/// the containers' sizes, not measured from the allocator).
std::size_t approximateBytes(const BakeResult& result);

/// Bake results by document key, the least recently used dropped first once either bound is passed.
/// A result in use by a screen stays alive through its shared pointer when the cache drops it.
class BakeCache {
public:
    struct Limits {
        /// Results kept at most.
        std::size_t maxEntries = 32;
        /// Estimated bytes kept at most; the newest result is kept even when it alone is larger.
        std::size_t maxBytes = std::size_t{128} << 20;
    };

    BakeCache() = default;
    explicit BakeCache(Limits limits) : _limits(limits) {}

    /// The result under the key, which becomes the most recently used; null when absent.
    BakeResultPtr find(const std::string& key);
    /// Stores (or replaces) the result as the most recently used and evicts beyond the limits.
    void put(const std::string& key, BakeResultPtr result);
    bool contains(const std::string& key) const { return _index.contains(key); }

    std::size_t size() const { return _entries.size(); }
    std::size_t bytes() const { return _bytes; }
    const Limits& limits() const { return _limits; }

private:
    struct Entry {
        std::string key;
        BakeResultPtr result;
        std::size_t bytes = 0;
    };

    Limits _limits;
    /// Most recently used first.
    std::list<Entry> _entries;
    /// Lookup only; never iterated.
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
    std::size_t _bytes = 0;
};

}  // namespace corvane::tactics
