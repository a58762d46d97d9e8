#pragma once

// One declaration per table gives its row, its companion and its table class. A table header
// lists its columns once, in column order, as an X-macro of entries
//
//     C(fieldName, Kind, Presence)            or   C(fieldName, Kind, Presence, References("parent"))
//
// where Kind is Text, Integer, Real, Boolean, DateTime or CalendarDate, and Presence is Required
// (NOT NULL, no default: required on insert), Nullable (NULL allowed, no default) or Default(value)
// (NOT NULL with a constant default). The SQL name is the field name in snake_case.
//
//     #define CORVANE_DB_PROFILES_COLUMNS(C) C(id, Text, Required) C(displayName, Text, Nullable)
//     CORVANE_DB_TABLE(Profiles, Profile, "profiles", CORVANE_DB_PROFILES_COLUMNS, ("id"))
//
// declares `ProfilesTable`, `Profile` and `ProfilesCompanion` in the current namespace (which must be
// corvane::db); all_tables.cpp defines their members with CORVANE_DB_DEFINE_TABLE(Profiles, Profile).
// A table whose row or companion has an operation of its own (a `copyWith`, the fork of a tactic) is
// declared with CORVANE_DB_TABLE_WITH, which adds the given member declarations to the row and to
// the companion.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/database/tables/column.h"
#include "core/database/tables/expression.h"
#include "core/database/tables/sql_value.h"
#include "core/database/tables/table_info.h"
#include "core/database/tables/value.h"

namespace corvane::db {
class RowReader;
}  // namespace corvane::db

// Presence, seen by the preprocessor: pasting the first token of the presence argument picks one of
// these (Default(...) is followed by its own parentheses, which the function-like forms consume).
#define CORVANE_DB_NULLABLE_Required false
#define CORVANE_DB_NULLABLE_Nullable true
#define CORVANE_DB_NULLABLE_Default(...) false
#define CORVANE_DB_KEEP(...) __VA_ARGS__
#define CORVANE_DB_EAT(...)
#define CORVANE_DB_IF_REQUIRED_Required CORVANE_DB_KEEP
#define CORVANE_DB_IF_REQUIRED_Nullable CORVANE_DB_EAT
#define CORVANE_DB_IF_REQUIRED_Default(...) CORVANE_DB_EAT
#define CORVANE_DB_DROP_FIRST(...) CORVANE_DB_DROP_FIRST_I(__VA_ARGS__)
#define CORVANE_DB_DROP_FIRST_I(first, ...) __VA_ARGS__
#define CORVANE_DB_UNPAREN(...) __VA_ARGS__

#define CORVANE_DB_FIELD_TYPE(K, P) ::corvane::db::FieldType<::corvane::db::kinds::K, CORVANE_DB_NULLABLE_##P>

