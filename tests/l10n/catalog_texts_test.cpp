/*
 * Pins the exact words that the catalogs show: it looks up a catalog for a locale, calls a message
 * method and compares the result with a literal or with another message. Tables of Case rows go
 * through expectAll, which makes the lookup for each row; the text helper gives message calls a
 * common type so that one table can mix them. Other tests loop over all supported locales for
 * rules that hold in every class. The final tests look at the data itself, that every key has a
 * text and that the review list agrees with en.json.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "l10n/app_localizations.h"

namespace corvane {
namespace {

// One expectation: the locale tag, the message call to make on its catalog, and the whole text it
// must give. The call is stored and runs later, because the catalog does not exist yet when the
// table is built.
struct Case {
    const char* locale;
    std::function<std::string(const AppLocalizations&)> text;
    const char* expected;
};

void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Goes through the same lookup as the app's locales, so a tag with a region gets the
        // regional class. An unsupported tag throws and ends the test.
        const auto catalog = lookupAppLocalizations(Locale::fromTag(c.locale));
        // A mismatch is reported with its locale and the loop goes on, so one run shows all wrong
        // rows.
        EXPECT_EQ(c.text(*catalog), c.expected) << c.locale;
    }
}

// Wraps a call on a catalog, whatever its own type, into the function type that Case stores.
template <typename F>
std::function<std::string(const AppLocalizations&)> text(F call) {
    // The callable is captured by copy, since the parameter is gone by the time expectAll runs the
    // wrapper.
    return [call](const AppLocalizations& l) {
        // Makes a string of its own from whatever string type the message returns, so the result
        // does not depend on the catalog's lifetime.
        return std::string(call(l));
    };
}

// Captures n by value for the same reason: the call happens after this function has returned.
auto viewCount(std::int64_t n) {
    return text([n](const AppLocalizations& l) { return l.fieldViewsViewCount(n); });
}

// The counts are chosen at the edges of the plural rules. Polish uses its singular for 1 alone and
// the form few for numbers ending in 2 to 4 except 12 to 14, so 22 is "widoki" but 12 and 21 are
// "widoków". Russian uses its singular for numbers ending in 1 except 11, so 21 is "вид" but 11 is
// "видов". Chinese has one form for all counts.
TEST(CatalogTexts, FieldViewCountsFollowEachLanguagesPluralRules) {
    // The German 1000 also shows that counts are written without a grouping mark.
    expectAll({
        {"en", viewCount(1), "1 view"},
        {"en", viewCount(0), "0 views"},
        {"en", viewCount(2), "2 views"},
        {"fr", viewCount(0), "0 vues"},
        {"fr", viewCount(1), "1 vue"},
        {"pt", viewCount(0), "0 vistas"},
        {"pl", viewCount(1), "1 widok"},
        {"pl", viewCount(2), "2 widoki"},
        {"pl", viewCount(22), "22 widoki"},
        {"pl", viewCount(0), "0 widoków"},
        {"pl", viewCount(5), "5 widoków"},
        {"pl", viewCount(12), "12 widoków"},
        {"pl", viewCount(21), "21 widoków"},
        {"ru", viewCount(1), "1 вид"},
        {"ru", viewCount(21), "21 вид"},
        {"ru", viewCount(2), "2 вида"},
        {"ru", viewCount(22), "22 вида"},
        {"ru", viewCount(0), "0 видов"},
        {"ru", viewCount(5), "5 видов"},
        {"ru", viewCount(11), "11 видов"},
        {"zh", viewCount(1), "1 个视角"},
        {"pt_BR", viewCount(1), "1 vista"},
        {"de", viewCount(1000), "1000 Ansichten"},
        {"fr", text([](const AppLocalizations& l) { return l.fieldViewsPresetCount(0); }), "0 angles"},
        {"pt", text([](const AppLocalizations& l) { return l.fieldViewsPresetCount(0); }), "0 predefinições"},
    });
}

// For zero each language here shows the digit 0 with its wording for that count, not a phrase of
// its own such as "no views". Polish and Russian use the same form as for 5.
TEST(CatalogTexts, ShowResultsHasAZeroTextWhereTheLanguageHasOne) {
    auto show = [](std::int64_t n) {
        return text([n](const AppLocalizations& l) { return l.fieldViewsShowResults(n); });
    };
    // 21 separates the languages: Russian returns to the singular, where English would do so for 1
    // alone.
    expectAll({
        {"de", show(0), "0 Ansichten anzeigen"},
        {"en", show(0), "Show 0 views"},
        {"es", show(0), "Mostrar 0 vistas"},
        {"fr", show(0), "Afficher 0 vues"},
        {"it", show(0), "Mostra 0 viste"},
        {"pt", show(0), "Mostrar 0 vistas"},
        {"ru", show(0), "Показать 0 видов"},
        {"pl", show(0), "Pokaż 0 widoków"},
        {"zh", show(0), "显示 0 个视角"},
        {"zh", show(1), "显示 1 个视角"},
        {"pt_BR", show(0), "Mostrar 0 vistas"},
        {"ru", show(21), "Показать 21 вид"},
        {"en", show(1), "Show 1 view"},
    });
}

// These messages put their values into a fixed sentence, and each language decides where the value
// goes and what stands around it.
TEST(CatalogTexts, JoinsKeepEachLanguagesWordOrder) {
    // The sentence does not change with the number: 1 gives "1 required points remaining" in
    // English. Polish and some Russian texts put the number behind a colon or in brackets, where
    // no noun has to agree with it. The German text for a sport uses its one argument twice, the
    // second time as the first part of a compound word, and Chinese joins the sport without
    // spaces.
    expectAll({
        {"en", text([](const AppLocalizations& l) { return l.fieldViewsPointsRemaining(1); }),
         "1 required points remaining"},
        {"ru", text([](const AppLocalizations& l) { return l.fieldViewsMapPointsToContinue(1); }),
         "Отметьте 1 обязательных точек, чтобы продолжить."},
        {"pl", text([](const AppLocalizations& l) { return l.fieldViewsAddPointsToContinue(3); }),
         "Dodaj punkty odniesienia (3), aby kontynuować."},
        {"pl", text([](const AppLocalizations& l) { return l.fieldViewsPointsRemaining(3); }),
         "Pozostałe wymagane punkty: 3"},
        {"ru", text([](const AppLocalizations& l) { return l.fieldViewsPointsRemaining(2); }),
         "Осталось обязательных точек: 2"},
        {"zh", text([](const AppLocalizations& l) { return l.fieldViewsRequiredMapped(2, 4); }),
         "必选 2 / 4"},
        {"en", text([](const AppLocalizations& l) { return l.fieldViewsRequiredMapped(2, 4); }),
         "2 of 4 required"},
        {"en", text([](const AppLocalizations& l) { return l.settingsResetLocalDataPending(1); }),
         "1 unsent changes will be saved to a file on this device first."},
        {"pl", text([](const AppLocalizations& l) { return l.settingsResetLocalDataPending(21); }),
         "Liczba niewysłanych zmian, które najpierw zostaną zapisane w pliku na tym urządzeniu: 21."},
        {"ru", text([](const AppLocalizations& l) { return l.settingsResetLocalDataPending(2); }),
         "Сначала 2 неотправленных изменений будут сохранены в файл на этом устройстве."},
        {"de",
         text([](const AppLocalizations& l) { return l.settingsResetLocalDataExported("/tmp/x.json"); }),
         "Nicht gesendete Änderungen wurden in /tmp/x.json gespeichert"},
        {"zh",
         text([](const AppLocalizations& l) { return l.settingsResetLocalDataExported("/tmp/x.json"); }),
         "未发送的更改已保存到 /tmp/x.json"},
        {"de", text([](const AppLocalizations& l) { return l.sharingNeedSportWorkspaceMatch("Futsal"); }),
         "Dieses Spiel ist für Futsal. Erstelle einen Futsal-Arbeitsbereich, um es zu öffnen."},
        {"zh", text([](const AppLocalizations& l) { return l.sharingNeedSportWorkspaceTitle("足球"); }),
         "创建足球工作区"},
        {"es", text([](const AppLocalizations& l) { return l.sharingNeedSportWorkspaceTitle("fútbol"); }),
         "Crea un espacio de fútbol"},
        {"ru", text([](const AppLocalizations& l) { return l.matchesCatalogEmptyTypeFilter("атака"); }),
         "Нет тактик типа «атака» по этим фильтрам."},
        {"en", text([](const AppLocalizations& l) { return l.matchesCatalogEmptyTypeFilter("attack"); }),
         "No attack tactics match those filters."},
        {"en", text([](const AppLocalizations& l) { return l.matchesPageOf(2, 5); }), "2 of 5"},
        {"zh", text([](const AppLocalizations& l) { return l.matchesPageOf(2, 5); }), "2 / 5"},
        {"fr", text([](const AppLocalizations& l) { return l.rosterEmptyFilterLine("gardiens"); }),
         "Aucun joueur classé comme gardiens."},
        {"fr", text([](const AppLocalizations& l) { return l.rosterEmptyFilterPosition("gardien"); }),
         "Aucun joueur de cet effectif n’est au poste gardien."},
        {"en", text([](const AppLocalizations& l) { return l.rosterEmptyFilterPosition("goalkeeper"); }),
         "Nobody in this squad is listed as goalkeeper."},
        {"en", text([](const AppLocalizations& l) { return l.commentsUnreadCount(1); }), "1 unread comments"},
        {"pl", text([](const AppLocalizations& l) { return l.commentsUnreadCount(3); }),
         "Nieprzeczytane komentarze: 3"},
        {"ru", text([](const AppLocalizations& l) { return l.commentsUnreadCount(3); }),
         "Непрочитанных комментариев: 3"},
        {"en", text([](const AppLocalizations& l) { return l.launchLoadingPercent(100); }), "100 percent"},
        {"zh", text([](const AppLocalizations& l) { return l.launchLoadingPercent(100); }), "100%"},
        {"ru", text([](const AppLocalizations& l) { return l.launchLoadingPercent(100); }), "100 процентов"},
    });
}

// Two kinds of label are checked: notes and lineups print the count, while the team and gap labels
// choose a word by the count without showing it.
TEST(CatalogTexts, CountedLabelsOfTheMatchesAndTeamsScreens) {
    auto notes = [](std::int64_t n) {
        return text([n](const AppLocalizations& l) { return l.matchesNotesCount(n); });
    };
    auto lineups = [](std::int64_t n) {
        return text([n](const AppLocalizations& l) { return l.matchesLineupsCount(n); });
    };
    auto teams = [](std::int64_t n) {
        return text([n](const AppLocalizations& l) { return l.teamsStatTeam(n); });
    };
    // The label holds no digit, so French may use its category one for 0 as well as for 1: both
    // give "Poste manquant".
    auto gaps = [](std::int64_t n) {
        return text([n](const AppLocalizations& l) { return l.teamsStatGap(n); });
    };
    // Portuguese has the same gap label for 1 and 5, while the Brazilian class tells them apart;
    // this shows that the overlay can bring plural forms that its base does not have.
    expectAll({
        {"en", notes(1), "1 note"},
        {"en", notes(0), "0 notes"},
        {"fr", notes(0), "0 notes"},
        {"zh", notes(1), "1 条备注"},
        {"pt", lineups(1), "1 alinhamento"},
        {"pt", lineups(0), "0 alinhamentos"},
        {"pt_BR", lineups(1), "1 escalação"},
        {"pt_BR", notes(1), "1 nota"},
        {"en", teams(1), "Team"},
        {"fr", gaps(0), "Poste manquant"},
        {"fr", gaps(1), "Poste manquant"},
        {"fr", gaps(2), "Postes manquants"},
        {"es", gaps(0), "Huecos en plantilla"},
        {"it", gaps(0), "Lacune in rosa"},
        {"pt", gaps(1), "Falhas no plantel"},
        {"pt", gaps(5), "Falhas no plantel"},
        {"pt_BR", gaps(1), "Lacuna no elenco"},
        {"pt_BR", gaps(5), "Lacunas no elenco"},
        {"zh", teams(1), "球队"},
    });

    // Kept for the whole rest of the test, since the loops below call many counts on the same
    // three catalogs.
    const auto pl = lookupAppLocalizations(Locale("pl"));
    const auto ru = lookupAppLocalizations(Locale("ru"));
    const auto en = lookupAppLocalizations(Locale("en"));
    EXPECT_EQ(pl->matchesNotesCount(1), "1 notatka");
    // 22 belongs here because Polish looks at the last digit, with 12 to 14 as the exception.
    for (int n : {2, 3, 4, 22}) EXPECT_EQ(pl->matchesNotesCount(n), std::to_string(n) + " notatki");
    // 21 sits with 0 and 5 in Polish: a final 1 gives no singular there, unlike in Russian below.
    for (int n : {0, 5, 11, 12, 21}) EXPECT_EQ(pl->matchesNotesCount(n), std::to_string(n) + " notatek");
    // In Russian 21 ends in 1 and takes the singular form.
    for (int n : {1, 21}) EXPECT_EQ(ru->matchesLineupsCount(n), std::to_string(n) + " стартовый состав");
    for (int n : {2, 22}) EXPECT_EQ(ru->matchesLineupsCount(n), std::to_string(n) + " стартовых состава");
    // 11 and 12 end in 1 and 2 but are exceptions, so they share the form of 0 and 5.
    for (int n : {0, 5, 11, 12})
        EXPECT_EQ(ru->matchesLineupsCount(n), std::to_string(n) + " стартовых составов");
    for (int n : {2, 22})
        EXPECT_EQ(pl->matchesEditedHoursAgo(n), "Edytowano " + std::to_string(n) + " godziny temu");
    // The same split inside a longer sentence: 22 hours are "godziny", 21 hours are "godzin".
    for (int n : {5, 21})
        EXPECT_EQ(pl->matchesEditedHoursAgo(n), "Edytowano " + std::to_string(n) + " godzin temu");
    EXPECT_EQ(en->matchesEditedHoursAgo(5), "Edited 5 hours ago");
    // English looks at the whole number, not the last digit, so 21 is plural.
    for (int n : {0, 2, 21}) EXPECT_EQ(en->teamsStatTeam(n), "Teams");
    EXPECT_EQ(pl->teamsStatPlayer(1), "Zawodnik");
    for (int n : {2, 3, 4, 22}) EXPECT_EQ(pl->teamsStatPlayer(n), "Zawodnicy");
    // 12, 13 and 14 must not follow the rule for 2, 3 and 4 above.
    for (int n : {0, 5, 11, 12, 13, 14, 21}) EXPECT_EQ(pl->teamsStatPlayer(n), "Zawodników");
    for (int n : {1, 21}) EXPECT_EQ(ru->teamsStatTeam(n), "Команда");
    for (int n : {2, 22}) EXPECT_EQ(ru->teamsStatTeam(n), "Команды");
    // 111 shows that the exception goes by the last two digits: it ends in 11 and is treated like
    // 11, although its last digit is 1.
    for (int n : {0, 5, 11, 12, 111}) EXPECT_EQ(ru->teamsStatTeam(n), "Команд");
}

TEST(CatalogTexts, FrenchCountsReadPluralAtZero) {
    // French puts 0 in the category one; a form that spells out "1" serves the count 1 alone.
    using Count = std::string (AppLocalizations::*)(std::int64_t) const;
    // A message given as a member pointer with its texts for 0, 1 and 2. All messages in the table
    // share one signature, so a single loop can call them.
    struct Row {
        Count message;
        const char* zero;
        const char* one;
        const char* two;
    };
    const auto fr = lookupAppLocalizations(Locale("fr"));
    const auto frFr = lookupAppLocalizations(Locale("fr", "FR"));
    // In contrast to the gap label without a digit, these texts show the number. Taking the form
    // "1 joueur" for 0 would print the wrong count, so 0 must come out as "0 joueurs".
    for (const Row& row : std::vector<Row>{
             {&AppLocalizations::matchesAffectedCount, "0 tactiques concernées", "1 tactique concernée",
              "2 tactiques concernées"},
             {&AppLocalizations::notificationsPlayersCount, "0 joueurs", "1 joueur", "2 joueurs"},
             {&AppLocalizations::rosterPlayerCount, "0 joueurs", "1 joueur", "2 joueurs"},
             {&AppLocalizations::tacticsCount, "0 tactiques", "1 tactique", "2 tactiques"},
             {&AppLocalizations::teamsPositionGaps, "0 postes manquants", "1 poste manquant", "2 postes manquants"},
         }) {
        // The class for France is run through the same rows, so a difference between it and plain
        // French would show.
        for (const auto* catalog : {fr.get(), frFr.get()}) {
            // The parentheses are needed: a function call binds more tightly than ->*.
            EXPECT_EQ((catalog->*row.message)(0), row.zero);
            EXPECT_EQ((catalog->*row.message)(1), row.one);
            EXPECT_EQ((catalog->*row.message)(2), row.two);
        }
    }
}

// The filter label has a key of its own but must read like an older neighbour key, and which
// neighbour depends on the language. Changing one of the two texts means changing the other.
TEST(CatalogTexts, TheUnusedFilterRepeatsItsLanguagesKey) {
    for (const Locale& locale : AppLocalizations::supportedLocales()) {
        const auto l = lookupAppLocalizations(locale);
        const std::string& language = locale.languageCode();
        // Decided by the language alone, so es_ES, fr_FR and pt_BR follow the same neighbour as
        // es, fr and pt.
        const bool fromLibrary = language == "es" || language == "fr" || language == "it" || language == "pt";
        EXPECT_EQ(l->tacticsFilterNotUsed(), fromLibrary ? l->tacticsNotUsedYet() : l->matchesCatalogNotUsed())
            << locale.toString();
    }
    // The comparison above would also pass if both keys had the same wrong text, so one literal is
    // pinned for each of the two groups.
    EXPECT_EQ(lookupAppLocalizations(Locale("ru"))->tacticsFilterNotUsed(), "Ещё не использовалась");
    EXPECT_EQ(lookupAppLocalizations(Locale("pt", "BR"))->tacticsFilterNotUsed(), "Ainda não usada");
}

// These messages take no arguments, so the rows check the wording alone, down to capitals and full
// stops. A deliberate change of such a text in a catalog file has to be made here too.
TEST(CatalogTexts, WordingOfTheTeamsRosterAndMatchScreens) {
    // A few messages are repeated in several languages, which also catches a class that shows the
    // English text instead of its own.
    expectAll({
        {"en", text([](const AppLocalizations& l) { return l.teamsFilterCoverage(); }), "Position coverage"},
        {"en", text([](const AppLocalizations& l) { return l.teamsSubtitle(); }), "Build squads, assess coverage and prepare every team."},
        {"en", text([](const AppLocalizations& l) { return l.teamsCreateBlank(); }), "Create blank"},
        {"en", text([](const AppLocalizations& l) { return l.teamsNoPlayers(); }), "No players"},
        {"en", text([](const AppLocalizations& l) { return l.rosterCropPhoto(); }), "Adjust player photo"},
        {"en", text([](const AppLocalizations& l) { return l.importSquadPlayers(); }), "Import squad players"},
        {"en", text([](const AppLocalizations& l) { return l.matchesEmptyTitle(); }), "No matches"},
        {"en", text([](const AppLocalizations& l) { return l.matchesAddTacticHint(); }), "Add a tactic to this match"},
        {"en", text([](const AppLocalizations& l) { return l.matchesAddTactics(); }), "Add tactics from library"},
        {"en", text([](const AppLocalizations& l) { return l.matchesExportTactics(); }), "Export tactics"},
        {"en", text([](const AppLocalizations& l) { return l.matchesPreviousType(); }), "Previous type"},
        {"en", text([](const AppLocalizations& l) { return l.matchesNextType(); }), "Next type"},
        {"en", text([](const AppLocalizations& l) { return l.matchesPlayTactic(); }), "Play"},
        {"en", text([](const AppLocalizations& l) { return l.matchesPauseTactic(); }), "Pause"},
        {"en", text([](const AppLocalizations& l) { return l.matchesRemoveFromMatch(); }), "Remove from this match"},
        {"en", text([](const AppLocalizations& l) { return l.matchesAssignPickWho(); }), "Pick who takes this position."},
        {"en", text([](const AppLocalizations& l) { return l.matchesApplyChangeTo(); }), "Apply this change to"},
        {"en", text([](const AppLocalizations& l) { return l.matchesExportAllTactics(); }), "All match tactics"},
        {"de", text([](const AppLocalizations& l) { return l.matchesEmptyTitle(); }), "Keine Spiele"},
        {"fr", text([](const AppLocalizations& l) { return l.matchesEmptyTitle(); }), "Aucun match"},
        {"pl", text([](const AppLocalizations& l) { return l.matchesEmptyTitle(); }), "Brak meczów"},
        {"zh", text([](const AppLocalizations& l) { return l.matchesEmptyTitle(); }), "没有比赛"},
        {"pt", text([](const AppLocalizations& l) { return l.matchesEmptyTitle(); }), "Sem jogos"},
        {"de", text([](const AppLocalizations& l) { return l.matchesPlayTactic(); }), "Abspielen"},
        {"fr", text([](const AppLocalizations& l) { return l.matchesPlayTactic(); }), "Lire"},
        {"pl", text([](const AppLocalizations& l) { return l.matchesPlayTactic(); }), "Odtwórz"},
        {"zh", text([](const AppLocalizations& l) { return l.matchesPlayTactic(); }), "播放"},
        {"pt", text([](const AppLocalizations& l) { return l.matchesPlayTactic(); }), "Reproduzir"},
        {"de", text([](const AppLocalizations& l) { return l.teamsNoPlayers(); }), "Keine Spieler"},
        {"fr", text([](const AppLocalizations& l) { return l.teamsNoPlayers(); }), "Aucun joueur"},
        {"pl", text([](const AppLocalizations& l) { return l.teamsNoPlayers(); }), "Brak zawodników"},
        {"zh", text([](const AppLocalizations& l) { return l.teamsNoPlayers(); }), "没有球员"},
        {"pt", text([](const AppLocalizations& l) { return l.teamsNoPlayers(); }), "Sem jogadores"},
        {"de", text([](const AppLocalizations& l) { return l.matchesExportAllTactics(); }), "Alle Taktiken des Spiels"},
        {"fr", text([](const AppLocalizations& l) { return l.matchesExportAllTactics(); }), "Toutes les tactiques du match"},
        {"pl", text([](const AppLocalizations& l) { return l.matchesExportAllTactics(); }), "Wszystkie taktyki meczu"},
        {"zh", text([](const AppLocalizations& l) { return l.matchesExportAllTactics(); }), "本场比赛的全部战术"},
        {"pt", text([](const AppLocalizations& l) { return l.matchesExportAllTactics(); }), "Todas as táticas do jogo"},
        {"pt_BR", text([](const AppLocalizations& l) { return l.matchesEmptyTitle(); }), "Sem jogos"},
    });
}

// The words for year make a wrong plural category easy to see: Polish has "rok", "lata" and "lat",
// Russian has "год", "года" and "лет".
TEST(CatalogTexts, AgeInYears) {
    const auto pl = lookupAppLocalizations(Locale("pl"));
    const auto ru = lookupAppLocalizations(Locale("ru"));
    EXPECT_EQ(pl->rosterAgeYears(1), "1 rok");
    for (int n : {2, 22}) EXPECT_EQ(pl->rosterAgeYears(n), std::to_string(n) + " lata");
    // 12 and 21 are both "lat": 12 is an exception to the rule for a final 2, and a final 1 counts
    // as singular for the number 1 alone.
    for (int n : {0, 5, 12, 21}) EXPECT_EQ(pl->rosterAgeYears(n), std::to_string(n) + " lat");
    // Russian differs here: 21 is "год", like 1.
    for (int n : {1, 21}) EXPECT_EQ(ru->rosterAgeYears(n), std::to_string(n) + " год");
    for (int n : {2, 22}) EXPECT_EQ(ru->rosterAgeYears(n), std::to_string(n) + " года");
    for (int n : {0, 5, 11}) EXPECT_EQ(ru->rosterAgeYears(n), std::to_string(n) + " лет");
    // French 0 reads "0 ans" and not the singular, because the text prints its number.
    expectAll({
        {"en", text([](const AppLocalizations& l) { return l.rosterAgeYears(1); }), "1 year"},
        {"en", text([](const AppLocalizations& l) { return l.rosterAgeYears(0); }), "0 years"},
        {"en", text([](const AppLocalizations& l) { return l.rosterAgeYears(1000); }), "1000 years"},
        {"zh", text([](const AppLocalizations& l) { return l.rosterAgeYears(1); }), "1 岁"},
        {"fr", text([](const AppLocalizations& l) { return l.rosterAgeYears(0); }), "0 ans"},
        {"pt", text([](const AppLocalizations& l) { return l.rosterAgeYears(0); }), "0 anos"},
        {"pt_BR", text([](const AppLocalizations& l) { return l.rosterAgeYears(1); }), "1 ano"},
    });
}

// The Brazilian class holds the texts in which it differs and takes the others from Portuguese.
// Both catalogs are loaded so that the two kinds of key can be told apart.
TEST(CatalogTexts, BrazilianPortugueseOverlaysPortuguese) {
    const auto pt = lookupAppLocalizations(Locale("pt"));
    const auto br = lookupAppLocalizations(Locale("pt", "BR"));
    EXPECT_EQ(br->fieldViewsAddPointsToContinue(2), "Adicione 2 pontos de referência para continuar.");
    EXPECT_EQ(br->fieldViewsMapPointsToContinue(2), "Marque 2 pontos obrigatórios para continuar.");
    EXPECT_EQ(br->sharingNeedSportWorkspaceMatch("Futsal"),
              "Esta partida é de Futsal. Crie um espaço de Futsal para abri-la.");
    // This pair shows a real override: the same key and count give different words in the two
    // classes.
    EXPECT_EQ(br->commentsUnreadCount(2), "2 comentários não lidos");
    EXPECT_EQ(pt->commentsUnreadCount(2), "2 comentários por ler");
    EXPECT_EQ(br->rosterEmptyFilterLine("defesas"), "Ninguém neste elenco está listado como defesas.");
    // Keys the overlay does not name show the Portuguese text.
    EXPECT_EQ(br->fieldViewsPointsRemaining(2), pt->fieldViewsPointsRemaining(2));
    EXPECT_EQ(br->fieldViewsRequiredMapped(2, 4), "2 de 4 obrigatórias");
    // Compared with the Portuguese catalog and not with a literal, so a new wording there needs no
    // change here as long as it is passed on.
    EXPECT_EQ(br->settingsResetLocalDataExported("a"), pt->settingsResetLocalDataExported("a"));
    EXPECT_EQ(br->launchLoadingPercent(58), "58 por cento");
    // A borrowed plural message has to work as a whole, with its forms and its number.
    EXPECT_EQ(br->matchesNotesCount(3), pt->matchesNotesCount(3));
    EXPECT_EQ(br->teamsStatPlayer(3), pt->teamsStatPlayer(3));
    EXPECT_EQ(br->rosterAgeYears(3), pt->rosterAgeYears(3));
}

// The classes for Spain and France add no texts of their own to those of their language.
TEST(CatalogTexts, SpainSpanishAndFranceFrenchAreTheirLanguages) {
    const auto es = lookupAppLocalizations(Locale("es"));
    const auto esEs = lookupAppLocalizations(Locale("es", "ES"));
    const auto fr = lookupAppLocalizations(Locale("fr"));
    const auto frFr = lookupAppLocalizations(Locale("fr", "FR"));
    // Compares addresses, not contents: two separate catalog objects must refer to one and the
    // same table. A copy with equal texts would fail.
    EXPECT_EQ(&esEs->table(), &es->table());
    EXPECT_EQ(&frFr->table(), &fr->table());
    // Calls a message as well, to show that the regional class can read the shared table.
    EXPECT_EQ(esEs->fieldViewsViewCount(0), "0 vistas");
    EXPECT_EQ(frFr->fieldViewsViewCount(0), "0 vues");
}

// Texts that the catalog has once for every language, and texts that say their limits.
TEST(CatalogTexts, SharedAndFixedTexts) {
    // The same literals are expected in all twelve classes, so a translation of one of these texts
    // in a single language fails here with the name of its locale.
    for (const Locale& locale : AppLocalizations::supportedLocales()) {
        const auto l = lookupAppLocalizations(locale);
        const std::string name = locale.toString();
        EXPECT_EQ(l->liveMorePeers(3), "+3") << name;
        // Arguments go in exactly as given; the separators between them belong to the message.
        EXPECT_EQ(l->fieldViewsMetadata("3D", "End A"), "3D · End A") << name;
        EXPECT_EQ(l->fieldViewsLandmarkProgress(0, 4), "0 / 4") << name;
        EXPECT_EQ(l->matchesPageSlash(2, 5), "2 / 5") << name;
        EXPECT_EQ(l->matchesVs("Ajax", "PSV"), "Ajax vs PSV") << name;
        // An empty first argument leaves nothing in its place: the leading space and the brackets
        // come from the message itself.
        EXPECT_EQ(l->matchesTabCount("", 3), " (3)") << name;
        EXPECT_EQ(l->tacticsTimelineElapsedOfTotal("0:02", "0:10"), "0:02 / 0:10") << name;
        EXPECT_EQ(l->notificationsBadgeOverflow(), "99+") << name;
        EXPECT_EQ(l->matchesExportPdf(), "PDF") << name;
        EXPECT_EQ(l->teamsFilterSquadStandard(), "18–25") << name;
        EXPECT_EQ(l->fieldViewsChipPerspective(), "3D") << name;
        EXPECT_EQ(l->fieldViewsMode2d(), "2D") << name;
        EXPECT_EQ(l->fieldViewsActualSize(), "100%") << name;
        EXPECT_EQ(l->authProviderGoogle(), "Google") << name;
        // The two limits are accepted but do not appear: 1 and 20 give the same text as 3 and 9.
        // The numbers are written out in each language's text, so new limits would need new texts.
        EXPECT_EQ(l->errorWorkspaceNameLength(1, 20), l->errorInvalidWorkspaceName()) << name;
        EXPECT_EQ(l->errorWorkspaceNameLength(3, 9), l->errorInvalidWorkspaceName()) << name;
    }
    EXPECT_EQ(lookupAppLocalizations(Locale("de"))->errorInvalidWorkspaceName(),
              "Der Name muss zwischen 1 und 20 Zeichen haben.");
}

// Covers the ways a message can use its arguments: choosing a form, printing a number, using one
// value twice, or taking the result of another message.
TEST(CatalogTexts, EnglishMessagesOfTheLibraries) {
    const auto en = lookupAppLocalizations(Locale("en"));
    EXPECT_EQ(en->matchesCount(0), "0 matches");
    EXPECT_EQ(en->matchesCount(1), "1 match");
    // Numbers are printed as plain digits, so no "1,000" appears.
    EXPECT_EQ(en->matchesCount(1000), "1000 matches");
    EXPECT_EQ(en->matchesShowResults(0), "Show 0 matches");
    EXPECT_EQ(en->tacticsCount(0), "0 tactics");
    EXPECT_EQ(en->tacticsCount(1), "1 tactic");
    // The count is used twice, for the plural and as the end of the range: 1 gives "1–1" and 7
    // gives "1–7".
    EXPECT_EQ(en->tacticsCountShowing(1), "1 tactic · Showing 1–1");
    EXPECT_EQ(en->tacticsCountShowing(7), "7 tactics · Showing 1–7");
    EXPECT_EQ(en->tacticsUsedInMatches(3), "Used in 3 matches");
    // Two counts in one message, each choosing its own form.
    EXPECT_EQ(en->matchesExportAllSubtitle(4, 2), "4 tactics · 2 categories");
    EXPECT_EQ(lookupAppLocalizations(Locale("de"))->matchesExportAllSubtitle(4, 3), "4 Taktiken · 3 Kategorien");
    // The suffix is added without looking at the name, so a copy of a copy gets it twice.
    EXPECT_EQ(en->copySuffix("Press - Copy"), "Press - Copy - Copy");
    // The first argument is a finished sentence with its full stop; the message adds a space and
    // the second sentence.
    EXPECT_EQ(en->matchesSubstitutionSkipped("Substitution saved in 3 tactics.", 1),
              "Substitution saved in 3 tactics. Skipped 1 (substitute already assigned).");
    // The seconds arrive as text already formatted by the caller, and the catalog adds just the
    // unit.
    EXPECT_EQ(en->matchesExportPhaseFrame(2, 4, "2.5"), "Frame 2 of 4 · 2.5 s");
    EXPECT_EQ(en->notificationsPlayersCount(0), "0 players");
    EXPECT_EQ(en->notificationsPlayersCount(1), "1 player");
    EXPECT_EQ(en->teamsCount(0), "0 teams");
    EXPECT_EQ(en->teamsPositionGaps(1), "1 position gap");
    EXPECT_EQ(en->rosterShowResults(1), "Show 1 player");
    EXPECT_EQ(en->commonSelectedCount(1234), "1234 selected");
    EXPECT_EQ(en->liveOpEdited("Ana"), "Ana edited the board");
    // Apostrophes can act as quotes in message syntax, so this checks that one from the argument
    // and one from the message both come out as they are.
    EXPECT_EQ(en->liveCursorOf("O'Neil"), "O'Neil's cursor");
    // The argument 7 leaves no trace in the text, which names the limit of 20.
    EXPECT_EQ(en->workspaceNameTooLong(7), "Shorten to 20 characters to save.");
    EXPECT_EQ(en->nicknameLockBody("coach_ana"),
              "You can set @coach_ana only once. You will not be able to change it later.");
    // One message serves as the argument of another, so the inner text must arrive complete.
    EXPECT_EQ(en->rosterSquadOverview(en->rosterNoPlayersYet()), "Squad overview  •  No players yet");
    // Quotation marks in a name are not escaped. Only the start of this long text is compared, so
    // its ending may change freely.
    EXPECT_EQ(en->peopleLeaveCollaborationMessage("My \"Club\"")
                  .rfind("Leave \"My \"Club\"\"? You will lose access", 0),
              0u);
    EXPECT_EQ(en->workspaceSportLocked(), "Sport can't be changed after the workspace is created.");
    EXPECT_EQ(en->tacticsFitView(), "Fit View");
    // The text ends in the single ellipsis character, not in three full stops.
    EXPECT_EQ(en->commonCreating(), "Creating…");
}

// The table keeps two lists that share the key as their index: plain texts, and messages built
// from pieces. A key is covered when either list has something for it.
TEST(CatalogTexts, EveryKeyHasATextInEveryClass) {
    for (const Locale& locale : AppLocalizations::supportedLocales()) {
        const auto catalog = lookupAppLocalizations(locale);
        const l10n::CatalogTable& table = catalog->table();
        // Must stop the test on a mismatch, because the loop below uses keyCount as its bound and
        // would read past the end of a shorter list.
        ASSERT_EQ(table.texts.size(), AppLocalizations::keyCount);
        for (std::uint32_t key = 0; key < AppLocalizations::keyCount; ++key) {
            // The pieces are looked at when the plain text is empty, so a message with arguments
            // may leave its plain text empty.
            EXPECT_TRUE(!table.texts[key].empty() || table.messages[key].pieceCount > 0)
                << locale.toString() << " key " << key;
        }
    }
}

// Reads a whole file as bytes, without changing line ends. A file that cannot be opened gives an
// empty string and no error; the callers notice it because parsing an empty text throws and a list
// without rows fails the count.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TEST(CatalogTexts, TheReviewListMatchesTheEnglishCatalog) {
    const auto english = nlohmann::json::parse(readFile(std::string(CORVANE_L10N_DATA_DIR) + "/en.json"));
    std::istringstream review(readFile(std::string(CORVANE_L10N_DATA_DIR) + "/REVIEW.md"));
    std::size_t rows = 0;
    for (std::string line; std::getline(review, line);) {
        // Rows of the first table read "| `key` | text | where it shows |"; the texts hold no "|".
        if (line.rfind("## ", 0) == 0) {
            // The first second-level heading ends the table of interest; rows in later sections
            // may have other columns.
            break;
        }
        // Skips the title, blank lines and the table's own header, which do not start with a key
        // in backquotes.
        if (line.rfind("| `", 0) != 0) {
            continue;
        }
        // The key starts at index 3, right after the bar, the space and the backquote.
        const std::size_t keyEnd = line.find('`', 3);
        // Four characters, from the closing backquote to the space after the bar, lie between key
        // and text. In "| `commonUndo` | Undo | Menu |" keyEnd is 13, the text starts at 17 and
        // textEnd is 21, which gives a key of 10 characters and a text of 4.
        const std::size_t textEnd = line.find(" | ", keyEnd + 4);
        // Without the closing bar the lengths computed below would be meaningless, so the test
        // stops and shows the line.
        ASSERT_NE(textEnd, std::string::npos) << line;
        const std::string key = line.substr(3, keyEnd - 3);
        const std::string listed = line.substr(keyEnd + 4, textEnd - keyEnd - 4);
        // The parsed object is const, and reading an absent key from it with [] is undefined, so
        // its presence has to be settled first.
        ASSERT_TRUE(english.contains(key)) << key;
        EXPECT_EQ(english[key].get<std::string>(), listed) << key;
        ++rows;
    }
    // Guards against passing without checking anything: if the row format changed or the file were
    // missing, the loop would compare nothing.
    EXPECT_GT(rows, 100u);
}

}  // namespace
}  // namespace corvane
