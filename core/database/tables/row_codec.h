/*
 * Implements mapping, JSON, text, hashing, copying and write encoding as templates that walk a
 * table's columns, and supplies the macros that turn them into member definitions. Reading stops
 * with an exception at the first bad column, whereas encoding for a write gathers its failures and
 * throws once. An encoded write is a bit mask of the present columns plus a packed list of their
 * values, both in column order, and toSqlColumns pairs them up again. The descriptors in
 * Table::info() and the visits of forEachField must therefore follow the same order.
 */
#pragma once

// The generic members of every row, companion and table class, written once over the column
// declarations. Only all_tables.cpp includes this header, through CORVANE_DB_DEFINE_TABLE.
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "core/database/tables/database_errors.h"
#include "core/database/tables/table_info.h"
#include "core/json/json.h"

namespace corvane::db::codec {

// Tells nullable fields from required ones at compile time, so that code which assigns nullopt or
// dereferences the field is compiled just for fields that are a std::optional.
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

/// Visits each column of a row or companion with its descriptor, kind tag and field.
template <typename Table, typename Target, typename F>
void forEachColumn(Target& target, F&& f) {
    // Descriptors and fields are matched by position alone: the first field visited gets
    // columns[0], the next columns[1]. If the two orders differed, a value would be handled under
    // another column's name; with more fields than descriptors the index would run past the end.
    const auto& columns = Table::info().columns;
    std::size_t index = 0;
    Table::forEachField(target, [&](auto kind, auto& field) { f(columns[index++], kind, field); });
}

/// A field's value in JSON; throws InvalidDataException for a real that is not finite.
void writeJson(OrderedJson& out, const ColumnInfo& column, kinds::Text, const std::string& value);
void writeJson(OrderedJson& out, const ColumnInfo& column, kinds::Integer, std::int64_t value);
void writeJson(OrderedJson& out, const ColumnInfo& column, kinds::Real, double value);
void writeJson(OrderedJson& out, const ColumnInfo& column, kinds::Boolean, bool value);
void writeJson(OrderedJson& out, const ColumnInfo& column, kinds::DateTime, Timestamp value);
void writeJson(OrderedJson& out, const ColumnInfo& column, kinds::CalendarDate, Timestamp value);

/// A field's value from JSON; nothing when the JSON value has another type.
std::optional<std::string> readJson(kinds::Text, const OrderedJson& value);
std::optional<std::int64_t> readJson(kinds::Integer, const OrderedJson& value);
std::optional<double> readJson(kinds::Real, const OrderedJson& value);
std::optional<bool> readJson(kinds::Boolean, const OrderedJson& value);
std::optional<Timestamp> readJson(kinds::DateTime, const OrderedJson& value);
std::optional<Timestamp> readJson(kinds::CalendarDate, const OrderedJson& value);

/// A field's value in the text forms.
std::string text(kinds::Text, const std::string& value);
std::string text(kinds::Integer, std::int64_t value);
std::string text(kinds::Real, double value);
std::string text(kinds::Boolean, bool value);
std::string text(kinds::DateTime, Timestamp value);
std::string text(kinds::CalendarDate, Timestamp value);

std::size_t hashOf(const std::string& value);
std::size_t hashOf(std::int64_t value);
std::size_t hashOf(double value);
std::size_t hashOf(bool value);
std::size_t hashOf(Timestamp value);

// The running seed takes part in each step, so the result depends on the order of the fields: two
// neighbouring fields that swap their values normally give a different hash.
inline void combineHash(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// A real is the one kind that can fail this check. For a real and a double this plain function is
// preferred over the template below, which accepts the values of the other kinds, so callers can
// ask for any kind without a special case.
bool isFinite(kinds::Real, double value);
template <typename Kind, typename T>
bool isFinite(Kind, const T&) {
    return true;
}

// The attribute matters to the callers: rowFromJson dereferences an optional right after this call
// and relies on control not coming back when it is empty.
[[noreturn]] void failRead(const std::string& rowName, const ColumnInfo& column, const char* reason);

// Builds a row from one result row. With an empty prefix the columns are looked up by their plain
// SQL names; with the prefix "p" the column id is looked up as "p.id", which keeps equal names
// from several joined tables apart.
template <typename Table>
typename Table::Row mapRow(const ResultRow& result, std::string_view prefix) {
    typename Table::Row row{};
    // Where the next column is expected: just after the last one found, so the columns of a table
    // that follow another table's in a join are found at once, not by a search from the start.
    std::size_t index = 0;
    // Declared outside the lambda so that its buffer is reused from one column to the next.
    std::string key;
    forEachColumn<Table>(row, [&](const ColumnInfo& column, auto kind, auto& field) {
        const SqlValue* value;
        if (prefix.empty()) {
            value = result.find(column.sqlName, index);
        } else {
            key.assign(prefix).append(".").append(column.sqlName);
            value = result.find(key, index);
        }
        // The pointer difference is the position of the value found, so a hit at position 4 starts
        // the next lookup at 5, and a column that was not found moves the expected position by
        // one. This needs the result row to keep its values in contiguous storage.
        index = value == nullptr ? index + 1 : static_cast<std::size_t>(value - &result.at(0)) + 1;
        using Field = std::remove_cvref_t<decltype(field)>;
        // A nullable field treats a missing column like NULL and becomes empty, so a query that
        // leaves such a column out still maps. For a required field both cases throw, each with
        // its own reason.
        if (value == nullptr || isNull(*value)) {
            if constexpr (IsOptional<Field>::value) {
                field = std::nullopt;
                return;
            } else {
                failRead(Table::info().rowName, column, value == nullptr ? "is missing" : "is NULL");
            }
        } else {
            field = decodeValue(kind, *value);
        }
    });
    return row;
}

template <typename Row>
OrderedJson rowToJson(const Row& row) {
    OrderedJson json = OrderedJson::object();
    forEachColumn<typename Row::Table>(row, [&](const ColumnInfo& column, auto kind, const auto& field) {
        // Indexing inserts the key with a JSON null, so an empty optional needs no write: its key
        // stays in the object with the value null. rowFromJson reads that back as an empty field.
        OrderedJson& slot = json[column.fieldName];
        if constexpr (IsOptional<std::remove_cvref_t<decltype(field)>>::value) {
            if (field) {
                writeJson(slot, column, kind, *field);
            }
        } else {
            writeJson(slot, column, kind, field);
        }
    });
    return json;
}

// The inverse of rowToJson. Keys are the field names, not the SQL names, and keys that match no
// column are ignored.
template <typename Row>
Row rowFromJson(const OrderedJson& json) {
    using Table = typename Row::Table;
    if (!json.is_object()) {
        throw RowReadException(Table::info().rowName + " JSON is not an object");
    }
    Row row{};
    forEachColumn<Table>(row, [&](const ColumnInfo& column, auto kind, auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        const auto found = json.find(column.fieldName);
        if (found == json.end() || found->is_null()) {
            if constexpr (IsOptional<Field>::value) {
                field = std::nullopt;
                return;
            } else {
                failRead(Table::info().rowName, column, "is missing or null in JSON");
            }
        } else {
            auto value = readJson(kind, *found);
            // The optional is also empty for text that does not parse as a date and for an integer
            // beyond the signed 64-bit range. This is an error for nullable fields too: they
            // become empty through null or a missing key, not through an unusable value.
            if (!value) {
                failRead(Table::info().rowName, column, "has the wrong JSON type");
            }
            field = std::move(*value);
        }
    });
    return row;
}

// Gives text such as "Name(id: a1, nickname: null)", where Name is the row name. Text values are
// not quoted, so the result is for reading and cannot be parsed back.
template <typename Row>
std::string rowToString(const Row& row) {
    using Table = typename Row::Table;
    std::string out = Table::info().rowName + "(";
    bool first = true;
    forEachColumn<Table>(row, [&](const ColumnInfo& column, auto kind, const auto& field) {
        out += first ? "" : ", ";
        first = false;
        out += column.fieldName + ": ";
        if constexpr (IsOptional<std::remove_cvref_t<decltype(field)>>::value) {
            out += field ? text(kind, *field) : "null";
        } else {
            out += text(kind, field);
        }
    });
    return out + ")";
}

template <typename Row>
std::size_t rowHash(const Row& row) {
    std::size_t seed = 0;
    forEachColumn<typename Row::Table>(row, [&](const ColumnInfo&, auto, const auto& field) {
        if constexpr (IsOptional<std::remove_cvref_t<decltype(field)>>::value) {
            // An empty optional adds a fixed constant instead of being skipped, so a null still
            // counts at its place in the order.
            combineHash(seed, field ? hashOf(*field) : 0x5bd1e995U);
        } else {
            combineHash(seed, hashOf(field));
        }
    });
    return seed;
}

/// The check and the encoding of a companion's present slots in one pass.
template <typename Companion>
EncodedWrite encodeSlots(const Companion& companion, bool isInserting, std::vector<IntegrityFailure>* failures) {
    using Table = typename Companion::Table;
    // Failures go into the caller's list, which must not be null, and the walk continues, so one
    // pass reports them together. If any were added, the returned encoding is incomplete and must
    // not be written.
    EncodedWrite out;
    out.values.reserve(Table::info().columns.size());
    std::size_t index = 0;
    forEachColumn<Table>(companion, [&](const ColumnInfo& column, auto kind, const auto& slot) {
        // The index advances before the early returns, so bit n belongs to column n even when
        // earlier slots are absent. The mask has 64 bits, which limits a table to 64 columns.
        const std::uint64_t bit = std::uint64_t{1} << index++;
        if (!slot.present()) {
            // A missing value is a failure just for an insert, and there just for columns marked
            // requiredOnInsert. In other cases the column is left out of the write.
            if (isInserting && column.requiredOnInsert) {
                failures->push_back({column.fieldName, kValueRequired});
            }
            return;
        }
        const auto& value = slot.value();
        if constexpr (IsOptional<std::remove_cvref_t<decltype(value)>>::value) {
            // Present but null differs from absent: the bit is set and a monostate stored, so the
            // column is written as NULL.
            if (!value) {
                out.present |= bit;
                out.values.emplace_back(std::monostate{});
                return;
            }
            // A refused value gets neither a bit nor an entry in values, which keeps the two in
            // step.
            if (!isFinite(kind, *value)) {
                failures->push_back({column.fieldName, kNotFinite});
                return;
            }
            out.present |= bit;
            out.values.push_back(encodeValue(kind, *value));
        } else {
            if (!isFinite(kind, value)) {
                failures->push_back({column.fieldName, kNotFinite});
                return;
            }
            out.present |= bit;
            out.values.push_back(encodeValue(kind, value));
        }
    });
    return out;
}

// Checks and encodes, or throws one exception that lists the failures. textForm is a callable so
// that the companion's text is built on failure alone, not on each write.
template <typename Companion, typename TextForm>
EncodedWrite encodeChecked(const Companion& companion, bool isInserting, TextForm textForm) {
    std::vector<IntegrityFailure> failures;
    EncodedWrite out = encodeSlots(companion, isInserting, &failures);
    if (!failures.empty()) {
        throw InvalidDataException(integrityMessage(textForm(), failures));
    }
    return out;
}

/// A whole row's values, null fields left out; throws InvalidDataException for a real that is not
/// finite.
template <typename Row>
EncodedWrite encodeRowFields(const Row& row) {
    using Table = typename Row::Table;
    EncodedWrite out;
    std::vector<IntegrityFailure> failures;
    std::size_t index = 0;
    forEachColumn<Table>(row, [&](const ColumnInfo& column, auto kind, const auto& field) {
        const std::uint64_t bit = std::uint64_t{1} << index++;
        // An empty field sets no bit, so a row encoded here never carries an explicit NULL. A
        // companion whose slot is present and null does, which makes the companion the way to
        // clear a column.
        if constexpr (IsOptional<std::remove_cvref_t<decltype(field)>>::value) {
            if (!field) {
                return;
            }
            if (!isFinite(kind, *field)) {
                failures.push_back({column.fieldName, kNotFinite});
                return;
            }
            out.values.push_back(encodeValue(kind, *field));
        } else {
            if (!isFinite(kind, field)) {
                failures.push_back({column.fieldName, kNotFinite});
                return;
            }
            out.values.push_back(encodeValue(kind, field));
        }
        // Reached only after a value was pushed; the returns above skip both the push and the bit.
        out.present |= bit;
    });
    if (!failures.empty()) {
        throw InvalidDataException(integrityMessage(row.toString(), failures));
    }
    return out;
}

// The values are packed, so their position is not the column's position. With the bits for columns
// 0 and 2 set and the values a and b, the result is columns[0] with a and columns[2] with b,
// because at advances on set bits only.
template <typename Table>
SqlColumns toSqlColumns(const EncodedWrite& write) {
    SqlColumns out;
    const auto& columns = Table::info().columns;
    std::size_t at = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (write.present & (std::uint64_t{1} << i)) {
            out.emplace_back(columns[i].sqlName, write.values[at++]);
        }
    }
    return out;
}

template <typename Companion>
std::string companionToString(const Companion& companion) {
    using Table = typename Companion::Table;
    std::string out = Table::info().companionName + "(";
    forEachColumn<Table>(companion, [&](const ColumnInfo& column, auto kind, const auto& slot) {
        out += column.fieldName + ": ";
        // Absent and null print differently, as they also encode differently. The comma after each
        // slot is right even for the last one, since the rowid always follows: "Name(id: a1,
        // venue: absent, rowid: absent)".
        if (!slot.present()) {
            out += "absent, ";
            return;
        }
        if constexpr (IsOptional<std::remove_cvref_t<decltype(slot.value())>>::value) {
            out += slot.value() ? text(kind, *slot.value()) : "null";
        } else {
            out += text(kind, slot.value());
        }
        out += ", ";
    });
    out += "rowid: ";
    out += companion.rowid.present() ? std::to_string(companion.rowid.value()) : "absent";
    return out + ")";
}

/// A companion whose slots mirror the row's fields (null fields absent when asked).
template <typename Companion, typename Row>
Companion rowToCompanion(const Row& row, bool nullsAbsent) {
    // The slots start out absent. An empty field either leaves its slot that way, so that a write
    // skips the column, or makes it present with null, so that the write stores NULL; nullsAbsent
    // chooses between the two.
    Companion companion{};
    Row::Table::forEachFieldPair(row, companion, [&](auto, const auto& field, auto& slot) {
        if constexpr (IsOptional<std::remove_cvref_t<decltype(field)>>::value) {
            if (!field && nullsAbsent) {
                return;
            }
        }
        slot = field;
    });
    return companion;
}

/// The row with the fields whose slot `changes` carries replaced.
template <typename Row, typename Companion>
Row rowCopyWith(const Row& row, const Companion& changes) {
    Row copy = row;
    Row::Table::forEachFieldPair(copy, changes, [](auto, auto& field, const auto& slot) {
        // For a nullable column the slot's value is itself an optional, so a present slot holding
        // null empties the field, while an absent slot keeps it.
        if (slot.present()) {
            field = slot.value();
        }
    });
    return copy;
}

/// The companion with the slots that `changes` carries replaced.
template <typename Companion>
Companion companionCopyWith(const Companion& companion, const Companion& changes) {
    Companion copy = companion;
    Companion::Table::forEachFieldPair(copy, changes, [](auto, auto& slot, const auto& change) {
        // The whole slot is taken over, including a present null. An absent slot in changes keeps
        // the old one, so this cannot turn a present slot back into an absent one.
        if (change.present()) {
            slot = change;
        }
    });
    return copy;
}

}  // namespace corvane::db::codec

