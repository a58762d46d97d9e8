#include "features/playsage/domain/playsage_references.h"

#include <algorithm>
#include <optional>
#include <set>

namespace corvane::playsage {

namespace {

// The number after the prefix when the reference is the prefix and a positive integer without
// leading zeros.
std::optional<long long> referenceNumber(const std::string& reference, char prefix) {
    if (reference.size() < 2 || reference[0] != prefix || reference[1] < '1' || reference[1] > '9' ||
        reference.size() > 19) {
        return std::nullopt;
    }
    long long value = 0;
    for (std::size_t i = 1; i < reference.size(); ++i) {
        if (reference[i] < '0' || reference[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (reference[i] - '0');
    }
    return value;
}

// The number after the prefix whenever the rest reads as an integer ("P07" too): what the next
// number must exceed.
std::optional<long long> looseNumber(const std::string& reference, char prefix) {
    if (reference.empty() || reference[0] != prefix) {
        return std::nullopt;
    }
    std::size_t i = 1;
    const bool negative =
        i < reference.size() && (reference[i] == '-' || reference[i] == '+') && reference[i++] == '-';
    if (i >= reference.size() || reference.size() - i > 18) {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < reference.size(); ++i) {
        if (reference[i] < '0' || reference[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (reference[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

std::map<std::string, std::string> PlaysageReferences::sync(
    std::vector<std::pair<std::string, std::string>> placements) {
    std::stable_sort(placements.begin(), placements.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::set<std::string> used;
    for (const auto& [id, reference] : playerReferences) {
        used.insert(reference);
    }
    std::map<std::string, std::string> result;
    for (const auto& [id, side] : placements) {
        const char prefix = side == "opposition" ? 'A' : 'P';
        auto found = playerReferences.find(id);
        if (found == playerReferences.end() || !referenceNumber(found->second, prefix)) {
            long long highest = 0;
            for (const std::string& reference : used) {
                if (const auto n = looseNumber(reference, prefix)) {
                    highest = std::max(highest, *n);
                }
            }
            // Appended, not concatenated: GCC 12 warns falsely about `std::string + std::string` at -O3.
            std::string next(1, prefix);
            next.append(std::to_string(highest + 1));
            if (found != playerReferences.end()) {
                // The old number stays taken under a key no placement has, so it is not given again.
                playerReferences.emplace("retired:" + found->second, found->second);
            }
            playerReferences[id] = next;
            used.insert(next);
            found = playerReferences.find(id);
        }
        result[id] = found->second;
    }
    return result;
}

}  // namespace corvane::playsage
