/*
 * Checks which text a copy key yields for a language tag, and that the built-in tables are
 * complete. copyFor supplies a catalog that knows a single key, so its text is easy to tell from
 * the tables' own. The lookup cases walk through the fallbacks from one source to the next, and
 * the table test guards the pairing of keys and texts by position.
 */
#include "features/playsage/domain/playsage_copy.h"

#include <gtest/gtest.h>

#include "core/text/utf16.h"
#include "features/playsage/domain/playsage_copy_tables.h"

namespace corvane::playsage {
namespace {

PlaysageCopy copyFor(const std::string& tag) {
    return PlaysageCopy(tag, [](std::string_view key) -> std::optional<std::string> {
        return key == "lineKindRun" ? std::optional<std::string>("Catalog run") : std::nullopt;
    });
}

// The key run is asked of the catalog as lineKindRun. German has no text for applied, so English
// answers, and an unknown key comes back as itself. scope is matched on the whole tag, so pt-BR
// and pt differ and pt_BR falls to English, while send needs only the language and still gives
// Enviar.
TEST(PlaysageCopy, LooksUpPromptsCatalogTablesThenEnglish) {
    const struct {
        const char* tag;
        const char* key;
        std::string text;
    } cases[] = {
        {"de", "applied", "Applied · use Undo on the board to revert"},
        {"de", "send", "Senden"},
        {"en", "run", "Catalog run"},
        {"fr", "error", "Playsage could not complete this request. Try again. Your tactic is unchanged."},
        {"it", "noSuchKey", "noSuchKey"},
        {"de-AT", "formationLabel", "Formation finden"},
        {"de-AT", "close", "Schließen"},
        {"pt-BR", "scope", "Pergunte sobre seu elenco, seus jogadores e a tática atual."},
        {"pt", "scope", "Pergunte sobre o seu plantel, os jogadores e a tática atual."},
        {"pt_BR", "scope",
         "Ask about your team, players and tactics. Playsage uses the current board and available roster "
         "details."},
        {"pt_BR", "send", "Enviar"},
        {"nl", "send", "Send"},
        {"en", "formation", "Suggest a formation for these players."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.key);
        EXPECT_EQ(copyFor(c.tag).get(c.key), c.text);
    }
}

// Either separator splits the tag. A language without texts of its own, such as nl, becomes en
// with an empty region.
TEST(PlaysageCopy, CatalogLocalesFollowTheTag) {
    EXPECT_EQ(PlaysageCopy::catalogLocale("pt_BR"), (std::pair<std::string, std::string>{"pt", "BR"}));
    EXPECT_EQ(PlaysageCopy::catalogLocale("de-AT"), (std::pair<std::string, std::string>{"de", "AT"}));
    EXPECT_EQ(PlaysageCopy::catalogLocale("nl"), (std::pair<std::string, std::string>{"en", ""}));
}

TEST(PlaysageCopy, EveryTableHoldsEveryKeyWithText) {
    for (const std::string_view key : copy_tables::kLanguageKeys) {
        EXPECT_TRUE(copy_tables::english().contains(key)) << key;
    }
    for (const std::string_view key : copy_tables::kPromptKeys) {
        EXPECT_TRUE(copy_tables::english().contains(key)) << key;
    }
    for (const auto& [language, table] : copy_tables::languages()) {
        // Entry i of a table belongs to kLanguageKeys[i], so a key inserted in the middle needs
        // its text at the same place in each table.
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_FALSE(text::trim(table[i]).empty()) << language << " " << copy_tables::kLanguageKeys[i];
        }
        // The hint is found by its position, so moving it in the key list means changing the 12
        // here.
        EXPECT_NE(std::string(table[12]).find("Playsage"), std::string::npos)
            << language << ": the hint names the coach";
    }
    // The counts are exact: a new language or prompt list has to be added here too.
    EXPECT_EQ(copy_tables::languages().size(), 8u);
    EXPECT_EQ(copy_tables::prompts().size(), 9u);
    for (const auto& [tag, list] : copy_tables::prompts()) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_FALSE(text::trim(list[i]).empty()) << tag << " " << copy_tables::kPromptKeys[i];
        }
    }
}

}  // namespace
}  // namespace corvane::playsage
