#pragma once

// The form in which the build hands catalog messages to the program: each message is a run of pieces
// (fixed text, an argument, the number of the enclosing plural, a plural choice) and each plural
// choice a run of cases, all kept in flat arrays of one language so that the tables are constant
// data and formatting walks them without parsing.
#include <cstdint>
#include <span>
#include <string_view>

#include "l10n/messages/plural_rules.h"

namespace corvane::l10n {

enum class PieceKind : std::uint8_t {
    text,          // `text`
    argument,      // the argument `argument`, a number in plain digits or a text as given
    pluralNumber,  // the count of the enclosing plural (`#`), argument `argument`
    plural,        // a choice on the count `argument` among `caseCount` cases from `firstCase`
};

struct Piece {
    PieceKind kind = PieceKind::text;
    std::uint8_t argument = 0;
    std::uint16_t caseCount = 0;
    std::uint32_t firstCase = 0;
    std::string_view text;
};

/// One form of a plural choice: for the exact count `value`, or for a plural category.
struct PluralCase {
    bool exact = false;
    PluralCategory category = PluralCategory::other;
    std::int64_t value = 0;
    std::uint32_t firstPiece = 0;
    std::uint32_t pieceCount = 0;
};

struct MessageRef {
    std::uint32_t firstPiece = 0;
    std::uint32_t pieceCount = 0;
};

/// Every key of one language: `texts[key]` for a key without arguments, `messages[key]` for one with
/// arguments. `pluralLanguage` names the plural rules ("pt" for Brazilian Portuguese too).
struct CatalogTable {
    std::string_view pluralLanguage;
    std::span<const std::string_view> texts;
    std::span<const MessageRef> messages;
    std::span<const Piece> pieces;
    std::span<const PluralCase> cases;
};

}  // namespace corvane::l10n