#define CORVANE_DB_ROW_FIELD(F, K, P, ...) CORVANE_DB_FIELD_TYPE(K, P) F;
#define CORVANE_DB_COMPANION_SLOT(F, K, P, ...) ::corvane::db::Value<CORVANE_DB_FIELD_TYPE(K, P)> F{};
#define CORVANE_DB_COLUMN_REF(F, K, P, ...) \
    static constexpr ::corvane::db::Column<::corvane::db::kinds::K> F{sqlTableName, ::corvane::db::snakeName<#F>()};
#define CORVANE_DB_VISIT(F, K, P, ...) visit(::corvane::db::kinds::K{}, target.F);
#define CORVANE_DB_VISIT_PAIR(F, K, P, ...) visit(::corvane::db::kinds::K{}, first.F, second.F);
#define CORVANE_DB_INSERT_PARAM(F, K, P, ...) CORVANE_DB_IF_REQUIRED_##P(, ::corvane::db::kinds::K::Type F)
#define CORVANE_DB_INSERT_ASSIGN(F, K, P, ...) CORVANE_DB_IF_REQUIRED_##P(companion.F = std::move(F);)
#define CORVANE_DB_COLUMN_INFO(F, K, P, ...)                                                        \
    ::corvane::db::describeColumn(#F, ::corvane::db::kinds::K::kind, CORVANE_DB_NULLABLE_##P,        \
                                  ::corvane::db::column_spec::P __VA_OPT__(, ::corvane::db::column_spec::__VA_ARGS__)),

#define CORVANE_DB_TABLE_CLASS(Name, RowName, sqlNameLiteral, COLUMNS, primaryKey, CompanionType, companionName) \
    struct Name##Table {                                                                                   \
        using Row = RowName;                                                                               \
        using Companion = CompanionType;                                                                   \
        static constexpr std::string_view sqlTableName = sqlNameLiteral;                                   \
        COLUMNS(CORVANE_DB_COLUMN_REF)                                                                     \
        static const ::corvane::db::TableInfo& info() {                                                    \
            static const ::corvane::db::TableInfo table = ::corvane::db::makeTableInfo(                    \
                sqlTableName, #RowName, companionName, {COLUMNS(CORVANE_DB_COLUMN_INFO)},                 \
                {CORVANE_DB_UNPAREN primaryKey});                                                         \
            return table;                                                                                  \
        }                                                                                                  \
        /** Builds a row from a result row, reading each column under "prefix.name" (or "name"    */     \
        /** without a prefix); throws RowReadException for a NULL or missing non-nullable column. */     \
        static RowName map(const ::corvane::db::ResultRow& row, std::string_view prefix = {});            \
        /** Builds a row from the reader's next columns, in column order. */                           \
        static RowName read(::corvane::db::RowReader& reader);                                            \
        /** The row's values for a whole-row write: null fields are left out, so an insert stores */     \
        /** NULL and an insert-or-update keeps the stored value. Throws InvalidDataException.     */     \
        static ::corvane::db::EncodedWrite encodeRow(const RowName& row);                                 \
        template <typename Target, typename Visit>                                                         \
        static void forEachField(Target& target, Visit&& visit) {                                          \
            COLUMNS(CORVANE_DB_VISIT)                                                                      \
        }                                                                                                  \
        /** Visits the same field of a row and a companion (or two rows) together. */                   \
        template <typename First, typename Second, typename Visit>                                         \
        static void forEachFieldPair(First& first, Second& second, Visit&& visit) {                       \
            COLUMNS(CORVANE_DB_VISIT_PAIR)                                                                 \
        }                                                                                                  \
    };

#define CORVANE_DB_ROW_STRUCT(Name, RowName, COLUMNS, COMPANION_MEMBERS)                               \
    CORVANE_DB_ROW_STRUCT_WITH(Name, RowName, COLUMNS, COMPANION_MEMBERS, ())

#define CORVANE_DB_ROW_STRUCT_WITH(Name, RowName, COLUMNS, COMPANION_MEMBERS, ROW_EXTRAS)              \
    struct RowName {                                                                                  \
        using Table = Name##Table;                                                                    \
        COLUMNS(CORVANE_DB_ROW_FIELD)                                                                 \
        bool operator==(const RowName&) const = default;                                              \
        /** One key per field in column order; times as integer milliseconds since the epoch.     */ \
        /** Throws InvalidDataException for a real that is not finite.                            */ \
        ::nlohmann::ordered_json toJson() const;                                                      \
        /** Reads the form `toJson` writes; throws RowReadException for a missing or null value of */ \
        /** a non-nullable field or a value of the wrong JSON type.                               */ \
        static RowName fromJson(const ::nlohmann::ordered_json& json);                                \
        /** "RowName(field: value, ...)". */                                                          \
        std::string toString() const;                                                                 \
        std::size_t hash() const;                                                                     \
        /** SQL name and value of every field, null fields left out (the whole-row write). */        \
        ::corvane::db::SqlColumns toColumns() const;                                                  \
        COMPANION_MEMBERS                                                                             \
        CORVANE_DB_UNPAREN ROW_EXTRAS                                                                 \
    };

