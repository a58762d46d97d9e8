/*
 * Parses the source text of a catalog message into a tree of nodes by recursive descent, and
 * answers questions about the finished tree. A body holds text, quotes and arguments; an argument
 * may be a plural, whose forms each hold a body again. The parsing methods share one position in
 * the source and report failure by returning false, after the first error has been recorded for
 * the caller. Usage is then collected by a walk over the whole tree, while the plain text is taken
 * from its top level only.
 */
#include "l10n/messages/message_syntax.h"

#include <algorithm>
#include <charconv>

namespace corvane::l10n {

namespace {

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9');
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A parser serves one run: the position and the recorded error are never reset. It keeps views
// into the source, which must stay alive until `run` returns.
class Parser {
public:
    explicit Parser(std::string_view source) : _source(source) {}

    MessageParseResult run() {
        ParsedMessage message;
        if (!parseBody(message.nodes, false)) {
            return _error;
        }
        // A body also ends at a '}', which at the top level closes nothing; the position still
        // stands on it, so the error points there.
        if (_pos < _source.size()) {
            return fail("unmatched '}'");
        }
        return message;
    }

private:
    // Only the first error is kept. It takes the current position, which is why callers move
    // `_pos` back to the start of the faulty part before they call this.
    MessageSyntaxError fail(std::string reason) {
        if (_error.reason.empty()) {
            _error = {_pos, std::move(reason)};
        }
        return _error;
    }

    bool peek(char c) const { return _pos < _source.size() && _source[_pos] == c; }

    void skipSpace() {
        while (_pos < _source.size() && isSpace(_source[_pos])) {
            ++_pos;
        }
    }

    // Returns an empty view and leaves the position alone when no name starts here, as at "2x";
    // callers test for that and choose the error text.
    std::string_view name() {
        const std::size_t start = _pos;
        if (_pos < _source.size() && isNameStart(_source[_pos])) {
            while (_pos < _source.size() && isNameChar(_source[_pos])) {
                ++_pos;
            }
        }
        return _source.substr(start, _pos - start);
    }

    // Joins text to a text node just before it. The body is read one character at a time, so
    // without this "Hi" would become two nodes instead of one.
    static void appendText(std::vector<MessageNode>& nodes, std::string_view text) {
        if (text.empty()) {
            return;
        }
        if (!nodes.empty() && nodes.back().kind == MessageNode::Kind::text) {
            nodes.back().value.append(text);
        } else {
            nodes.push_back({MessageNode::Kind::text, std::string(text), {}});
        }
    }

    // Text and arguments up to the '}' that closes the enclosing form (not consumed), or the end.
    bool parseBody(std::vector<MessageNode>& nodes, bool inPlural) {
        while (_pos < _source.size()) {
            const char c = _source[_pos];
            if (c == '}') {
                // The brace is left in place because its meaning depends on the caller: it ends a
                // plural form in `parseForms` and is an error in `run`.
                return true;
            }
            if (c == '{') {
                if (!parseArgument(nodes)) {
                    return false;
                }
                continue;
            }
            // Within nested plurals the sign stands for the count of the innermost one, the last
            // name on the stack. The stack cannot be empty here, as `inPlural` is set only while a
            // plural's forms are read. Outside a plural '#' is ordinary text.
            if (c == '#' && inPlural) {
                nodes.push_back({MessageNode::Kind::pluralNumber, std::string(_plurals.back()), {}});
                ++_pos;
                continue;
            }
            if (c == '\'') {
                if (!parseQuote(nodes, inPlural)) {
                    return false;
                }
                continue;
            }
            appendText(nodes, _source.substr(_pos, 1));
            ++_pos;
        }
        return true;
    }

    // An apostrophe has three readings. Doubled, it is one apostrophe: "it''s" gives "it's".
    // Before a brace, or before '#' in a plural, it opens quoted text: "'{name}'" gives "{name}"
    // with no argument. Anywhere else it stands for itself, so "it's" stays as it is.
    bool parseQuote(std::vector<MessageNode>& nodes, bool inPlural) {
        const std::size_t next = _pos + 1;
        if (next < _source.size() && _source[next] == '\'') {
            appendText(nodes, "'");
            _pos += 2;
            return true;
        }
        const bool quotes = next < _source.size() && (_source[next] == '{' || _source[next] == '}' ||
                                                      (inPlural && _source[next] == '#'));
        if (!quotes) {
            // Only the apostrophe is consumed; the character after it goes back to `parseBody`.
            appendText(nodes, "'");
            ++_pos;
            return true;
        }
        const std::size_t opened = _pos;
        _pos = next;
        while (_pos < _source.size()) {
            if (_source[_pos] == '\'') {
                // The pair must be tested before the single apostrophe, or the quote would end at
                // the first half of a doubled one: "'{a''b}'" gives "{a'b}".
                if (_pos + 1 < _source.size() && _source[_pos + 1] == '\'') {
                    appendText(nodes, "'");
                    _pos += 2;
                    continue;
                }
                ++_pos;
                return true;
            }
            appendText(nodes, _source.substr(_pos, 1));
            ++_pos;
        }
        // Back to the opening apostrophe, so that the error shows where the quote began and not
        // the end of the source.
        _pos = opened;
        fail("unterminated quoted text");
        return false;
    }

