/*
 * Pins the words CatalogLabels makes from ids, codes, counts and ages, mostly in English and
 * against literal texts. The functions take the language's AppLocalizations as their first
 * argument, so a test can put the same input to several languages. Many of them share a fallback:
 * an id they do not know is shown as it came, and some of them put it in capitals. How strictly an
 * id is matched differs between functions, and the tables record that for case, spaces and sport.
 */
#include "shared/l10n/labels/catalog_labels.h"

#include <gtest/gtest.h>

#include "shared/l10n/labels/label_tables.h"
#include "core/sports/sport_registry.h"
#include "core/sports/tactic_taxonomy.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

// GoogleTest builds a new fixture for each test, so the tests share no catalog object. Those that
// need another language look it up themselves.
class CatalogLabelsTest : public ::testing::Test {
protected:
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    // A short name for the object `en` owns. It must stay declared after `en`, because members
    // initialise in that order and this one dereferences the pointer.
    const AppLocalizations& l = *en;
};

TEST_F(CatalogLabelsTest, SportsAndPreferredSides) {
    EXPECT_EQ(CatalogLabels::sport(l, "american-football"), "American football");
    EXPECT_EQ(CatalogLabels::sport(l, "rugby"), "Rugby");
    EXPECT_EQ(CatalogLabels::sport(l, "curling"), "curling");
    EXPECT_EQ(CatalogLabels::sport(l, "Football"), "Football");  // unknown id, unchanged
    EXPECT_EQ(CatalogLabels::preferredSide(l, "futsal"), "Preferred foot");
    EXPECT_EQ(CatalogLabels::preferredSide(l, "basketball"), "Dominant hand");
    EXPECT_EQ(CatalogLabels::preferredSide(l, "rugby"), "Dominant side");
    // An unknown sport gets a general phrase here, the same as rugby's, whereas sport() gives the
    // unknown id back.
    EXPECT_EQ(CatalogLabels::preferredSide(l, "Football"), "Dominant side");
}

TEST_F(CatalogLabelsTest, PositionsBySport) {
    // The sport decides between meanings of one code: "LW" is a left wing in handball and a left
    // winger in futsal, and "P" is a pivot in futsal but unknown in football. Some codes are
    // refused outside their sport, as "lk" is named for rugby or with no sport but not for
    // football. Others are not: "SF" keeps its basketball name in futsal. Known codes match in
    // either case, and unknown ones come back with their case untouched.
    const std::tuple<const char*, std::optional<std::string_view>, const char*> cases[] = {
        {"gk", "handball", "Goalkeeper"},
        {"GOL", "rugby", "Goalkeeper"},
        {"GR", "futsal", "Goalkeeper"},
        {"P", "futsal", "Pivot"},
        {"P", "football", "P"},
        {"SF", "futsal", "Small forward"},
        {"LW", "handball", "Left wing"},
        {"LW", "futsal", "Left winger"},
        {"wng", "futsal", "Left winger"},
        {"LW", std::nullopt, "Left winger"},
        {"LK", "rugby", "Lock / Second row"},
        {"lk", std::nullopt, "Lock / Second row"},
        {"L5", "rugby", "Lock / Second row"},
        {"CE", "rugby", "Inside centre"},
        {"cb", "football", "Centre-back"},
        {"CB", "handball", "Centre back"},
        {"CB", "rugby", "Centre-back"},
        {"PV", std::nullopt, "Pivot / Line player"},
        {"PIV", "handball", "Pivot / Line player"},
        {"C", "basketball", "Center"},
        {"C", "football", "C"},
        {"lk", "football", "lk"},
        {"xx", std::nullopt, "xx"},
        {"WL", "football", "WL"},
        {"FIX", "handball", "FIX"},
        {"DEF", "futsal", "Defender / Fix"},
    };
    for (const auto& [code, sport, label] : cases) {
        // The sport is optional, so the failure message needs a word for the rows that have none.
        EXPECT_EQ(CatalogLabels::position(l, code, sport), label) << code << " " << sport.value_or("(none)");
    }
}

