#pragma once

// Builds the compiled table of one language from parsed messages. The build's generator writes the
// result out as constant data; tests format through it directly.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "l10n/messages/compiled_message.h"
#include "l10n/messages/message_syntax.h"

namespace corvane::l10n {

class TableBuilder {
public:
    explicit TableBuilder(std::string pluralLanguage);
    TableBuilder(const TableBuilder&) = delete;
    TableBuilder& operator=(const TableBuilder&) = delete;

    /// Adds the next key as a plain text; returns its index.
    std::uint32_t addText(std::string_view text);
    /// Adds the next key as a message whose arguments are `parameters`, by position. Every argument
    /// the message names must be among them.
    std::uint32_t addMessage(const ParsedMessage& message, const std::vector<std::string>& parameters);

    /// A view of everything added so far; valid while the builder lives and nothing is added.
    CatalogTable table() const;

    const std::vector<std::string_view>& texts() const { return _texts; }
    const std::vector<MessageRef>& messages() const { return _messages; }
    const std::vector<Piece>& pieces() const { return _pieces; }
    const std::vector<PluralCase>& cases() const { return _cases; }
    const std::string& pluralLanguage() const { return _pluralLanguage; }

private:
    MessageRef compile(const std::vector<MessageNode>& nodes, const std::vector<std::string>& parameters);
    std::string_view keep(std::string_view text);

    std::string _pluralLanguage;
    std::deque<std::string> _strings;  // a deque keeps earlier strings in place as it grows
    std::vector<std::string_view> _texts;
    std::vector<MessageRef> _messages;
    std::vector<Piece> _pieces;
    std::vector<PluralCase> _cases;
};

}  // namespace corvane::l10n
