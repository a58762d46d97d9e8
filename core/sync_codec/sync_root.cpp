/*
 * Maps each synchronised root table to its wire name and back, both directions resting on the one
 * switch in wireName, and prints a root as that name, a slash and its id.
 */
#include "core/sync_codec/sync_root.h"

namespace corvane {

std::string_view wireName(SyncRootTable table) {
    switch (table) {
        case SyncRootTable::teams:
            return "teams";
        case SyncRootTable::players:
            return "players";
        case SyncRootTable::fieldViews:
            return "field_views";
        case SyncRootTable::tactics:
            return "tactics";
        case SyncRootTable::matches:
            return "matches";
        case SyncRootTable::matchTactics:
            return "match_tactics";
    }
    // Reached only by a value outside the enum. No listed table has an empty name.
    return {};
}

std::optional<SyncRootTable> syncRootTableFromWireName(std::string_view text) {
    for (SyncRootTable table : kSyncRootTables) {
        if (wireName(table) == text) {
            return table;
        }
    }
    return std::nullopt;
}

std::string SyncRoot::toString() const {
    std::string out(wireName(table));
    out += '/';
    out += id;
    return out;
}

}  // namespace corvane