    // Expects the position on '{' and moves past the matching '}' on success. It reads either a
    // bare name, as in "{name}", or a plural, as in "{n, plural, one{…} other{…}}". A node is
    // added only when the argument is complete.
    bool parseArgument(std::vector<MessageNode>& nodes) {
        ++_pos;  // '{'
        skipSpace();
        const std::string_view argument = name();
        if (argument.empty()) {
            fail("expected a placeholder name after '{'");
            return false;
        }
        skipSpace();
        if (peek('}')) {
            ++_pos;
            nodes.push_back({MessageNode::Kind::argument, std::string(argument), {}});
            return true;
        }
        if (!peek(',')) {
            fail("expected '}' or ',' after the placeholder name");
            return false;
        }
        ++_pos;
        skipSpace();
        const std::size_t typeAt = _pos;
        const std::string_view type = name();
        if (type != "plural") {
            // Reading the type moved the position past it; the error should point at its first
            // character.
            _pos = typeAt;
            fail(type.empty() ? "expected an argument type"
                              : "unsupported argument type '" + std::string(type) + "'");
            return false;
        }
        skipSpace();
        if (!peek(',')) {
            fail("expected ',' after 'plural'");
            return false;
        }
        ++_pos;
        MessageNode plural{MessageNode::Kind::plural, std::string(argument), {}};
        // The name is on the stack only while the forms are read, and it is removed before the
        // result is tested, so the enclosing plural's name is on top again afterwards.
        _plurals.push_back(argument);
        const bool parsed = parseForms(plural.forms);
        _plurals.pop_back();
        if (!parsed) {
            return false;
        }
        nodes.push_back(std::move(plural));
        return true;
    }

    // Reads pairs of selector and body up to the '}' that closes the plural, and consumes that
    // brace. At least one form is required, but an other form is not: "{n, plural, one{x}}"
    // parses.
    bool parseForms(std::vector<PluralForm>& forms) {
        while (true) {
            skipSpace();
            if (_pos >= _source.size()) {
                fail("unterminated plural");
                return false;
            }
            if (peek('}')) {
                if (forms.empty()) {
                    fail("a plural needs at least one form");
                    return false;
                }
                ++_pos;
                return true;
            }
            const std::size_t selectorAt = _pos;
            PluralForm form;
            if (peek('=')) {
                ++_pos;
                const char* begin = _source.data() + _pos;
                const char* end = _source.data() + _source.size();
                // The conversion skips no spaces and takes no plus sign, so "= 1" and "=+1" fail,
                // as does a number that does not fit the type of `form.value`.
                const auto [ptr, error] = std::from_chars(begin, end, form.value);
                if (error != std::errc() || ptr == begin) {
                    fail("expected a whole number after '='");
                    return false;
                }
                _pos += static_cast<std::size_t>(ptr - begin);
                form.exact = true;
            } else {
                const std::string_view keyword = name();
                const auto category = pluralCategoryNamed(keyword);
                if (!category) {
                    _pos = selectorAt;
                    fail(keyword.empty() ? "expected a plural form selector"
                                         : "unknown plural category '" + std::string(keyword) + "'");
                    return false;
                }
                form.category = *category;
            }
            // Exact forms are compared by value, so "=1" and "=01" clash. An exact form never
            // clashes with a category: "=1" and "one" may stand side by side, and the exact one
            // wins when the message is formatted.
            const bool duplicate = std::any_of(forms.begin(), forms.end(), [&](const PluralForm& other) {
                return other.exact == form.exact &&
                       (form.exact ? other.value == form.value : other.category == form.category);
            });
            if (duplicate) {
                const std::string selector(_source.substr(selectorAt, _pos - selectorAt));
                _pos = selectorAt;
                fail("the plural form '" + selector + "' is given twice");
                return false;
            }
            skipSpace();
            if (!peek('{')) {
                fail("expected '{' to open the plural form");
                return false;
            }
            ++_pos;
            if (!parseBody(form.body, true)) {
                return false;
            }
            // `parseBody` also succeeds at the end of the source, so this test is what catches a
            // form that was never closed, such as "{n, plural, other{x".
            if (!peek('}')) {
                fail("unterminated plural form");
                return false;
            }
            ++_pos;
            forms.push_back(std::move(form));
        }
    }

    std::string_view _source;
    std::size_t _pos = 0;
    std::vector<std::string_view> _plurals;
    MessageSyntaxError _error;
};

// Goes through the nested forms too. The uses of an argument are combined as bits, so a name that
// is both inserted as text and counted carries both. Categories are appended as they are met and
// may repeat: two plurals with an other form add it twice.
void collectUsage(const std::vector<MessageNode>& nodes, MessageUsage& usage) {
    for (const MessageNode& node : nodes) {
        switch (node.kind) {
            case MessageNode::Kind::text:
                break;
            case MessageNode::Kind::argument:
                usage.arguments[node.value] |= static_cast<std::uint8_t>(ArgumentUse::text);
                break;
            case MessageNode::Kind::pluralNumber:
            // The number sign needs the same count as its plural; it is created without forms, so
            // the loop below does nothing for it.
            case MessageNode::Kind::plural:
                usage.arguments[node.value] |= static_cast<std::uint8_t>(ArgumentUse::count);
                for (const PluralForm& form : node.forms) {
                    if (!form.exact) {
                        usage.categories.push_back(form.category);
                    }
                    collectUsage(form.body, usage);
                }
                break;
        }
    }
}

}  // namespace

MessageParseResult parseMessage(std::string_view source) {
    return Parser(source).run();
}

MessageUsage usageOf(const ParsedMessage& message) {
    MessageUsage usage;
    collectUsage(message.nodes, usage);
    return usage;
}

// Arguments and plurals leave no trace, and text inside plural forms is skipped as well: "Hello
// {name}!" gives "Hello !".
std::string plainText(const ParsedMessage& message) {
    std::string text;
    for (const MessageNode& node : message.nodes) {
        if (node.kind == MessageNode::Kind::text) {
            text += node.value;
        }
    }
    return text;
}

}  // namespace corvane::l10n
