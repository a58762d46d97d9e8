// Counted messages whose wording is the same for every count, and texts that must read alike or
// apart across keys, checked in all ten languages.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "l10n/app_localizations.h"
#include "l10n/messages/message_syntax.h"

namespace corvane {
namespace {

// Checks the message catalogs from two sides: the raw source texts in each language's JSON file,
// and the finished texts that the AppLocalizations objects return. A table of counted messages
// drives the first two tests, one looking for plural cases in the source and the other comparing
// the output for several counts. The remaining tests pin exact wordings, quotation marks and pairs
// of keys that must match or differ. Each tag in this list serves both as the name of a JSON file
// and as the locale tag for the lookup.
const std::vector<std::string> kLanguages = {"de", "en", "es", "fr", "it", "pl", "pt", "pt_BR", "ru", "zh"};

nlohmann::json readCatalog(const std::string& language) {
    // The directory comes from a macro that the build has to define. If the file cannot be opened,
    // the buffer stays empty and the parse below throws, which fails the running test.
    std::ifstream in(std::string(CORVANE_L10N_DATA_DIR) + "/" + language + ".json", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return nlohmann::json::parse(buffer.str());
}

// The source text of a key as the language's class answers it: Brazilian Portuguese falls back to
// Portuguese for the keys it does not name, and a key a language does not name reads as in English.
std::string sourceOf(const std::string& language, const std::string& key) {
    // Each file is parsed once and kept for the whole test program. A std::map leaves its elements
    // in place when others are added, so the references that load returns stay valid as more
    // languages come in.
    static std::map<std::string, nlohmann::json> files;
    auto load = [](const std::string& name) -> const nlohmann::json& {
        auto found = files.find(name);
        if (found == files.end()) {
            found = files.emplace(name, readCatalog(name)).first;
        }
        return found->second;
    };
    const nlohmann::json& own = load(language);
    if (own.contains(key)) {
        return own[key].get<std::string>();
    }
    // The recursion lets the fallback run in steps: a key missing from pt_BR is sought in pt, and
    // from there in en.
    if (language == "pt_BR") {
        return sourceOf("pt", key);
    }
    // English ends the chain. An empty result means that no file along the way names the key, and
    // the first test below asserts against it.
    return language == "en" ? std::string() : sourceOf("en", key);
}

bool hasCases(const std::vector<l10n::MessageNode>& nodes) {
    for (const l10n::MessageNode& node : nodes) {
        if (node.kind == l10n::MessageNode::Kind::plural) {
            return true;
        }
    }
    return false;
}

// The caller shares ownership, so a test that makes several calls holds the pointer in a local. In
// a single expression the temporary lives long enough.
std::shared_ptr<const AppLocalizations> catalogOf(const std::string& language) {
    return lookupAppLocalizations(Locale::fromTag(language));
}

// The text with every standalone occurrence of the number replaced by "#".
std::string around(const std::string& text, std::int64_t number) {
    // The character before the number is captured because this regex grammar has lookahead but no
    // lookbehind; the replacement puts it back through $1. Digits on either side rule out a match,
    // so for 2 the text "2 of 12" becomes "# of 12".
    const std::regex digits("(^|[^0-9])" + std::to_string(number) + "(?![0-9])");
    return std::regex_replace(text, digits, "$1#");
}

using Counted = std::function<std::string(const AppLocalizations&, std::int64_t)>;

// One counted message in both of its views: key finds the source text in the JSON, text produces
// the finished wording. Both must name the same message, or the two tests would check different
// things.
struct OneForm {
    const char* key;
    Counted text;
    std::set<std::string> casedIn;  // languages whose text keeps plural cases
};

// Expands to the first two initialisers of a row, making the key string and the method call from
// one token so that they cannot drift apart. It fits methods whose only argument is the count;
// rows with further arguments are written out.
#define COUNTED(key) #key, [](const AppLocalizations& l, std::int64_t n) { return l.key(n); }

// For rows that use this set, both table tests skip Polish and still check the other nine
// languages.
const std::set<std::string> kPolishCases = {"pl"};

// A message belongs here when its words stay the same whatever the count. Adding one puts it under
// both table tests in every language not listed in its casedIn.
const std::vector<OneForm>& oneFormMessages() {
    static const std::vector<OneForm> messages = {
        {COUNTED(matchesTacticsAdded), {}},
        {COUNTED(matchesSubstitutionSavedMany), {}},
        {COUNTED(matchesPositionsSwappedMany), {}},
        {"matchesSubstitutionSkipped",
         [](const AppLocalizations& l, std::int64_t n) { return l.matchesSubstitutionSkipped("S.", n); },
         {}},
        {"matchesPositionsSkipped",
         [](const AppLocalizations& l, std::int64_t n) { return l.matchesPositionsSkipped("S.", n); },
         {}},
        {"matchesExportAllSubtitle",
         [](const AppLocalizations& l, std::int64_t n) { return l.matchesExportAllSubtitle(n, n); },
         {}},
        {"matchesExportProgress",
         [](const AppLocalizations& l, std::int64_t n) { return l.matchesExportProgress(n, n); },
         {}},
        {"matchesTabCount", [](const AppLocalizations& l, std::int64_t n) { return l.matchesTabCount("A", n); }, {}},
        {COUNTED(notificationsUnreadCount), {}},
        {COUNTED(notificationsTimeMinutesAgo), {}},
        {COUNTED(notificationsTimeHoursAgo), kPolishCases},
        {COUNTED(notificationsTimeDaysAgo), kPolishCases},
        {COUNTED(tacticsUsedInMatches), {}},
        {COUNTED(tacticsDeleteManyMessage), {}},
        {COUNTED(tacticsArchiveManyMessage), {}},
        {COUNTED(tacticsFrameLabel), {}},
        {COUNTED(tacticsPlayersSelected), {}},
        {COUNTED(tacticsPlayersCopied), {}},
        {COUNTED(livePeersInSession), kPolishCases},
        {COUNTED(liveEntityItems), kPolishCases},
        {COUNTED(liveMorePeers), {}},
        {COUNTED(teamsPercentComplete), {}},
        {COUNTED(teamsUpdatedMinutesAgo), {}},
        {COUNTED(teamsUpdatedHoursAgo), kPolishCases},
        {COUNTED(teamsUpdatedDaysAgo), kPolishCases},
        {COUNTED(teamsAddedPlayers), {}},
        {COUNTED(importSelectedCount), {}},
        {COUNTED(importAddSelected), {}},
        {COUNTED(importAddVisible), {}},
        {COUNTED(importAddAll), {}},
        {COUNTED(commonSelectedCount), {}},
        {COUNTED(settingsSyncChanges), {}},
        {COUNTED(settingsSyncFailedCount), {}},
        {COUNTED(settingsResetLocalDataPending), {}},
    };
    return messages;
}

#undef COUNTED

TEST(CatalogForms, CountedMessagesOfOneWordingHaveNoCases) {
    for (const OneForm& message : oneFormMessages()) {
        for (const std::string& language : kLanguages) {
            if (message.casedIn.contains(language)) {
                continue;
            }
            const std::string source = sourceOf(language, message.key);
            // Stops here on a missing key, because an empty source holds no plural node and would
            // otherwise pass the check below.
            ASSERT_FALSE(source.empty()) << language << " " << message.key;
            const auto parsed = l10n::parseMessage(source);
            // Parsing returns a variant, and std::get below would throw if it held anything but a
            // parsed message.
            ASSERT_TRUE(std::holds_alternative<l10n::ParsedMessage>(parsed)) << language << " " << message.key;
            EXPECT_FALSE(hasCases(std::get<l10n::ParsedMessage>(parsed).nodes))
                << language << " " << message.key << ": " << source;
        }
    }
}

// Formats each message with 0 as the reference, masks the number, and expects the same masked text
// for the other counts. "Zaznaczono: 1" and "Zaznaczono: 5" both turn into "Zaznaczono: #".
TEST(CatalogForms, CountedMessagesOfOneWordingKeepTheirWordsForEveryCount) {
    for (const std::string& language : kLanguages) {
        const auto l = catalogOf(language);
        for (const OneForm& message : oneFormMessages()) {
            if (message.casedIn.contains(language)) {
                continue;
            }
            const std::string wording = around(message.text(*l, 0), 0);
            // Without this check, a text that leaves out its number would be equal for every count
            // and pass unnoticed.
            EXPECT_NE(wording.find('#'), std::string::npos) << language << " " << message.key << ": " << wording;
            // These counts reach different plural categories. In Polish and Russian 1 is one, 2
            // and 22 are few, and 5 is many, so a leftover case shows up as a different wording.
            for (std::int64_t count : {1, 2, 5, 22}) {
                EXPECT_EQ(around(message.text(*l, count), count), wording)
                    << language << " " << message.key << " with " << count;
            }
        }
    }
}

// Pins the finished text for a count of 1, where a singular form would be expected first. The
// English and German rows show the other side of the rule: the number stays inside the sentence
// and the noun stays plural, as in "Used in 1 matches".
TEST(CatalogForms, PolishAndRussianPutTheCountAfterAColon) {
    struct Case {
        const char* language;
        Counted text;
        const char* expected;
    };
    const Case cases[] = {
        {"pl", [](const AppLocalizations& l, std::int64_t n) { return l.tacticsPlayersSelected(n); }, "Zaznaczono: 1"},
        {"ru", [](const AppLocalizations& l, std::int64_t n) { return l.tacticsPlayersSelected(n); }, "Выбрано: 1"},
        {"pl", [](const AppLocalizations& l, std::int64_t n) { return l.tacticsPlayersCopied(n); },
         "Skopiowane koszulki: 1. Wklejone koszulki są nieprzypisane."},
        {"ru", [](const AppLocalizations& l, std::int64_t n) { return l.tacticsPlayersCopied(n); },
         "Скопировано футболок: 1. Вставленные футболки не назначены игрокам."},
        {"pl", [](const AppLocalizations& l, std::int64_t n) { return l.tacticsUsedInMatches(n); }, "Użyto w meczach: 1"},
        {"pl", [](const AppLocalizations& l, std::int64_t n) { return l.notificationsUnreadCount(n); },
         "Nieprzeczytane powiadomienia: 1"},
        {"ru", [](const AppLocalizations& l, std::int64_t n) { return l.notificationsUnreadCount(n); },
         "Непрочитанных уведомлений: 1"},
        {"en", [](const AppLocalizations& l, std::int64_t n) { return l.tacticsUsedInMatches(n); }, "Used in 1 matches"},
        {"de", [](const AppLocalizations& l, std::int64_t n) { return l.notificationsUnreadCount(n); },
         "1 ungelesene Benachrichtigungen"},
        {"en", [](const AppLocalizations& l, std::int64_t n) { return l.matchesExportAllSubtitle(n, n); },
         "1 tactics · 1 categories"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text(*catalogOf(c.language), 1), c.expected) << c.language;
    }
    // Polish keeps its cases where its own grammar asks for them.
    const auto pl = catalogOf("pl");
    // 1, 2 and 5 select the Polish forms one, few and many. Both messages carry kPolishCases in
    // the table, so these lines check what the table tests skip.
    EXPECT_EQ(pl->livePeersInSession(1), "1 osoba w tej sesji");
    EXPECT_EQ(pl->livePeersInSession(2), "2 osoby w tej sesji");
    EXPECT_EQ(pl->livePeersInSession(5), "5 osób w tej sesji");
    EXPECT_EQ(pl->liveEntityItems(2), "2 elementy");
    EXPECT_EQ(pl->liveEntityItems(5), "5 elementów");
}

// Pins where an inserted name lands. The Russian notifications put it last, after a verb that
// carries both gender endings, while English and German begin with it.
TEST(CatalogForms, NamesStandWhereEachLanguagePutsThem) {
    using Named = std::function<std::string(const AppLocalizations&)>;
    struct Case {
        const char* language;
        Named text;
        const char* expected;
    };
    const Case cases[] = {
        {"ru", [](const AppLocalizations& l) { return l.notificationsShareTacticBody("Анна"); },
         "Тактикой поделился(-ась) Анна"},
        {"ru", [](const AppLocalizations& l) { return l.notificationsShareMatchBody("Анна"); },
         "Матчем поделился(-ась) Анна"},
        {"ru", [](const AppLocalizations& l) { return l.notificationsCommentBody("Анна"); },
         "Комментарий оставил(а) Анна"},
        {"en", [](const AppLocalizations& l) { return l.notificationsCommentBody("Ana"); }, "Ana commented"},
        {"de", [](const AppLocalizations& l) { return l.notificationsShareMatchBody("Ana"); },
         "Ana hat ein Spiel geteilt"},
        {"ru", [](const AppLocalizations& l) { return l.workspaceContinueWith("Футбол"); }, "Продолжить: «Футбол»"},
        {"en", [](const AppLocalizations& l) { return l.workspaceContinueWith("Football"); }, "Continue with Football"},
        {"ru", [](const AppLocalizations& l) { return l.peopleDeleteWorkspaceMessage("Клуб"); },
         "Безвозвратно удалить рабочее пространство Клуб со всеми его командами, тактиками, матчами и фото? "
         "Это действие нельзя отменить."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text(*catalogOf(c.language)), c.expected) << c.language;
    }
}

TEST(CatalogForms, EachLanguageQuotesTheWorkspaceItLeaves) {
    struct Case {
        const char* language;
        const char* open;
        const char* close;
    };
    const Case cases[] = {
        {"en", "\"", "\""},   {"es", "\"", "\""},     {"it", "\"", "\""},  {"pt", "\"", "\""},
        {"pt_BR", "\"", "\""}, {"de", "„", "“"},     {"pl", "„", "”"},    {"fr", "«\u00A0", "\u00A0»"},
        {"ru", "«", "»"},     {"zh", "“", "”"},
    };
    // The name holds straight quotes of its own, so the search succeeds only if it arrives
    // unchanged between the language's marks. German, for example, must contain „Club "Azul"“.
    const std::string name = "Club \"Azul\"";
    for (const Case& c : cases) {
        const auto l = catalogOf(c.language);
        const std::string text = l->peopleLeaveCollaborationMessage(name);
        EXPECT_NE(text.find(std::string(c.open) + name + c.close), std::string::npos) << c.language << ": " << text;
        // The delete confirmation names the workspace without quotation marks.
        const std::string deleting = l->peopleDeleteWorkspaceMessage("Azul");
        const std::size_t at = deleting.find("Azul");
        ASSERT_NE(at, std::string::npos) << c.language;
        // 4 is the length of "Azul". Three bytes are enough for any listed mark that touches the
        // name: in UTF-8 the curly and low marks take three, the guillemets two and the straight
        // quote one.
        const std::string after = deleting.substr(at + 4, 3);
        // A name closer than three bytes to the start gets a shorter window. With at equal to 1
        // this takes one byte from position 0, where a plain at - 3 would wrap around.
        const std::string before = deleting.substr(at >= 3 ? at - 3 : 0, at >= 3 ? 3 : at);
        for (const char* mark : {"\"", "«", "»", "„", "“", "”"}) {
            EXPECT_EQ(after.find(mark), std::string::npos) << c.language << ": " << deleting;
            EXPECT_EQ(before.find(mark), std::string::npos) << c.language << ": " << deleting;
        }
    }
}

// Builds key names from a sport prefix and a shared suffix, such as landmarkFutsalCorner with Sw,
// and compares source texts. Since sourceOf applies the fallback, a key that a language leaves out
// is compared by the text its fallback supplies.
TEST(CatalogForms, LandmarksReadLikeTheirFootballCounterparts) {
    const char* corners[] = {"Sw", "Se", "Nw", "Ne"};
    const char* posts[] = {"ALeft", "ARight", "BLeft", "BRight"};
    for (const std::string& language : kLanguages) {
        auto text = [&](const std::string& key) { return sourceOf(language, key); };
        for (const char* corner : corners) {
            EXPECT_EQ(text(std::string("landmarkFutsalCorner") + corner),
                      text(std::string("landmarkFootballCorner") + corner))
                << language << " " << corner;
        }
        for (const char* point :
             {"CentreSpot", "TouchlineMidLeft", "TouchlineMidRight", "GoalLineMidA", "GoalLineMidB"}) {
            EXPECT_EQ(text(std::string("landmarkFutsal") + point), text(std::string("landmarkFootball") + point))
                << language << " " << point;
        }
        for (const char* post : posts) {
            const std::string futsal = text(std::string("landmarkFutsalPost") + post);
            EXPECT_EQ(text(std::string("landmarkHandballPost") + post), futsal) << language << " " << post;
            const std::string football = text(std::string("landmarkFootballGoalpost") + post);
            // English is the one language that must word futsal and football posts differently.
            // Handball posts match the futsal ones in every language, English included.
            if (language == "en") {
                EXPECT_NE(futsal, football) << post;
            } else {
                EXPECT_EQ(futsal, football) << language << " " << post;
            }
        }
        for (const char* side : {"SidelineMidLeft", "SidelineMidRight"}) {
            EXPECT_EQ(text(std::string("landmarkBasketball") + side), text(std::string("landmarkHandball") + side))
                << language << " " << side;
        }
    }
    // The loop above reads the JSON files; these two lines confirm the result through the
    // localisation objects as well.
    EXPECT_EQ(catalogOf("zh")->landmarkFutsalCornerSw(), catalogOf("zh")->landmarkFootballCornerSw());
    EXPECT_EQ(catalogOf("de")->landmarkHandballPostALeft(), "Torpfosten, Tor A links");
}

// Guards word choices that a translator could easily level out: terms that coincide in English but
// not elsewhere, and position codes that Chinese leaves in Latin letters.
TEST(CatalogForms, VocabularyThatReadsAlikeOrApart) {
    for (const std::string& language : kLanguages) {
        const auto l = catalogOf(language);
        // Football's throw-ins and handball's are one English word and two words elsewhere.
        if (language == "en") {
            EXPECT_EQ(l->tacticCategoryThrows(), l->tacticCategoryThrowIns());
        } else {
            EXPECT_NE(l->tacticCategoryThrows(), l->tacticCategoryThrowIns()) << language;
        }
    }
    const auto zh = catalogOf("zh");
    const std::vector<std::pair<std::string_view, std::string_view>> chineseCodes = {
        {zh->positionAbbrGK(), "GK"},   {zh->positionAbbrCB(), "CB"}, {zh->positionAbbrLB(), "LB"},
        {zh->positionAbbrRB(), "RB"},   {zh->positionAbbrCDM(), "CDM"}, {zh->positionAbbrCM(), "CM"},
        {zh->positionAbbrCAM(), "CAM"}, {zh->positionAbbrLM(), "LM"}, {zh->positionAbbrRM(), "RM"},
        {zh->positionAbbrLW(), "LW"},   {zh->positionAbbrRW(), "RW"}, {zh->positionAbbrST(), "ST"},
        {zh->positionAbbrCF(), "CF"},
    };
    for (const auto& [text, code] : chineseCodes) {
        EXPECT_EQ(text, code);
    }
    // The counterpart to the Chinese list: German must have an abbreviation of its own for this
    // position, not the English code.
    EXPECT_NE(catalogOf("de")->positionAbbrGK(), "GK");
    // The key speaks of what is visible, but the Polish and German labels both say that everything
    // is selected.
    EXPECT_EQ(catalogOf("pl")->importSelectVisible(), "Zaznacz wszystko");
    EXPECT_EQ(catalogOf("de")->importSelectVisible(), "Alle auswählen");
}

}  // namespace
}  // namespace corvane
