/*
 * Flattens parsed message trees into shared arrays of pieces and plural cases that refer to each
 * other by index. Each key added gets one slot in both _texts and _messages, so a single index
 * serves both. Messages pass through compile, which calls itself for plural forms, while plain
 * texts skip it. Text is copied into _strings first, and the tables hold views of those copies.
 */
#include "l10n/messages/table_builder.h"

#include <algorithm>
#include <stdexcept>

namespace corvane::l10n {

namespace {

// Turns a name into its position in the parameter list; an unknown name throws, which stops the
// compilation of the message.
std::uint8_t parameterIndex(const std::vector<std::string>& parameters, const std::string& name) {
    const auto found = std::find(parameters.begin(), parameters.end(), name);
    if (found == parameters.end()) {
        throw std::invalid_argument("unknown placeholder {" + name + "}");
    }
    return static_cast<std::uint8_t>(found - parameters.begin());
}

}  // namespace

TableBuilder::TableBuilder(std::string pluralLanguage) : _pluralLanguage(std::move(pluralLanguage)) {}

std::string_view TableBuilder::keep(std::string_view text) {
    return _strings.emplace_back(text);
}

std::uint32_t TableBuilder::addText(std::string_view text) {
    _texts.push_back(keep(text));
    // An empty reference keeps _messages the same length as _texts; addMessage does the reverse
    // with an empty text.
    _messages.push_back({});
    return static_cast<std::uint32_t>(_texts.size() - 1);
}

std::uint32_t TableBuilder::addMessage(const ParsedMessage& message,
                                       const std::vector<std::string>& parameters) {
    // Compiled before either slot is pushed, so an unknown placeholder that throws here leaves the
    // two arrays aligned.
    const MessageRef ref = compile(message.nodes, parameters);
    _texts.push_back({});
    _messages.push_back(ref);
    return static_cast<std::uint32_t>(_texts.size() - 1);
}

// Nested forms are compiled before the run that refers to them, so that every run stays contiguous.
MessageRef TableBuilder::compile(const std::vector<MessageNode>& nodes,
                                 const std::vector<std::string>& parameters) {
    // Collected locally because compiling a nested form appends to _pieces. Starting from empty
    // tables, a plural with the forms one{# day} and other{# days} puts the first body at pieces
    // 0-1 and the second at 2-3; the plural piece itself lands at 4, and the returned reference is
    // {4, 1}.
    std::vector<Piece> run;
    for (const MessageNode& node : nodes) {
        Piece piece;
        switch (node.kind) {
            case MessageNode::Kind::text:
                piece.kind = PieceKind::text;
                piece.text = keep(node.value);
                break;
            case MessageNode::Kind::argument:
                piece.kind = PieceKind::argument;
                piece.argument = parameterIndex(parameters, node.value);
                break;
            case MessageNode::Kind::pluralNumber:
                piece.kind = PieceKind::pluralNumber;
                piece.argument = parameterIndex(parameters, node.value);
                break;
            case MessageNode::Kind::plural: {
                piece.kind = PieceKind::plural;
                piece.argument = parameterIndex(parameters, node.value);
                std::vector<PluralCase> cases;
                for (const PluralForm& form : node.forms) {
                    const MessageRef body = compile(form.body, parameters);
                    cases.push_back(
                        {form.exact, form.category, form.value, body.firstPiece, body.pieceCount});
                }
                // Read only after the loop: a plural nested in one of the forms has by then
                // appended its own cases, and these must not fall inside this range.
                piece.firstCase = static_cast<std::uint32_t>(_cases.size());
                piece.caseCount = static_cast<std::uint16_t>(cases.size());
                _cases.insert(_cases.end(), cases.begin(), cases.end());
                break;
            }
        }
        run.push_back(piece);
    }
    const MessageRef ref{static_cast<std::uint32_t>(_pieces.size()), static_cast<std::uint32_t>(run.size())};
    _pieces.insert(_pieces.end(), run.begin(), run.end());
    return ref;
}

CatalogTable TableBuilder::table() const {
    return {_pluralLanguage, _texts, _messages, _pieces, _cases};
}

}  // namespace corvane::l10n
