#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace corvane::tactics {

/// A set of row ids that remembers the order in which ids were first added.
class OrderedIdSet {
public:
    OrderedIdSet() = default;
    OrderedIdSet(std::initializer_list<std::string> ids) {
        for (const auto& id : ids) {
            insert(id);
        }
    }

    /// Adds `id` unless it is already held; true when it was added.
    bool insert(std::string id) {
        if (!_index.insert(id).second) {
            return false;
        }
        _ids.push_back(std::move(id));
        return true;
    }

    bool contains(const std::string& id) const { return _index.contains(id); }
    bool empty() const { return _ids.empty(); }
    std::size_t size() const { return _ids.size(); }
    auto begin() const { return _ids.begin(); }
    auto end() const { return _ids.end(); }
    const std::vector<std::string>& inOrder() const { return _ids; }

    friend bool operator==(const OrderedIdSet& a, const OrderedIdSet& b) { return a._ids == b._ids; }

private:
    std::vector<std::string> _ids;
    std::unordered_set<std::string> _index;
};

}  // namespace corvane::tactics
