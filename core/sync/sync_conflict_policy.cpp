/*
 * Decides which side of a conflicting root survives and names the copies that a fork leaves
 * behind. The decision is a chain of checks in which the first match wins, so their order is the
 * policy. Copy names are built from the end of the current name, so that a copy of a copy raises
 * the number instead of gaining a second suffix. Nothing here keeps state.
 */
#include "core/sync/sync_conflict_policy.h"

#include <algorithm>

namespace corvane::SyncConflictPolicy {

namespace {

constexpr std::string_view kPlainSuffix = " (this device)";
constexpr std::string_view kNumberedStart = " (this device ";

/// The parts of a numbered copy name "<base> (this device <digits>)".
struct NumberedCopy {
    // Both views point into the parsed name and are valid only as long as it is.
    std::string_view base;
    std::string_view digits;
};

std::optional<NumberedCopy> numberedCopy(std::string_view name) {
    if (name.empty() || name.back() != ')') {
        return std::nullopt;
    }
    const std::string_view inner = name.substr(0, name.size() - 1);
    std::size_t start = inner.size();
    while (start > 0 && inner[start - 1] >= '0' && inner[start - 1] <= '9') {
        --start;
    }
    // At least one digit must follow the numbered start: "Board (this device 12)" gives "Board"
    // and "12", while "Board (this device )" is no numbered copy.
    if (start == inner.size() || !inner.substr(0, start).ends_with(kNumberedStart)) {
        return std::nullopt;
    }
    return NumberedCopy{inner.substr(0, start - kNumberedStart.size()), inner.substr(start)};
}

/// The decimal text plus one, however long (no overflow); leading zeros are dropped.
std::string incremented(std::string_view digits) {
    // Works on the text from the last digit, carrying over nines: "199" becomes "200", and "99"
    // becomes "00" and then "100".
    std::string out(digits);
    int i = static_cast<int>(out.size()) - 1;
    for (; i >= 0; --i) {
        if (out[static_cast<std::size_t>(i)] == '9') {
            out[static_cast<std::size_t>(i)] = '0';
        } else {
            ++out[static_cast<std::size_t>(i)];
            break;
        }
    }
    if (i < 0) {
        out.insert(out.begin(), '1');
    }
    const std::size_t firstNonZero = out.find_first_not_of('0');
    return firstNonZero == std::string::npos ? std::string("0") : out.substr(firstNonZero);
}

}  // namespace

SyncConflictAction decide(const SyncConflictFacts& facts) {
    if (facts.remoteDeleted) {
        return SyncConflictAction::applyRemote;
    }
    if (facts.localDeleted) {
        return SyncConflictAction::keepLocal;
    }
    if (!facts.localDirty || !facts.localUpdatedAt) {
        return SyncConflictAction::applyRemote;
    }
    // A tie keeps the local side. Times are whole seconds, so an edit made in the same second as
    // the cloud's is not thrown away.
    if (*facts.localUpdatedAt >= facts.remoteUpdatedAt) {
        return SyncConflictAction::keepLocal;
    }
    if (facts.table == "tactics" || facts.table == "match_tactics") {
        return SyncConflictAction::forkLocalThenApplyRemote;
    }
    return SyncConflictAction::applyRemote;
}

std::string copyName(std::string_view name) {
    if (const auto numbered = numberedCopy(name)) {
        return std::string(numbered->base) + std::string(kNumberedStart) + incremented(numbered->digits) +
               ")";
    }
    // The plain suffix counts as the first copy, so numbering starts at 2.
    if (name.ends_with(kPlainSuffix)) {
        return std::string(name.substr(0, name.size() - kPlainSuffix.size())) + " (this device 2)";
    }
    return std::string(name) + std::string(kPlainSuffix);
}

bool isCopyName(std::string_view name) {
    return name.ends_with(kPlainSuffix) || numberedCopy(name).has_value();
}

}  // namespace corvane::SyncConflictPolicy
