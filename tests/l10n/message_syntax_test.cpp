/*
 * Checks the message parser, whose result holds either a parsed message or a syntax error. Valid
 * sources go through a helper that unwraps the message, and the tests then walk its nodes; a
 * plural node holds forms, and a form holds a body of further nodes. Faulty sources call the
 * parser directly and look at the reason it gives.
 */
#include "l10n/messages/message_syntax.h"

#include <gtest/gtest.h>

namespace corvane::l10n {
namespace {

// EXPECT_TRUE records a failure but does not stop the test, so a source that fails to parse yields
// an empty message here; std::get on the wrong alternative would throw instead.
ParsedMessage parsed(std::string_view source) {
    auto result = parseMessage(source);
    EXPECT_TRUE(std::holds_alternative<ParsedMessage>(result)) << source;
    return std::holds_alternative<ParsedMessage>(result) ? std::get<ParsedMessage>(result) : ParsedMessage{};
}

TEST(MessageSyntax, ReadsPlaceholdersAndPluralForms) {
    const ParsedMessage message =
        parsed("Show {count, plural, =0{none} one{{count} view} other{# views}} of {name}");
    // The nodes are the text "Show ", the plural, the text " of " and the argument. ASSERT ends
    // the test on any other count, because the indexing below would otherwise run past the end.
    ASSERT_EQ(message.nodes.size(), 4u);
    EXPECT_EQ(message.nodes[0].value, "Show ");
    const MessageNode& plural = message.nodes[1];
    ASSERT_EQ(plural.kind, MessageNode::Kind::plural);
    ASSERT_EQ(plural.forms.size(), 3u);
    EXPECT_TRUE(plural.forms[0].exact);
    EXPECT_EQ(plural.forms[0].value, 0);
    EXPECT_EQ(plural.forms[1].category, PluralCategory::one);
    EXPECT_EQ(plural.forms[2].body[0].kind, MessageNode::Kind::pluralNumber);
    EXPECT_EQ(message.nodes[3].kind, MessageNode::Kind::argument);

    // The count both selects the form and is written out by {count} inside the form for one, so
    // its two use flags are combined into one value. The name is only written out.
    const MessageUsage usage = usageOf(message);
    EXPECT_EQ(usage.arguments.at("count"),
              static_cast<std::uint8_t>(ArgumentUse::text) | static_cast<std::uint8_t>(ArgumentUse::count));
    EXPECT_EQ(usage.arguments.at("name"), static_cast<std::uint8_t>(ArgumentUse::text));
    // The exact form =0 belongs to no category and so adds none to this list.
    EXPECT_EQ(usage.categories, (std::vector{PluralCategory::one, PluralCategory::other}));
}

TEST(MessageSyntax, ApostrophesQuoteOnlyBeforeSyntax) {
    const std::pair<const char*, const char*> cases[] = {
        {"{name}'s cursor", "'s cursor"},  // a lone apostrophe is itself
        {"Sport can't be changed", "Sport can't be changed"},
        {"It''s", "It's"},                               // a doubled one is one
        {"Use '{braces}' here", "Use {braces} here"},    // quoted syntax is text
        {"Type ‘smart’ quotes", "Type ‘smart’ quotes"},  // typographic ones are plain text
    };
    for (const auto& [source, text] : cases) {
        const ParsedMessage message = parsed(source);
        // Literal text can lie on both sides of an argument, so the text nodes are joined before
        // the comparison. For "{name}'s cursor" the argument node is skipped and "'s cursor"
        // remains.
        std::string joined;
        for (const MessageNode& node : message.nodes) {
            if (node.kind == MessageNode::Kind::text) {
                joined += node.value;
            }
        }
        EXPECT_EQ(joined, text) << source;
    }
}

TEST(MessageSyntax, ReportsEveryKindOfFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"Hello {name", "expected '}' or ','"},
        {"Hello }", "unmatched '}'"},
        {"{}", "placeholder name"},
        {"{count, number}", "unsupported argument type 'number'"},
        {"{kind, select, a{x} other{y}}", "unsupported argument type 'select'"},
        {"{count, plural}", "expected ','"},
        {"{count, plural, few{x} few{y}}", "given twice"},
        {"{count, plural, =1{x} =1{y} other{z}}", "given twice"},
        {"{count, plural, several{x}}", "unknown plural category 'several'"},
        {"{count, plural, =one{x}}", "whole number after '='"},
        {"{count, plural, one x}", "expected '{'"},
        {"{count, plural, one{x}", "unterminated plural"},
        {"{count, plural, one{x", "unterminated plural form"},
        {"{count, plural, }", "at least one form"},
        {"Quote '{ never closed", "unterminated quoted text"},
    };
    for (const auto& [source, reason] : cases) {
        const auto result = parseMessage(source);
        ASSERT_TRUE(std::holds_alternative<MessageSyntaxError>(result)) << source;
        // Only a fragment of the reason is compared, so the wording around it can change without
        // failing the test.
        EXPECT_NE(std::get<MessageSyntaxError>(result).reason.find(reason), std::string::npos)
            << source << " gave: " << std::get<MessageSyntaxError>(result).reason;
    }
}

TEST(MessageSyntax, HashIsTextOutsideAPlural) {
    const ParsedMessage message = parsed("#1 of {count, plural, other{'#'# left}}");
    EXPECT_EQ(message.nodes[0].value, "#1 of ");
    const auto& body = message.nodes[1].forms[0].body;
    // The quoted hash is text, the bare one after it is the number, and " left" is the third node.
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[0].value, "#");
    EXPECT_EQ(body[1].kind, MessageNode::Kind::pluralNumber);
}

}  // namespace
}  // namespace corvane::l10n
