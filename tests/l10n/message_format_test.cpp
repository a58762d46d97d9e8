#include "l10n/messages/message_format.h"

#include <gtest/gtest.h>

#include "l10n/messages/table_builder.h"

namespace corvane::l10n {
namespace {

// Formats one message in `language` through the same compiled form the build emits.
std::string format(std::string_view language, std::string_view source,
                   const std::vector<std::string>& parameters,
                   std::initializer_list<MessageArgument> arguments) {
    TableBuilder builder{std::string(language)};
    const auto parsed = parseMessage(source);
    const std::uint32_t key = builder.addMessage(std::get<ParsedMessage>(parsed), parameters);
    return formatMessage(builder.table(), key, PluralRules::forLanguage(language), arguments);
}

std::string count(std::string_view language, std::string_view source, std::int64_t n) {
    return format(language, source, {"count"}, {n});
}

TEST(MessageFormat, ExactFormsComeBeforeCategories) {
    constexpr auto views =
        "{count, plural, =0{no views} =1{one view} one{{count} view (one)} other{{count} views}}";
    // French puts 0 and 1 in the category one; the exact forms still win for them.
    EXPECT_EQ(count("fr", views, 0), "no views");
    EXPECT_EQ(count("fr", views, 1), "one view");
    EXPECT_EQ(count("fr", views, 2), "2 views");
    // Without an exact form for 0, French 0 takes the one category's form.
    EXPECT_EQ(count("fr", "{count, plural, one{Poste manquant} other{Postes manquants}}", 0),
              "Poste manquant");
    // A fixed text for exactly 1 serves 1 alone: French 0 takes the other form.
    EXPECT_EQ(count("fr", "{count, plural, =1{1 vue} other{{count} vues}}", 0), "0 vues");
}

TEST(MessageFormat, CategoriesFollowTheLanguageAndFallBackToOther) {
    constexpr auto pl =
        "{count, plural, one{{count} widok} few{{count} widoki} many{{count} widoków} other{{count} widoku}}";
    const std::pair<std::int64_t, const char*> polish[] = {
        {0, "0 widoków"},   {1, "1 widok"},     {2, "2 widoki"},   {5, "5 widoków"},
        {12, "12 widoków"}, {21, "21 widoków"}, {22, "22 widoki"}, {1000, "1000 widoków"},
    };
    for (const auto& [n, text] : polish) {
        EXPECT_EQ(count("pl", pl, n), text) << n;
    }
    // A category without a form of its own takes the other form.
    EXPECT_EQ(count("pl", "{count, plural, one{{count} dzień} other{{count} dni}}", 5), "5 dni");
    // Chinese has only the category other.
    EXPECT_EQ(count("zh", "{count, plural, other{{count} 个视角}}", 1), "1 个视角");
    // Exact millions are "many" in French; with no many form they read as other.
    EXPECT_EQ(count("fr", "{count, plural, one{un} other{{count} vues}}", 1000000), "1000000 vues");
}

TEST(MessageFormat, WritesNumbersAsPlainDigitsAndTextsAsGiven) {
    EXPECT_EQ(count("de", "{count} Punkte", 1234567), "1234567 Punkte");
    EXPECT_EQ(count("en", "{count} left", -3), "-3 left");
    EXPECT_EQ(format("en", "{name} moved {entity}", {"name", "entity"}, {"  O'Neil · #7 ", ""}),
              "  O'Neil · #7  moved ");
    EXPECT_EQ(format("en", "{sport}: {sport}", {"sport"}, {"Futsal"}), "Futsal: Futsal");
    EXPECT_EQ(count("en", "{count, plural, other{# of #}}", 3), "3 of 3");
}

TEST(MessageFormat, PluralsNestAndKeepTheirOwnCounts) {
    constexpr auto source =
        "{a, plural, =1{one A} other{{a} As}} and {b, plural, =1{one B, {a, plural, =1{A1} other{A{a}}}} "
        "other{{b} Bs}}";
    EXPECT_EQ(format("en", source, {"a", "b"}, {2, 1}), "2 As and one B, A2");
    EXPECT_EQ(format("en", source, {"a", "b"}, {1, 7}), "one A and 7 Bs");
}

TEST(MessageFormat, TwoFallsBackToTheFewForm) {
    // Welsh has the category two; a message that lacks its two form reads the few form there.
    EXPECT_EQ(count("cy", "{count, plural, few{few} other{other}}", 2), "few");
    EXPECT_EQ(count("cy", "{count, plural, two{two} few{few} other{other}}", 2), "two");
}

TEST(MessageFormat, PlainTextsAreReturnedAsStored) {
    TableBuilder builder{"en"};
    const std::uint32_t key = builder.addText("Undo");
    EXPECT_EQ(builder.table().texts[key], "Undo");
    EXPECT_EQ(formatMessage(builder.table(), key, PluralRules::forLanguage("en"), {}), "Undo");
}

}  // namespace
}  // namespace corvane::l10n
