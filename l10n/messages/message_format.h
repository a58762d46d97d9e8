#pragma once

// Formatting of compiled messages. Numbers are written as plain decimal digits in every language (no
// grouping, no local digits) and texts are inserted exactly as the caller passes them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "l10n/messages/compiled_message.h"
#include "l10n/messages/plural_rules.h"

namespace corvane::l10n {

/// A value for a placeholder: a whole number or a text. A text argument refers to the caller's
/// text, which must outlive the call. Implicit, so that argument lists read like the message's
/// parameters.
class MessageArgument {
public:
    MessageArgument(std::int64_t number) : _number(number), _isNumber(true) {}
    MessageArgument(int number) : _number(number), _isNumber(true) {}
    MessageArgument(std::string_view text) : _text(text) {}
    MessageArgument(const std::string& text) : _text(text) {}
    MessageArgument(const char* text) : _text(text) {}

    bool isNumber() const { return _isNumber; }
    std::int64_t number() const { return _number; }
    std::string_view text() const { return _text; }

private:
    std::int64_t _number = 0;
    std::string_view _text;
    bool _isNumber = false;
};

/// Appends `number` in plain decimal digits.
void appendDecimal(std::string& out, std::int64_t number);

/// The form of a plural choice for `count`: an exact form for the count first, then the form of the
/// count's category (the two category falls back to the few form), then the other form. Null when
/// the choice has no form at all for it.
const PluralCase* choosePluralCase(std::span<const PluralCase> cases, const PluralRules& rules,
                                   std::int64_t count);

/// Appends the pieces `pieces` of `table`, with `arguments` by index. A number argument used as a
/// text, or a text used as a count, is written as it stands (a text count chooses the other form).
void appendPieces(std::string& out, const CatalogTable& table, std::span<const Piece> pieces,
                  const PluralRules& rules, std::span<const MessageArgument> arguments);

/// The text of `key` in `table`: its plain text, or its message formatted with `arguments`.
std::string formatMessage(const CatalogTable& table, std::uint32_t key, const PluralRules& rules,
                          std::span<const MessageArgument> arguments);

}  // namespace corvane::l10n
