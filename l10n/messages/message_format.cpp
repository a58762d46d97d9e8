/*
 * Turns a compiled message into text by walking its pieces in order and appending to one output
 * string. A plural piece first picks one of its cases by the count, and that case's pieces are
 * then appended by the same walk, so plurals may nest. The tables are only read, and the piece and
 * case ranges in them are used without a check.
 */
#include "l10n/messages/message_format.h"

#include <charconv>

namespace corvane::l10n {

namespace {

void appendArgument(std::string& out, const MessageArgument& argument) {
    if (argument.isNumber()) {
        appendDecimal(out, argument.number());
    } else {
        out.append(argument.text());
    }
}

// Null for an index beyond the list: a plain placeholder then writes nothing, and a plural takes
// its other form.
const MessageArgument* argumentAt(std::span<const MessageArgument> arguments, std::size_t index) {
    return index < arguments.size() ? &arguments[index] : nullptr;
}

}  // namespace

void appendDecimal(std::string& out, std::int64_t number) {
    // The longest value, -9223372036854775808, has 20 characters, so the conversion cannot run out
    // of room and its error code needs no check.
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
    out.append(digits, result.ptr);
}

const PluralCase* choosePluralCase(std::span<const PluralCase> cases, const PluralRules& rules,
                                   std::int64_t count) {
    // The exact forms are all tried before a category, so their place in the list does not matter:
    // with the cases one and =1, a count of 1 takes =1 even when it stands last.
    for (const PluralCase& form : cases) {
        if (form.exact && form.value == count) {
            return &form;
        }
    }
    auto byCategory = [&](PluralCategory category) -> const PluralCase* {
        for (const PluralCase& form : cases) {
            if (!form.exact && form.category == category) {
                return &form;
            }
        }
        return nullptr;
    };
    const PluralCategory category = rules.select(count);
    const PluralCase* chosen = byCategory(category);
    // Only the two category has this extra step; the other categories go straight to the other
    // form when theirs is not given.
    if (chosen == nullptr && category == PluralCategory::two) {
        chosen = byCategory(PluralCategory::few);
    }
    return chosen != nullptr ? chosen : byCategory(PluralCategory::other);
}

void appendPieces(std::string& out, const CatalogTable& table, std::span<const Piece> pieces,
                  const PluralRules& rules, std::span<const MessageArgument> arguments) {
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
            case PieceKind::text:
                out.append(piece.text);
                break;
            case PieceKind::argument:
            case PieceKind::pluralNumber:
                if (const MessageArgument* argument = argumentAt(arguments, piece.argument)) {
                    appendArgument(out, *argument);
                }
                break;
            case PieceKind::plural: {
                const MessageArgument* argument = argumentAt(arguments, piece.argument);
                const auto cases = table.cases.subspan(piece.firstCase, piece.caseCount);
                const PluralCase* form = nullptr;
                if (argument != nullptr && argument->isNumber()) {
                    form = choosePluralCase(cases, rules, argument->number());
                } else {
                    // A text or an absent argument has no count to give to the plural rules, so
                    // exact forms and the remaining categories are passed over.
                    for (const PluralCase& candidate : cases) {
                        if (!candidate.exact && candidate.category == PluralCategory::other) {
                            form = &candidate;
                        }
                    }
                }
                if (form != nullptr) {
                    // The nested pieces get the whole argument list again because their indexes
                    // count from the start of the message's arguments, not from the plural. The
                    // recursion ends only if no case's pieces lead back to a plural that encloses
                    // it.
                    appendPieces(out, table, table.pieces.subspan(form->firstPiece, form->pieceCount), rules,
                                 arguments);
                }
                break;
            }
        }
    }
}

std::string formatMessage(const CatalogTable& table, std::uint32_t key, const PluralRules& rules,
                          std::span<const MessageArgument> arguments) {
    // The key is not checked against the table's size; it must be a valid index. A message without
    // pieces marks a key whose text stands in `texts`, and the arguments are then ignored.
    const MessageRef& message = table.messages[key];
    if (message.pieceCount == 0) {
        return std::string(table.texts[key]);
    }
    std::string out;
    out.reserve(64);
    appendPieces(out, table, table.pieces.subspan(message.firstPiece, message.pieceCount), rules, arguments);
    return out;
}

}  // namespace corvane::l10n