TEST_F(CatalogLabelsTest, PositionAbbreviations) {
    // Rugby positions shorten to shirt numbers, such as 15 for "fb", and the other sports to
    // letters. Aliases end in one form per sport: "p" in futsal gives PIV, "piv" in handball gives
    // PV. An unknown code is put in capitals, "xyz" to "XYZ", where position() would leave it
    // alone.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"lock", "rugby", "4"},     {"prop", "rugby", "1"},     {"XX", "rugby", "XX"},
        {"fb", "rugby", "15"},      {"wng", "futsal", "LW"},    {"def", "futsal", "FIX"},
        {"p", "futsal", "PIV"},     {"gol", "futsal", "GK"},    {"gk", "basketball", "GK"},
        {"piv", "handball", "PV"},  {"sg", "basketball", "SG"}, {"cam", "football", "CAM"},
        {"xyz", "football", "XYZ"}, {"gr", "", "GK"},
    };
    for (const auto& [code, sport, label] : cases) {
        EXPECT_EQ(CatalogLabels::positionAbbreviation(l, code, sport), label) << code << " " << sport;
    }
}

TEST_F(CatalogLabelsTest, PositionGroupsAndEmptyRosterMessages) {
    // Spaces around the sport do not matter here, while formationSummary() takes a trailing space
    // as part of an unknown id.
    EXPECT_EQ(CatalogLabels::positionGroup(l, "DF", " football "), "Defenders");
    EXPECT_EQ(CatalogLabels::positionGroup(l, "GK", ""), "Goalkeepers");
    EXPECT_EQ(CatalogLabels::positionGroup(l, "W", "handball"), "Wings");
    EXPECT_EQ(CatalogLabels::positionGroup(l, "SR", "rugby"), "Second row");
    EXPECT_EQ(CatalogLabels::positionGroup(l, "ZZ", "rugby"), "ZZ");
    EXPECT_EQ(CatalogLabels::footballLine(l, sports::FootballLine::midfield), "Midfielders");
    EXPECT_EQ(CatalogLabels::rosterEmptyTitle(l), "No matching players");
    // The group's label goes into the sentence in lower case: "Defenders" becomes "defenders".
    EXPECT_EQ(CatalogLabels::rosterEmptyMessage(l, "DF", std::nullopt, "football"),
              "Nobody in this squad is listed as defenders.");
    // When a group and a position are both given, the group is named and the position is left out.
    EXPECT_EQ(CatalogLabels::rosterEmptyMessage(l, "FR", "LH", "rugby"),
              "Nobody in this squad is listed as front row.");
    EXPECT_EQ(CatalogLabels::rosterEmptyMessage(l, std::nullopt, "CB", "handball"),
              "Nobody in this squad is listed as centre-back.");
    EXPECT_EQ(CatalogLabels::rosterEmptyMessage(l, std::nullopt, std::nullopt, "football"),
              "No players match this filter.");
}

TEST_F(CatalogLabelsTest, CaseFollowsTheCatalogsLanguage) {
    // Capitals can make a text longer: the ß of "Straße" becomes SS, so six letters turn into
    // seven. Accented and Polish letters change too, which a conversion limited to ASCII would
    // miss.
    EXPECT_EQ(labels::upperCase(l, "Straße à Łódź"), "STRASSE À ŁÓDŹ");
    // The conversion covers scripts the catalog's own language does not use, here Cyrillic under
    // the English catalog.
    EXPECT_EQ(labels::lowerCase(l, "ЗАЩИТНИКИ Défense"), "защитники défense");
}

