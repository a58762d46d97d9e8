#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// The six synchronised root tables. The declaration order is the push order: a root of an earlier
/// table is pushed before a root of a later one.
enum class SyncRootTable { teams, players, fieldViews, tactics, matches, matchTactics };

inline constexpr std::array<SyncRootTable, 6> kSyncRootTables{
    SyncRootTable::teams,   SyncRootTable::players, SyncRootTable::fieldViews,
    SyncRootTable::tactics, SyncRootTable::matches, SyncRootTable::matchTactics};

/// The table's name: at once the local table, the outbox's `root_table` and `table` on the wire.
std::string_view wireName(SyncRootTable table);

/// The table whose wire name is exactly `text` (letter case included), or nothing: a table that is
/// not synchronised.
std::optional<SyncRootTable> syncRootTableFromWireName(std::string_view text);

/// The identity of one synchronised root.
struct SyncRoot {
    SyncRootTable table = SyncRootTable::teams;
    std::string id;

    bool operator==(const SyncRoot&) const = default;
    /// "tactics/<id>".
    std::string toString() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::SyncRoot> {
    std::size_t operator()(const corvane::SyncRoot& root) const noexcept {
        const std::size_t table = std::hash<int>{}(static_cast<int>(root.table));
        return table ^ (std::hash<std::string>{}(root.id) + 0x9e3779b97f4a7c15ULL + (table << 6) + (table >> 2));
    }
};