// Kept apart from the table macro because the member exists just where a table declares it, as
// Matches and Players do for their rows. It must be used for those tables, or a call to copyWith
// will not link.
#define CORVANE_DB_DEFINE_ROW_COPY_WITH(Name, RowName)                               \
    RowName RowName::copyWith(const Name##Companion& changes) const {                \
        return codec::rowCopyWith(*this, changes);                                   \
    }

// The counterpart for companions, needed by tables such as MatchTactics that declare copyWith
// there.
#define CORVANE_DB_DEFINE_COMPANION_COPY_WITH(Name)                                  \
    Name##Companion Name##Companion::copyWith(const Name##Companion& changes) const { \
        return codec::companionCopyWith(*this, changes);                             \
    }

// The members shared by tables with and without a companion. toColumns goes through encodeRow and
// then toSqlColumns, so null fields are missing from its result, and a real that is not finite
// makes it throw.
#define CORVANE_DB_DEFINE_ROW(Name, RowName)                                                              \
    RowName Name##Table::map(const ResultRow& row, std::string_view prefix) {                             \
        return codec::mapRow<Name##Table>(row, prefix);                                                   \
    }                                                                                                     \
    EncodedWrite Name##Table::encodeRow(const RowName& row) { return codec::encodeRowFields(row); }       \
    OrderedJson RowName::toJson() const { return codec::rowToJson(*this); }                               \
    RowName RowName::fromJson(const OrderedJson& json) { return codec::rowFromJson<RowName>(json); }      \
    std::string RowName::toString() const { return codec::rowToString(*this); }                           \
    std::size_t RowName::hash() const { return codec::rowHash(*this); }                                   \
    SqlColumns RowName::toColumns() const { return codec::toSqlColumns<Name##Table>(Name##Table::encodeRow(*this)); }

// Adds the companion side to the row members. validateIntegrity and encode run the same
// encodeSlots pass, so they agree on what is wrong; the first returns the failures and drops the
// encoding, the second throws. The companion's toColumns encodes with isInserting false, so absent
// required columns pass there, but a real that is not finite still throws.
#define CORVANE_DB_DEFINE_TABLE(Name, RowName)                                                            \
    CORVANE_DB_DEFINE_ROW(Name, RowName)                                                                  \
    Name##Companion RowName::toCompanion(bool nullsAbsent) const {                                        \
        return codec::rowToCompanion<Name##Companion>(*this, nullsAbsent);                                \
    }                                                                                                     \
    std::string Name##Companion::toString() const { return codec::companionToString(*this); }            \
    SqlColumns Name##Companion::toColumns() const {                                                       \
        return codec::toSqlColumns<Name##Table>(encode(false));                                           \
    }                                                                                                     \
    std::vector<IntegrityFailure> Name##Companion::validateIntegrity(bool isInserting) const {             \
        std::vector<IntegrityFailure> failures;                                                           \
        codec::encodeSlots(*this, isInserting, &failures);                                                \
        return failures;                                                                                  \
    }                                                                                                     \
    EncodedWrite Name##Companion::encode(bool isInserting) const {                                        \
        return codec::encodeChecked(*this, isInserting, [this] { return toString(); });                   \
    }

// Tables such as LocalDrafts have no companion class, so defining toCompanion or companion members
// for them would not compile.
#define CORVANE_DB_DEFINE_TABLE_WITHOUT_COMPANION(Name, RowName) CORVANE_DB_DEFINE_ROW(Name, RowName)