TEST_F(CatalogLabelsTest, FormationsKitsAndTeams) {
    EXPECT_EQ(CatalogLabels::formationSummary(l, "4-3-3"), "Wide attacking front three");
    EXPECT_EQ(CatalogLabels::formationSummary(l, "1-2-1"), "Diamond — one fixo, two wingers, one pivot");
    EXPECT_EQ(CatalogLabels::formationSummary(l, "4-3-3 "), "4-3-3 ");
    EXPECT_EQ(CatalogLabels::formationSummary(l, "4-4-1-1"), "4-4-1-1");
    EXPECT_EQ(CatalogLabels::kitStyle(l, "hoops"), "Hoops");
    EXPECT_EQ(CatalogLabels::teamKind(l, true), "Your club");
    EXPECT_EQ(CatalogLabels::teamBadge(l, false), "OPPONENT");
    // For this id the text is built from the count 2, with wording of its own instead of the "2
    // gaps" passed in.
    EXPECT_EQ(CatalogLabels::teamAlert(l, "gaps", "2 gaps", 2), "2 position gaps");
    // Neither the passed text "x" nor the count 4 appears in the label.
    EXPECT_EQ(CatalogLabels::teamAlert(l, "numbers", "x", 4), "Missing shirt numbers");
    EXPECT_EQ(CatalogLabels::teamAlert(l, "keepers", "No goalkeeper", 1), "No goalkeeper");
    // The share is rounded to the nearest whole per cent with halves going up: 12.5 gives 13, 99.4
    // gives 99 and 99.5 gives 100. A team can thus read as 100% complete just before it is.
    EXPECT_EQ(CatalogLabels::teamCompletion(l, 0.125), "13% complete");
    EXPECT_EQ(CatalogLabels::teamCompletion(l, 0.994), "99% complete");
    EXPECT_EQ(CatalogLabels::teamCompletion(l, 0.995), "100% complete");
    // Zero has words of its own instead of a number, and one takes the singular.
    EXPECT_EQ(CatalogLabels::teamPlayerCount(l, 0), "No players");
    EXPECT_EQ(CatalogLabels::teamPlayerCount(l, 1), "1 player");
    EXPECT_EQ(CatalogLabels::teamPlayerCount(l, 23), "23 players");
}

