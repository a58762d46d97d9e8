/*
 * Builds the match library's view from matches, teams and preparation counts, and supplies the
 * labels, codes and statuses it shows. Control enters at build, which filters by team, date and
 * search, counts the tabs, keeps the chosen tab's items, sorts them and picks a featured match.
 * Statuses are derived from the stored status, the kickoff and the counts at the given time, so
 * the same match can change status as time passes. Labels and week limits use the local time zone.
 * The merge functions prepare combined lists and keep the first entry for an id found in both
 * inputs.
 */
#include "features/matches/domain/match_library.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <unordered_map>
#include <vector>

#include "core/text/unicode/unicode_text.h"
#include "core/text/utf16.h"

namespace corvane::matches {

namespace match_library_detail {

// Words that abbreviation does not count as name words. They are in capitals because the name is
// upper-cased before the comparison.
constexpr std::array<std::string_view, 14> kClubWords{"FC",  "CF",  "AC", "AS", "SC", "CD", "UD",
                                                      "AFC", "THE", "DE", "DA", "DO", "DI", "OF"};
// Indexed by tm_wday, which starts at 0 for Sunday, so the order must not change.
constexpr std::array<const char*, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed by tm_mon, which starts at 0 for January.
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Only ASCII capitals and digits pass; each byte of a non-ASCII UTF-8 character fails.
bool isCodeCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isBlank(const std::optional<std::string>& text) {
    return !text || text::trim(*text).empty();
}

std::tm localFields(Timestamp instant) {
    // Floor rounds towards the past, so half a second before the epoch becomes -1 and not 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(instant).time_since_epoch().count();
    const auto value = static_cast<std::time_t>(seconds);
    std::tm fields{};
    localtime_r(&value, &fields);
    return fields;
}

Timestamp fromLocalFields(std::tm fields) {
    // Lets mktime work out daylight saving for the date itself. The fields may have been moved
    // from another day, whose flag could be wrong by an hour.
    fields.tm_isdst = -1;
    return Timestamp{std::chrono::seconds{static_cast<std::int64_t>(mktime(&fields))}};
}

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The needle must already be trimmed and lower-cased, as build does, because only the haystacks
// are lowered here.
bool passesSearch(const MatchLibraryItem& item, const std::string& needle) {
    if (needle.empty()) {
        return true;
    }
    const std::string haystacks[] = {
        item.home ? item.home->name : std::string("Home"),
        item.away ? item.away->name : std::string("Away"),
        item.homeCode(),
        item.awayCode(),
        item.match.venue.value_or(""),
        item.match.competition.value_or(""),
    };
    for (const std::string& haystack : haystacks) {
        if (text::lowerUnicode(haystack).find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A kickoff exactly at now is past and not upcoming, so the two filters never overlap. A match
// without a kickoff passes upcoming but neither thisWeek nor past. The week includes its first
// instant and excludes its last.
bool passesDate(const db::Matche& match, MatchLibraryDateFilter filter, Timestamp now,
                const std::pair<Timestamp, Timestamp>& week) {
    switch (filter) {
        case MatchLibraryDateFilter::any:
            return true;
        case MatchLibraryDateFilter::upcoming:
            return !match.kickoffAt || *match.kickoffAt > now;
        case MatchLibraryDateFilter::thisWeek:
            return match.kickoffAt && *match.kickoffAt >= week.first && *match.kickoffAt < week.second;
        case MatchLibraryDateFilter::past:
            return match.kickoffAt && *match.kickoffAt <= now;
    }
    return true;
}

bool isArchived(const db::Matche& match) {
    return match.status == "archived";
}

// Drafts have no tab of their own and appear only under all. These rules must agree with the tab
// counting in build, or a tab's number would differ from its list.
bool passesTab(const MatchLibraryItem& item, MatchLibraryTab tab) {
    switch (tab) {
        case MatchLibraryTab::all:
            return !isArchived(item.match);
        case MatchLibraryTab::inPreparation:
            return item.status == MatchLibraryStatus::inPreparation;
        case MatchLibraryTab::ready:
            return item.status == MatchLibraryStatus::ready;
        case MatchLibraryTab::completed:
            return item.status == MatchLibraryStatus::completed;
        case MatchLibraryTab::archived:
            return isArchived(item.match);
    }
    return false;
}

// Each order uses a stable sort, so items that compare equal keep the order they came in.
void sortItems(std::vector<MatchLibraryItem>& items, MatchLibrarySort sort) {
    switch (sort) {
        case MatchLibrarySort::recent:
            std::stable_sort(items.begin(), items.end(),
                             [](const MatchLibraryItem& a, const MatchLibraryItem& b) {
                                 return a.match.updatedAt > b.match.updatedAt;
                             });
            return;
        case MatchLibrarySort::kickoff:
            std::stable_sort(items.begin(), items.end(),
                             [](const MatchLibraryItem& a, const MatchLibraryItem& b) {
                                 // Items without a kickoff go last. Two such items compare as
                                 // equal, which the sort needs for a consistent order.
                                 if (!a.match.kickoffAt || !b.match.kickoffAt) {
                                     return a.match.kickoffAt.has_value() && !b.match.kickoffAt.has_value();
                                 }
                                 return *a.match.kickoffAt < *b.match.kickoffAt;
                             });
            return;
        case MatchLibrarySort::name: {
            // Lower-cased once per item, not once per comparison.
            std::vector<std::pair<std::string, MatchLibraryItem>> keyed;
            keyed.reserve(items.size());
            for (MatchLibraryItem& item : items) {
                // The title has to be read before the item is moved on the next line.
                std::string key = text::lowerUnicode(item.title());
                keyed.emplace_back(std::move(key), std::move(item));
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            items.clear();
            for (auto& [key, item] : keyed) {
                items.push_back(std::move(item));
            }
            return;
        }
    }
}

// The enumerator's value is used as an unchecked index, so each list below must have one name per
// enumerator, in enum order. Index 2 of the tab list gives "MatchLibraryTab.ready".
template <typename E, std::size_t N>
std::string enumText(const char* type, E value, const std::array<const char*, N>& names) {
    return std::string(type) + "." + names[static_cast<std::size_t>(value)];
}

}  // namespace match_library_detail

using namespace match_library_detail;

std::string toString(MatchLibraryTab value) {
    return enumText("MatchLibraryTab", value,
                    std::array<const char*, 5>{"all", "inPreparation", "ready", "completed", "archived"});
}
std::string toString(MatchLibraryStatus value) {
    return enumText("MatchLibraryStatus", value,
                    std::array<const char*, 5>{"draft", "inPreparation", "ready", "completed", "archived"});
}
std::string toString(MatchLibraryDateFilter value) {
    return enumText("MatchLibraryDateFilter", value,
                    std::array<const char*, 4>{"any", "upcoming", "thisWeek", "past"});
}
std::string toString(MatchLibrarySort value) {
    return enumText("MatchLibrarySort", value, std::array<const char*, 3>{"recent", "kickoff", "name"});
}
std::string toString(MatchLibraryLayout value) {
    return enumText("MatchLibraryLayout", value, std::array<const char*, 2>{"grid", "list"});
}
std::string toString(MatchLibraryScope value) {
    return enumText("MatchLibraryScope", value, std::array<const char*, 3>{"all", "workspace", "shared"});
}

MatchLibraryQuery MatchLibraryQuery::copyWith(const Changes& changes) const {
    MatchLibraryQuery next = *this;
    if (changes.search) {
        next.search = *changes.search;
    }
    // An absent teamId means "keep", so removing the team needs its own flag. The flag wins when
    // both are set.
    if (changes.clearTeam) {
        next.teamId.reset();
    } else if (changes.teamId) {
        next.teamId = changes.teamId;
    }
    next.tab = changes.tab.value_or(tab);
    next.date = changes.date.value_or(date);
    next.sort = changes.sort.value_or(sort);
    next.layout = changes.layout.value_or(layout);
    next.scope = changes.scope.value_or(scope);
    return next;
}

std::string MatchLibraryItem::title() const {
    return (home ? home->name : std::string("Home")) + " vs " + (away ? away->name : std::string("Away"));
}

// With no home team the code comes from the word "Home", which abbreviation cuts to "HOM".
std::string MatchLibraryItem::homeCode() const {
    return MatchLibrary::codeFor(home, home ? std::string_view(home->name) : std::string_view("Home"));
}

std::string MatchLibraryItem::awayCode() const {
    return MatchLibrary::codeFor(away, away ? std::string_view(away->name) : std::string_view("Away"));
}

// Notes are one text field, so the count is 0 or 1.
int MatchLibraryItem::noteCount() const {
    return isBlank(match.notes) ? 0 : 1;
}

int MatchLibrarySnapshot::tabCount(MatchLibraryTab tab) const {
    const auto found = tabCounts.find(tab);
    return found == tabCounts.end() ? 0 : found->second;
}

// The tab counts are taken after the filters, so a zero alone could be the work of a search, team
// or date choice. Only with none of them set does it mean an empty library.
bool MatchLibrarySnapshot::isEmptyLibrary() const {
    return tabCount(MatchLibraryTab::all) == 0 && text::trim(query.search).empty() && !query.teamId &&
           query.date == MatchLibraryDateFilter::any;
}

bool MatchLibrarySnapshot::isEmptyFilter() const {
    return !isEmptyLibrary() && items.empty();
}

MatchLibrarySnapshot MatchLibrary::build(const std::map<std::string, MatchPrepCounts>& counts,
                                         const std::vector<db::Matche>& matches, Timestamp now,
                                         const MatchLibraryQuery& query, const std::vector<db::Team>& teams) {
    // Keys and pointers refer into the caller's teams, which must stay unchanged during the build.
    // If an id occurs twice, emplace keeps the first team.
    std::unordered_map<std::string_view, const db::Team*> teamsById;
    teamsById.reserve(teams.size());
    for (const db::Team& team : teams) {
        teamsById.emplace(team.id, &team);
    }
    const auto teamOf = [&](const std::string& id) -> std::optional<db::Team> {
        const auto found = teamsById.find(id);
        return found == teamsById.end() ? std::nullopt : std::optional(*found->second);
    };

    const std::string needle = text::lowerUnicode(text::trim(query.search));
    const auto week = weekBounds(now);
    std::set<std::string_view> involved;
    MatchLibrarySnapshot snapshot{query, {}, {}, {}, std::nullopt};
    for (const MatchLibraryTab tab : kMatchLibraryTabs) {
        // Gives each listed tab an entry, so tabs without matches are present with 0.
        snapshot.tabCounts[tab] = 0;
    }
    std::vector<MatchLibraryItem> filtered;
    filtered.reserve(matches.size());
    for (const db::Matche& match : matches) {
        // Recorded before any filter. Otherwise choosing one team would shrink the offered teams
        // to that team and its opponents.
        involved.insert(match.homeTeamId);
        involved.insert(match.awayTeamId);
        if (query.teamId && match.homeTeamId != *query.teamId && match.awayTeamId != *query.teamId) {
            continue;
        }
        if (!passesDate(match, query.date, now, week)) {
            continue;
        }
        const auto found = counts.find(match.id);
        // A match with no recorded counts is treated as having the default ones.
        const MatchPrepCounts prep = found == counts.end() ? MatchPrepCounts{} : found->second;
        MatchLibraryItem item{match,      teamOf(match.homeTeamId),    teamOf(match.awayTeamId),
                              prep,       statusFor(match, prep, now), readyTaskCount(match, prep),
                              kTotalTasks};
        // Search comes last because it needs the finished item, with its team names and codes.
        if (!passesSearch(item, needle)) {
            continue;
        }
        filtered.push_back(std::move(item));
    }

    // Counting happens before the tab choice, so the numbers do not change when the user switches
    // tabs. It must also precede the next loop, which moves items out of the list.
    for (const MatchLibraryItem& item : filtered) {
        if (isArchived(item.match)) {
            ++snapshot.tabCounts[MatchLibraryTab::archived];
            continue;
        }
        ++snapshot.tabCounts[MatchLibraryTab::all];
        switch (item.status) {
            case MatchLibraryStatus::inPreparation:
                ++snapshot.tabCounts[MatchLibraryTab::inPreparation];
                break;
            case MatchLibraryStatus::ready:
                ++snapshot.tabCounts[MatchLibraryTab::ready];
                break;
            case MatchLibraryStatus::completed:
                ++snapshot.tabCounts[MatchLibraryTab::completed];
                break;
            default:
                break;
        }
    }

    for (MatchLibraryItem& item : filtered) {
        if (passesTab(item, query.tab)) {
            snapshot.items.push_back(std::move(item));
        }
    }
    sortItems(snapshot.items, query.sort);

    for (const db::Team& team : teams) {
        if (involved.contains(team.id)) {
            snapshot.teams.push_back(team);
        }
    }

    // Looks only at the items of the chosen tab and takes the earliest kickoff still ahead. On a
    // tie the strict comparison keeps the one sorted first. The pointer refers into
    // snapshot.items, which must not change from here on.
    const MatchLibraryItem* featured = nullptr;
    for (const MatchLibraryItem& item : snapshot.items) {
        const auto& kickoff = item.match.kickoffAt;
        if (kickoff && *kickoff > now && (!featured || *kickoff < *featured->match.kickoffAt)) {
            featured = &item;
        }
    }
    if (!featured) {
        // No item here has a future kickoff, so a match in preparation is one without a kickoff;
        // the first in sort order is taken.
        for (const MatchLibraryItem& item : snapshot.items) {
            if (item.status == MatchLibraryStatus::inPreparation) {
                featured = &item;
                break;
            }
        }
    }
    if (featured) {
        snapshot.featuredId = featured->match.id;
    }
    return snapshot;
}

// The order of the tests decides: archived and done outrank the clock, and a kickoff that has been
// reached outranks any preparation.
MatchLibraryStatus MatchLibrary::statusFor(const db::Matche& match, const MatchPrepCounts& counts,
                                           Timestamp now) {
    if (match.status == "archived") {
        return MatchLibraryStatus::archived;
    }
    if (match.status == "done") {
        return MatchLibraryStatus::completed;
    }
    if (match.kickoffAt && *match.kickoffAt <= now) {
        return MatchLibraryStatus::completed;
    }
    const bool hasTactics = counts.tacticCount > 0;
    // A match marked upcoming is ready once it has a tactic, even without a kickoff time.
    if (match.status == "upcoming" && hasTactics) {
        return MatchLibraryStatus::ready;
    }
    // Past kickoffs have already returned, so this one lies ahead and only the tactics decide.
    if (match.kickoffAt) {
        return hasTactics ? MatchLibraryStatus::ready : MatchLibraryStatus::inPreparation;
    }
    // Any sign of work lifts a match out of draft: a venue alone is enough, while a venue of
    // blanks is not.
    if (!isBlank(match.venue) || !isBlank(match.competition) || !isBlank(match.notes) || hasTactics ||
        match.status == "upcoming") {
        return MatchLibraryStatus::inPreparation;
    }
    return MatchLibraryStatus::draft;
}

// Scores one point each for kickoff, venue, competition, lineup and tactics, giving 0 to 5.
// Kickoff, venue and one tactic give 3; three tactics still give one point. Since build stores the
// result beside kTotalTasks, a new check here affects that total too.
int MatchLibrary::readyTaskCount(const db::Matche& match, const MatchPrepCounts& counts) {
    return (match.kickoffAt ? 1 : 0) + (isBlank(match.venue) ? 0 : 1) + (isBlank(match.competition) ? 0 : 1) +
           (counts.lineupCount > 0 ? 1 : 0) + (counts.tacticCount > 0 ? 1 : 0);
}

// Works from the kickoff alone and ignores the stored status. A kickoff exactly at now gives
// "done", in line with statusFor.
std::string MatchLibrary::restoreStatus(const db::Matche& match, Timestamp now) {
    if (!match.kickoffAt) {
        return "draft";
    }
    return *match.kickoffAt > now ? "upcoming" : "done";
}

std::string MatchLibrary::kickoffLabel(const std::optional<Timestamp>& kickoff) {
    if (!kickoff) {
        return "Kickoff TBC";
    }
    const std::tm local = localFields(*kickoff);
    // The day is not padded but hour and minute are, as in "Sat, 7 Mar • 15:05".
    return std::string(kWeekdays[static_cast<std::size_t>(local.tm_wday)]) + ", " +
           std::to_string(local.tm_mday) + " " + kMonths[static_cast<std::size_t>(local.tm_mon)] +
           " \xE2\x80\xA2 " + twoDigits(local.tm_hour) + ":" + twoDigits(local.tm_min);
}

std::string MatchLibrary::kindLabel(const db::Matche& match) {
    // A competition of blanks only is treated like a missing one.
    const std::string competition = text::trim(match.competition.value_or(""));
    return competition.empty() ? std::string("FRIENDLY MATCH") : text::upperUnicode(competition);
}

// Two or more name words give the initials of the first three: "FC North Harbour United" drops FC
// and gives "NHU". Otherwise the first three code characters of the whole name are used, club
// words included: "FC Harbour" gives "FCH".
std::string MatchLibrary::abbreviation(std::string_view name) {
    // Full case mapping: "ß" becomes "SS", a letter of the code alphabet.
    const std::string upper = text::upperUnicode(name);
    std::vector<std::string> words;
    std::string current;
    const auto endWord = [&] {
        bool clubWord = false;
        for (const std::string_view word : kClubWords) {
            clubWord = clubWord || current == word;
        }
        // Neighbouring separators, as in " - ", end a word that has no letters, so empty ones are
        // dropped here.
        if (!current.empty() && !clubWord) {
            words.push_back(current);
        }
        current.clear();
    };
    for (const char c : upper) {
        if (isCodeCharacter(c)) {
            current.push_back(c);
        } else {
            endWord();
        }
    }
    // The last word has no separator after it and would be lost without this call.
    endWord();
    if (words.size() >= 2) {
        std::string code;
        for (std::size_t i = 0; i < words.size() && i < 3; ++i) {
            code.push_back(words[i].front());
        }
        return code;
    }
    std::string kept;
    for (const char c : upper) {
        if (isCodeCharacter(c)) {
            kept.push_back(c);
        }
    }
    // Reached by an empty name or one without a single code character.
    if (kept.empty()) {
        return "TBD";
    }
    return kept.size() <= 3 ? kept : kept.substr(0, 3);
}

// A team's own short code wins and is not cut to three characters. A blank one falls through to
// the name.
std::string MatchLibrary::codeFor(const std::optional<db::Team>& team, std::string_view fallbackName) {
    if (team && team->shortCode) {
        const std::string code = text::upperUnicode(text::trim(*team->shortCode));
        if (!code.empty()) {
            return code;
        }
    }
    return abbreviation(fallbackName);
}

std::vector<db::Matche> MatchLibrary::merge(const std::vector<db::Matche>& own,
                                            const std::vector<db::Matche>& shared) {
    // The views point into own and not into merged, so they stay valid while merged grows.
    std::set<std::string_view> ids;
    for (const db::Matche& match : own) {
        ids.insert(match.id);
    }
    // Own matches come first in their order, and a shared match with the same id is left out.
    std::vector<db::Matche> merged = own;
    for (const db::Matche& match : shared) {
        if (!ids.contains(match.id)) {
            merged.push_back(match);
        }
    }
    return merged;
}

std::vector<db::Team> MatchLibrary::mergeTeams(const std::vector<db::Team>& first,
                                               const std::vector<db::Team>& second) {
    std::set<std::string> ids;
    std::vector<db::Team> merged;
    for (const auto* list : {&first, &second}) {
        for (const db::Team& team : *list) {
            // The insert reports whether the id was new, so the first team with an id wins, within
            // one list as well as across both.
            if (ids.insert(team.id).second) {
                merged.push_back(team);
            }
        }
    }
    return merged;
}

std::set<std::string> MatchLibrary::involvedTeamIds(const std::vector<db::Matche>& matches) {
    std::set<std::string> ids;
    for (const db::Matche& match : matches) {
        ids.insert(match.homeTeamId);
        ids.insert(match.awayTeamId);
    }
    return ids;
}

std::pair<Timestamp, Timestamp> MatchLibrary::weekBounds(Timestamp now) {
    std::tm monday = localFields(now);
    // Shifts the week to start on Monday: Monday 1 becomes 0, Wednesday 3 becomes 2 and Sunday 0
    // becomes 6.
    const int daysSinceMonday = (monday.tm_wday + 6) % 7;
    // The day may drop to zero or below; Wednesday the 1st gives -1, which mktime turns into the
    // right day of the previous month.
    monday.tm_mday -= daysSinceMonday;
    monday.tm_hour = 0;
    monday.tm_min = 0;
    monday.tm_sec = 0;
    std::tm nextMonday = monday;
    // Adds seven calendar days and not 168 hours, so the limit stays at local midnight in a week
    // when the clocks change.
    nextMonday.tm_mday += 7;
    return {fromLocalFields(monday), fromLocalFields(nextMonday)};
}

}  // namespace corvane::matches
