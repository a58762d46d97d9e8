#pragma once

// The catalog's message form, a subset of ICU's: fixed text, `{name}` placeholders and plural
// choices `{count, plural, =0{…} one{…} other{…}}` whose forms may use `{count}` or `#`. An
// apostrophe quotes: `''` is one apostrophe, and `'` before a brace (or `#` inside a plural form)
// starts literal text up to the next lone apostrophe; any other apostrophe is itself. Number, date
// and select arguments are not part of the form: the catalog writes numbers itself.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "l10n/messages/plural_rules.h"

namespace corvane::l10n {

struct PluralForm;

struct MessageNode {
    enum class Kind : std::uint8_t { text, argument, pluralNumber, plural };
    Kind kind = Kind::text;
    std::string value;  // the text, or the argument's name
    std::vector<PluralForm> forms;
};

struct PluralForm {
    bool exact = false;
    std::int64_t value = 0;  // for `=N`
    PluralCategory category = PluralCategory::other;
    std::vector<MessageNode> body;
};

struct ParsedMessage {
    std::vector<MessageNode> nodes;
};

struct MessageSyntaxError {
    std::size_t offset = 0;  // in bytes from the start of the message
    std::string reason;
};

using MessageParseResult = std::variant<ParsedMessage, MessageSyntaxError>;

MessageParseResult parseMessage(std::string_view source);

/// How a message uses its arguments, by name.
enum class ArgumentUse : std::uint8_t { text = 1, count = 2 };

struct MessageUsage {
    std::map<std::string, std::uint8_t> arguments;  // name -> ArgumentUse bits
    std::vector<PluralCategory> categories;         // category forms written, in order of appearance
    bool hasArguments() const { return !arguments.empty(); }
};

MessageUsage usageOf(const ParsedMessage& message);

/// The text of a message that has no arguments (its quoting resolved).
std::string plainText(const ParsedMessage& message);

}  // namespace corvane::l10n