TEST_F(CatalogLabelsTest, TheTeamsSummaryCountsClubsAndOpponentsInEachLanguage) {
    const auto de = lookupAppLocalizations(Locale("de"));
    const auto ru = lookupAppLocalizations(Locale("ru"));
    struct Case {
        std::int64_t clubs;
        std::int64_t opponents;
        const char* english;
        const char* german;
        const char* russian;
    };
    // The counts are picked for the plural forms. Russian needs three: 1 and 21 take "соперник", 4
    // takes "соперника", 0 takes "соперников". English treats 21 as a plural, and the German
    // "Gegner" does not change. The clubs' half has special texts for none and for one, where no
    // number is shown.
    const Case cases[] = {
        {0, 0, "No club yet \u2022 0 opponents", "Noch kein Verein \u2022 0 Gegner", "Клуба пока нет \u2022 0 соперников"},
        {1, 1, "Your club \u2022 1 opponent", "Dein Verein \u2022 1 Gegner", "Ваш клуб \u2022 1 соперник"},
        {3, 4, "3 clubs \u2022 4 opponents", "3 Vereine \u2022 4 Gegner", "3 клуба \u2022 4 соперника"},
        {5, 21, "5 clubs \u2022 21 opponents", "5 Vereine \u2022 21 Gegner", "5 клубов \u2022 21 соперник"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(CatalogLabels::teamKindBreakdown(l, c.clubs, c.opponents), c.english);
        EXPECT_EQ(CatalogLabels::teamKindBreakdown(*de, c.clubs, c.opponents), c.german);
        EXPECT_EQ(CatalogLabels::teamKindBreakdown(*ru, c.clubs, c.opponents), c.russian);
    }
}

TEST_F(CatalogLabelsTest, TheCoverageBannerSpeaksTheCatalogsLanguage) {
    struct Case {
        Locale locale;
        const char* sport;
        const char* need;
        const char* banner;
        const char* headline;
    };
    const Case cases[] = {
        // English as it always read: the football need's own lower-case words; the title table by
        // the need's id in every sport, else the position's name.
        {Locale("en"), "football", "gk", "Rovers needs another goalkeeper before the next match.",
         "Goalkeeper depth needs attention"},
        {Locale("en"), "football", "lb", "Rovers needs another left-sided defender before the next match.",
         "Left-back depth needs attention"},
        {Locale("en"), "football", "mid", "Rovers needs another midfielder before the next match.",
         "Midfield depth needs attention"},
        {Locale("en"), "handball", "lw", "Rovers needs another left wing before the next match.",
         "Left-wing depth needs attention"},
        {Locale("en"), "basketball", "pg", "Rovers needs another point guard before the next match.",
         "Point guard depth needs attention"},
        // German keeps the capital of its nouns, inside the sentence as well.
        {Locale("de"), "football", "gk",
         "Rovers braucht vor dem nächsten Spiel einen weiteren Spieler auf der Position Torwart.",
         "Torwart: Kadertiefe prüfen"},
        {Locale("de"), "football", "rw",
         "Rovers braucht vor dem nächsten Spiel einen weiteren Spieler auf der Position Rechtsaußen.",
         "Rechtsaußen: Kadertiefe prüfen"},
        {Locale("de"), "handball", "piv",
         "Rovers braucht vor dem nächsten Spiel einen weiteren Spieler auf der Position Kreisläufer.",
         "Kreisläufer: Kadertiefe prüfen"},
        // Russian writes the position in lower case in the sentence, capitalised in the title.
        {Locale("ru"), "football", "st",
         "Команде Rovers нужен ещё один игрок на позицию «нападающий» перед следующим матчем.",
         "Нападение: нужно усилить состав"},
        {Locale("ru"), "basketball", "c",
         "Команде Rovers нужен ещё один игрок на позицию «центровой» перед следующим матчем.",
         "Центровой: нужно усилить состав"},
        {Locale("pt", "BR"), "football", "cb", "Rovers precisa de mais um zagueiro antes da próxima partida.",
         "Zagueiro: elenco precisa de reforço"},
    };
    for (const Case& c : cases) {
        // Several rows share a sport and a need, so the banner is added to tell the languages
        // apart. The sum starts with a std::string because two plain character pointers cannot be
        // added.
        SCOPED_TRACE(std::string(c.sport) + " " + c.need + " " + c.banner);
        const auto texts = lookupAppLocalizations(c.locale);
        // Both texts start from the same need but may word it differently: "lb" is a "left-sided
        // defender" in the English banner and "Left-back" in the headline. A change to one of them
        // does not carry over to the other.
        EXPECT_EQ(CatalogLabels::teamCoverageBanner(*texts, "Rovers", c.need, c.sport), c.banner);
        EXPECT_EQ(CatalogLabels::teamCoverageHeadline(*texts, c.need, c.sport), c.headline);
    }
    // The first letter takes two bytes in UTF-8, so the function has to change a whole character
    // and not the first byte.
    EXPECT_EQ(labels::upperFirst(l, "élan vital"), "Élan vital");
    EXPECT_EQ(labels::upperFirst(l, ""), "");
}

TEST_F(CatalogLabelsTest, AbbreviatedCategoryBadgesHaveTheirOwnTextInEachLanguage) {
    struct Case {
        const char* id;
        const char* english;
        const char* german;
        const char* chinese;
    };
    // The badges are short forms written for each language, not the category's name in capitals:
    // "DEF TRANS" in English stands beside "UMSCH. DEF." in German.
    const Case cases[] = {
        {"goal_kick", "GOAL KICK", "ABSTOSS", "球门球"},
        {"defensive_transition", "DEF TRANS", "UMSCH. DEF.", "攻转守"},
        {"offensive_transition", "OFF TRANS", "UMSCH. OFF.", "守转攻"},
        {"offensive_organization", "OFF ORG", "OFF. ORG.", "进攻组织"},
        {"defensive_organization", "DEF ORG", "DEF. ORG.", "防守组织"},
        {"direct_free_kick", "DIRECT FK", "DIR. FREISTOSS", "直接任意球"},
        {"organized_attack", "ORG ATTACK", "POSITIONSANGRIFF", "阵地进攻"},
        {"block", "BLOCK", "BLOCK", "防守站位"},
        {"superiority_5v4", "5V4", "5 GEGEN 4", "5打4"},
        {"defensive_block", "DEF BLOCK", "DEFENSIVBLOCK", "防守阵型"},
    };
    const auto de = lookupAppLocalizations(Locale("de"));
    const auto zh = lookupAppLocalizations(Locale("zh"));
    const auto brazil = lookupAppLocalizations(Locale("pt", "BR"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The catalog's English is the taxonomy's own badge, so no language falls back to its label.
        EXPECT_EQ(CatalogLabels::tacticBadge(l, c.id), sports::categoryBadgeLabel(c.id, {}));
        EXPECT_EQ(CatalogLabels::tacticBadge(l, c.id), c.english);
        EXPECT_EQ(CatalogLabels::tacticBadge(*de, c.id), c.german);
        EXPECT_EQ(CatalogLabels::tacticBadge(*zh, c.id), c.chinese);
        // Brazilian badges are merely required to exist for these ids; the one text that is pinned
        // follows the loop.
        EXPECT_FALSE(CatalogLabels::tacticBadge(*brazil, c.id).empty());
    }
    EXPECT_EQ(CatalogLabels::tacticBadge(*brazil, "goal_kick"), "TIRO DE META");
}

TEST_F(CatalogLabelsTest, TacticClassification) {
    EXPECT_EQ(CatalogLabels::tacticCategory(l, "superiority_5v4"), "5v4 Superiority");
    EXPECT_EQ(CatalogLabels::tacticCategory(l, "throw_ins"), "Throw-ins");
    // An id outside the table comes back as it is, while tacticBadge() below puts the same id in
    // capitals and keeps its underscore.
    EXPECT_EQ(CatalogLabels::tacticCategory(l, "zone_defence"), "zone_defence");
    EXPECT_EQ(CatalogLabels::tacticBadge(l, "corners"), "CORNER");
    EXPECT_EQ(CatalogLabels::tacticBadge(l, "goal_kick"), "GOAL KICK");
    EXPECT_EQ(CatalogLabels::tacticBadge(l, "zone_defence"), "ZONE_DEFENCE");
    EXPECT_EQ(CatalogLabels::tacticType(l, "defense"), "Defense");
    // The ids are spelled one way: "defense" is known, and "defence" falls through unchanged.
    EXPECT_EQ(CatalogLabels::tacticType(l, "defence"), "defence");
    EXPECT_EQ(CatalogLabels::tacticStyle(l, "mixed"), "Mixed");
    EXPECT_EQ(CatalogLabels::tacticPhase(l, "centre"), "Centre");
    EXPECT_EQ(CatalogLabels::tacticSort(l, "name"), "Name");
    EXPECT_EQ(CatalogLabels::tacticSort(l, "mostUsed"), "Most used");
    EXPECT_EQ(CatalogLabels::tacticUsage(l, 0), "Not used yet");
    EXPECT_EQ(CatalogLabels::tacticUsage(l, 1), "Used in 1 matches");
    // The side comes first, then the style, then the tags in the order given. A tag with a value
    // reads "Press · High"; one without a value shows its name alone, with no dot after it.
    EXPECT_EQ(CatalogLabels::tacticFacets(l, "own", "direct", {{"Press", "High"}, {"Zone", ""}}),
              (std::vector<std::string>{"Side · Own", "Style · Direct", "Press · High", "Zone"}));
}

TEST_F(CatalogLabelsTest, LibraryFilterChips) {
    CatalogLabels::LibraryQuery query;
    query.sideId = "opposition";
    query.usedIn = "unused";
    query.updated = "thisWeek";
    // Not every chip is labelled by its own value. The play type and the tag use it, but the side,
    // the use and the update time are read from the query: the chip says "own" and the label says
    // "Opposition", because query.sideId does. The style chip drops its "x" as well, and nothing
    // follows the dot since the query sets no style.
    const std::pair<CatalogLabels::LibraryChip, const char*> cases[] = {
        {{"playType", "attack"}, "Attack"}, {{"phaseSide", "own"}, "Side · Opposition"},
        {{"style", "x"}, "Style · "},       {{"tag", "Press · High"}, "Press · High"},
        {{"usedIn", "x"}, "Not used yet"},  {{"updated", "x"}, "Updated this week"},
    };
    for (const auto& [chip, label] : cases) {
        EXPECT_EQ(CatalogLabels::tacticLibraryChip(l, chip, query), label) << chip.kind;
    }
    // The same query is changed in place, and the two chips below follow it although they carry no
    // value of their own.
    query.usedIn = "used";
    query.updated = "thisMonth";
    EXPECT_EQ(CatalogLabels::tacticLibraryChip(l, {"usedIn", ""}, query), "Used in matches");
    EXPECT_EQ(CatalogLabels::tacticLibraryChip(l, {"updated", ""}, query), "Updated this month");
}

TEST_F(CatalogLabelsTest, BoardLinesNotesAndLiveActivity) {
    EXPECT_EQ(CatalogLabels::lineKind(l, "shoot", "rugby"), "Kick");
    // The sport must match exactly. "Rugby" with a capital is not recognised and gets the general
    // word "Shoot" instead of "Kick".
    EXPECT_EQ(CatalogLabels::lineKind(l, "shoot", "Rugby"), "Shoot");
    EXPECT_EQ(CatalogLabels::lineKind(l, "dribble", "rugby"), "Carry");
    EXPECT_EQ(CatalogLabels::lineKind(l, "dribble", "football"), "Dribble");
    // Rugby rewords some kinds and not others: shooting and dribbling have words of their own, and
    // this one keeps the general label.
    EXPECT_EQ(CatalogLabels::lineKind(l, "runWithBall", "rugby"), "Run with ball");
    EXPECT_EQ(CatalogLabels::boardNoteKind(l, "callout"), "Observation");
    EXPECT_EQ(CatalogLabels::boardNoteKind(l, "crest"), "Club logo");
    // The board is a single thing, so the count of 3 has no effect.
    EXPECT_EQ(CatalogLabels::liveEntity(l, "board", std::nullopt, 3), "the board");
    // Above one item, the number replaces the kind: three passes read as "3 items".
    EXPECT_EQ(CatalogLabels::liveEntity(l, "arrow", "pass", 3), "3 items");
    EXPECT_EQ(CatalogLabels::liveEntity(l, "arrow", "pass", 1), "a pass");
    // This line kind is shown by its plain label, without the article that "a pass" has.
    EXPECT_EQ(CatalogLabels::liveEntity(l, "arrow", "runWithBall", 1), "Run with ball");
    EXPECT_EQ(CatalogLabels::liveEntity(l, "arrow", std::nullopt, 1), "an arrow");
    EXPECT_EQ(CatalogLabels::liveEntity(l, "fieldObject", std::nullopt, 1), "an object");
    // The entity arrives already worded, in the form liveEntity() gives, but not all operations
    // use it. "moved" puts it into the sentence, while "edited" speaks of the board whatever was
    // passed.
    EXPECT_EQ(CatalogLabels::liveOp(l, "Ana", "a pass", "drewPass"), "Ana drew a pass");
    EXPECT_EQ(CatalogLabels::liveOp(l, "Ana", "a player", "moved"), "Ana moved a player");
    EXPECT_EQ(CatalogLabels::liveOp(l, "Ana", "a player", "edited"), "Ana edited the board");
}

TEST_F(CatalogLabelsTest, RelativeAges) {
    // A fixed moment is passed in as the present, so the results do not depend on the clock of the
    // machine.
    const Timestamp now = std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + 12h;
    // The rows sit on both sides of each change of unit, and parts of a unit are cut off, not
    // rounded: 59 min 59 s is still 59 minutes. Days are counted as elapsed 24 hours and not by
    // the calendar. At 47 h 59 min before noon on 1 March 2025 it was 12:01 on 27 February, two
    // dates back, and the text still says yesterday.
    const std::pair<Timestamp::duration, const char*> cases[] = {
        {59s, "Edited just now"},
        {60s, "Edited 1 min ago"},
        {59min + 59s, "Edited 59 min ago"},
        {60min, "Edited 1 hour ago"},
        {23h + 59min, "Edited 23 hours ago"},
        {24h, "Edited yesterday"},
        {47h + 59min, "Edited yesterday"},
        {48h, "Edited 2 days ago"},
        {-5min, "Edited just now"},
        {24h * 400, "Edited 400 days ago"},
    };
    for (const auto& [age, text] : cases) {
        // Taking away a negative age gives a time after `now`; the row of -5 min shows that a time
        // in the future reads as just now.
        EXPECT_EQ(CatalogLabels::matchEdited(l, now - age, now), text) << age.count();
    }
    EXPECT_EQ(CatalogLabels::teamUpdated(l, now - 3h, now), "Updated 3 hours ago");
    // Notifications show the bare age, so the word begins with a capital here, unlike in "Edited
    // yesterday".
    EXPECT_EQ(CatalogLabels::notificationAge(l, now - 26h, now), "Yesterday");
    EXPECT_EQ(CatalogLabels::notificationAge(l, now - 5min, now), "5 min ago");
}

TEST_F(CatalogLabelsTest, FieldViews) {
    // The ids differ in their last three characters alone, which the lines below add to complete a
    // UUID.
    const std::string prefix = "00000000-0000-4000-8000-000000000";
    EXPECT_EQ(CatalogLabels::fieldView(l, prefix + "401", "Stored"), "Full field");
    EXPECT_EQ(CatalogLabels::fieldView(l, prefix + "402", "Stored"), "Attacking half");
    EXPECT_EQ(CatalogLabels::fieldView(l, prefix + "00a", "Stored"), "Goal B, close");
    // An id that is not built in gets the name stored with the view.
    EXPECT_EQ(CatalogLabels::fieldView(l, prefix + "404", "Stored"), "Stored");
    // Letter case counts in the id: "00a" is a known view, while "00A" is not and keeps its stored
    // name.
    EXPECT_EQ(CatalogLabels::fieldView(l, prefix + "00A", "Stored"), "Stored");
    EXPECT_EQ(CatalogLabels::fieldViewItem(l, false, prefix + "001", "My corner"), "My corner");
    // With the flag set, the name comes from the id and the stored "(old)" text is ignored.
    // Without it, as in the line above, the user's name stays even though the id is the same.
    EXPECT_EQ(CatalogLabels::fieldViewItem(l, true, prefix + "001", "Full field (old)"), "Full field");
    EXPECT_EQ(CatalogLabels::fieldViewChip(l, "goalB"), "End B");
    EXPECT_EQ(CatalogLabels::fieldViewChip(l, "perspective"), "3D");
    EXPECT_EQ(CatalogLabels::fieldViewModeFilter(l, "top"), "Top-down");
    EXPECT_EQ(CatalogLabels::fieldViewModeBadge(l, "top"), "TOP");
    EXPECT_EQ(CatalogLabels::fieldViewSource(l, true), "Built-in");
    EXPECT_EQ(CatalogLabels::cameraPreset(l, "top"), "Top");
    EXPECT_EQ(CatalogLabels::cameraPreset(l, "endA"), "End A");
    EXPECT_EQ(CatalogLabels::fieldViewMetadata(l, "perspective", sports::FieldViewCoverage::goalA),
              "3D · End A");
    EXPECT_EQ(CatalogLabels::fieldViewMetadata(l, "top", sports::FieldViewCoverage::full), "TOP · Full");
    // The phone words the same view differently: the mode is "2D" instead of "TOP", and the
    // coverage is written out as "Full field" instead of "Full".
    EXPECT_EQ(CatalogLabels::fieldViewPhoneMetadata(l, "top", sports::FieldViewCoverage::full),
              "2D · Full field");
    EXPECT_EQ(CatalogLabels::fieldViewPhoneMetadata(l, "perspective", sports::FieldViewCoverage::goalB),
              "3D · End B");
}

// Every landmark of the sport profiles has a name, and only they have one.
TEST_F(CatalogLabelsTest, LandmarksOfEverySportHaveNames) {
    std::size_t count = 0;
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        for (const sports::SportLandmark& landmark : profile->pitch().landmarks) {
            const std::string label = CatalogLabels::landmark(l, landmark.code);
            // An unnamed landmark comes back as its own code, so a label equal to the code means
            // that its name is missing.
            EXPECT_NE(label, landmark.code);
            ++count;
        }
    }
    // The total over all sports, to be changed along with the profiles. It also keeps the test
    // from passing on loops that ran over nothing.
    EXPECT_EQ(count, 91u);
    EXPECT_EQ(CatalogLabels::landmark(l, "rugby.twenty_two_b"), "22-metre, goal B");
    EXPECT_EQ(CatalogLabels::landmark(l, "futsal.post_a_left"), "Post, goal A left");
    // For an unknown code the given text is used if there is one; without it, as in the next line,
    // the code itself is shown.
    EXPECT_EQ(CatalogLabels::landmark(l, "rugby.dead_ball", "Dead-ball line"), "Dead-ball line");
    EXPECT_EQ(CatalogLabels::landmark(l, "rugby.dead_ball"), "rugby.dead_ball");
}

TEST_F(CatalogLabelsTest, MatchesAndExports) {
    EXPECT_EQ(CatalogLabels::matchTab(l, "inPreparation"), "In preparation");
    // The last argument asks for the short form. "All" has the same text in both.
    EXPECT_EQ(CatalogLabels::matchTab(l, "inPreparation", true), "Prep");
    EXPECT_EQ(CatalogLabels::matchTab(l, "completed", true), "Done");
    EXPECT_EQ(CatalogLabels::matchTab(l, "all", true), "All");
    EXPECT_EQ(CatalogLabels::matchStatus(l, "draft"), "Draft");
    EXPECT_EQ(CatalogLabels::matchStatus(l, "ready"), "Ready");
    EXPECT_EQ(CatalogLabels::matchPlayerStatus(l, "inAnotherRole"), "In another role");
    EXPECT_EQ(CatalogLabels::exportAction(l, "mp4"), "Export MP4");
    // The third argument chooses between landscape and portrait. Having no tactic open gives a
    // count of 0 even for "current".
    EXPECT_EQ(CatalogLabels::exportSummary(l, "current", "pdf", false, 0), "0 tactics · PDF · Portrait");
    // "current" exports one tactic however many there are, so a count of 3 still reads as 1.
    EXPECT_EQ(CatalogLabels::exportSummary(l, "current", "png", true, 3), "1 tactic · PNG · Landscape");
    // A video has no page, so MP4 leaves the orientation out although the flag is set.
    EXPECT_EQ(CatalogLabels::exportSummary(l, "all", "mp4", true, 5), "5 tactics · MP4");
    // The first number is how many tactics were changed, the second how many were skipped. One
    // change with no skip needs no numbers. With no change, the skips decide the reason: some mean
    // that the substitute was already there, none that the player was not on the field.
    EXPECT_EQ(CatalogLabels::substitutionSummary(l, 3, 1),
              "Substitution saved in 3 tactics. Skipped 1 (substitute already assigned).");
    EXPECT_EQ(CatalogLabels::substitutionSummary(l, 1, 0), "Substitution saved.");
    EXPECT_EQ(CatalogLabels::substitutionSummary(l, 0, 2), "The substitute is already assigned there.");
    EXPECT_EQ(CatalogLabels::substitutionSummary(l, 0, 0), "That player is not on the field.");
    EXPECT_EQ(CatalogLabels::positionChangeSummary(l, 2, 1),
              "Positions swapped in 2 tactics. Skipped 1 (both players were not assigned).");
    EXPECT_EQ(CatalogLabels::positionChangeSummary(l, 1, 0), "Positions swapped.");
    // With nothing swapped, the skipped count of 3 is not mentioned; the message gives the reason
    // alone.
    EXPECT_EQ(CatalogLabels::positionChangeSummary(l, 0, 3), "Those players are not on the field together.");
}

TEST_F(CatalogLabelsTest, WorkspacesAndNicknames) {
    EXPECT_EQ(CatalogLabels::workspaceRole(l, "owner"), "Owner");
    EXPECT_EQ(CatalogLabels::workspaceRole(l, "viewer"), "Viewer");
    EXPECT_EQ(CatalogLabels::nicknameError(l, "reserved"), "That nickname is reserved.");
    // Four ways to fail share one message. Spaces alone count as no name, and the long one has 41
    // characters. The last has eight, well within the limit, and is refused for the tab inside it.
    for (const char* name : {"   ", "", "A name of far more than twenty characters", "Tab\tname"}) {
        EXPECT_EQ(CatalogLabels::workspaceNameError(l, name), "Name must be between 1 and 20 characters.")
            << name;
    }
}

}  // namespace
}  // namespace corvane