#define CORVANE_DB_ROW_COMPANION_MEMBERS(Name)                                                     \
    /** Every field as a present slot; with `nullsAbsent`, a null field becomes an absent slot. */ \
    Name##Companion toCompanion(bool nullsAbsent) const;

#define CORVANE_DB_TABLE(Name, RowName, sqlNameLiteral, COLUMNS, primaryKey) \
    CORVANE_DB_TABLE_WITH(Name, RowName, sqlNameLiteral, COLUMNS, primaryKey, (), ())

/// A table whose row or companion has operations of its own beyond the common ones: ROW_EXTRAS and
/// COMPANION_EXTRAS are parenthesised member declarations (often CORVANE_DB_ROW_COPY_WITH(...) and
/// CORVANE_DB_COMPANION_COPY_WITH(...)), defined in all_tables.cpp.
#define CORVANE_DB_TABLE_WITH(Name, RowName, sqlNameLiteral, COLUMNS, primaryKey, ROW_EXTRAS, COMPANION_EXTRAS)  \
    struct Name##Companion;                                                                                    \
    struct RowName;                                                                                            \
    CORVANE_DB_TABLE_CLASS(Name, RowName, sqlNameLiteral, COLUMNS, primaryKey, Name##Companion, #Name "Companion") \
    CORVANE_DB_ROW_STRUCT_WITH(Name, RowName, COLUMNS, CORVANE_DB_ROW_COMPANION_MEMBERS(Name), ROW_EXTRAS)       \
    /** A partial row for inserts and updates: an optional value per column, then `rowid`, which */            \
    /** the system never gives. Designated initializers give any slots; `insert` the required ones. */         \
    struct Name##Companion {                                                                                   \
        using Table = Name##Table;                                                                             \
        COLUMNS(CORVANE_DB_COMPANION_SLOT)                                                                     \
        ::corvane::db::Value<std::int64_t> rowid{};                                                            \
        static Name##Companion insert(CORVANE_DB_DROP_FIRST(COLUMNS(CORVANE_DB_INSERT_PARAM))) {                \
            Name##Companion companion;                                                                         \
            COLUMNS(CORVANE_DB_INSERT_ASSIGN)                                                                  \
            return companion;                                                                                  \
        }                                                                                                      \
        bool operator==(const Name##Companion&) const = default;                                               \
        /** "Name##Companion(field: value, ..., rowid: absent)". */                                            \
        std::string toString() const;                                                                          \
        /** SQL name and value of the present slots, in column order. */                                      \
        ::corvane::db::SqlColumns toColumns() const;                                                           \
        /** The failures of the integrity check; empty when the write may run. */                             \
        std::vector<::corvane::db::IntegrityFailure> validateIntegrity(bool isInserting = false) const;        \
        /** The present values for a write, after the integrity check; throws InvalidDataException */          \
        /** naming every failure when the check fails. */                                                      \
        ::corvane::db::EncodedWrite encode(bool isInserting) const;                                            \
        CORVANE_DB_UNPAREN COMPANION_EXTRAS                                                                    \
    };

/// `row.copyWith({.playerId = std::nullopt, .canonicalX = 0.3})`: a copy with the fields whose slot
/// the companion carries replaced (a present null clears a nullable field) and the others kept.
#define CORVANE_DB_ROW_COPY_WITH(Name, RowName) RowName copyWith(const Name##Companion& changes) const;
/// A copy of the companion with the slots present in `changes` replaced and the others kept.
#define CORVANE_DB_COMPANION_COPY_WITH(Name) Name##Companion copyWith(const Name##Companion& changes) const;

/// A table the system only creates and clears: a row and a table class, no companion.
#define CORVANE_DB_TABLE_WITHOUT_COMPANION(Name, RowName, sqlNameLiteral, COLUMNS, primaryKey)  \
    struct RowName;                                                                             \
    CORVANE_DB_TABLE_CLASS(Name, RowName, sqlNameLiteral, COLUMNS, primaryKey, void, "")       \
    CORVANE_DB_ROW_STRUCT(Name, RowName, COLUMNS, )
