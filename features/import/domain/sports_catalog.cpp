/*
 * Turns the loosely typed JSON rows of the sports service into teams, players and fixtures, and
 * decides which lookups are allowed and which text an error reply yields. Small readers at the top
 * treat a missing or null member as absent, so the builders below can chain them without checks of
 * their own. A team or player without an id or a name yields no item, while an unreadable optional
 * field is just left empty. Players from squads, season rows and profiles meet in one field
 * reader, and the merging functions then join two such lists by external id.
 */
#include "features/import/domain/sports_catalog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <vector>

#include "core/json/json.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"
#include "features/roster/domain/player_profile.h"

namespace corvane::import {

namespace {

using Json = SportsCatalog::Json;

constexpr std::array<std::string_view, 8> kAllowedSports = {
    "football", "basketball", "volleyball", "handball", "hockey", "baseball", "american-football", "rugby"};
// The whole text before the `?` is compared with these, so "players" does not cover
// "players/squads"; a nested endpoint needs its own entry.
constexpr std::array<std::string_view, 7> kAllowedPaths = {
    "countries", "leagues", "teams", "players", "players/profiles", "players/squads", "fixtures"};

// The member of an object, or nothing when the value is not an object, lacks it or holds null.
const Json* catalogMember(const Json* object, std::string_view key) {
    // A null object is accepted, which lets reads nest: the name of an absent venue is simply
    // null. The pointer returned leads into the reply, so it holds only while that reply lives
    // unchanged.
    if (object == nullptr || !object->is_object()) {
        return nullptr;
    }
    const auto found = object->find(key);
    if (found == object->end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

// The member when it is an object.
const Json* catalogObject(const Json* object, std::string_view key) {
    const Json* value = catalogMember(object, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

// A scalar's text: a text as it is, a number in decimal, a truth value by name.
std::string scalarText(const Json& value) {
    // `dump` would put quotes around a text, hence the split; the number 33 becomes "33". An
    // object or a list would come out as JSON, so a caller that cannot use that has to rule it out
    // first.
    return value.is_string() ? value.get_ref<const std::string&>() : value.dump();
}

// The text of a value: none for absent, objects and lists; trimmed; none for "" and "null".
std::optional<std::string> catalogText(const Json* value) {
    if (value == nullptr || value->is_null() || value->is_object() || value->is_array()) {
        return std::nullopt;
    }
    // The local may share the name of the `text` namespace, because the lookup of a name before
    // `::` ignores variables.
    std::string text = text::trim(scalarText(*value));
    if (text.empty() || text == "null") {
        return std::nullopt;
    }
    return text;
}

// A value taken as text: absent is empty; any other value in its generic text form, trimmed.
std::string asCatalogText(const Json* value) {
    // Unlike `catalogText`, this keeps the word "null" as a text and turns an object into its JSON
    // instead of treating both as absent.
    if (value == nullptr || value->is_null()) {
        return {};
    }
    return text::trim(scalarText(*value));
}

// A passed text by the same rule as a member's.
std::optional<std::string> catalogText(std::string_view raw) {
    std::string text = text::trim(raw);
    if (text.empty() || text == "null") {
        return std::nullopt;
    }
    return text;
}

// Bridges the two conventions: the empty text `asCatalogText` gives for an absent value becomes
// "no value" in an optional field.
std::optional<std::string> nonEmpty(std::string text) {
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

// The null check on the value matters for pointers that do not come from `catalogMember`, such as
// the address `parseMetric` passes on.
bool isPresent(const Json* value) {
    return value != nullptr && !value->is_null();
}

// The object of a row's member when it is one, else the row itself.
const Json& objectOrRow(const Json& row, std::string_view key) {
    // Lets one builder read both reply forms: {"team": {"id": 1}} and a bare {"id": 1} lead to the
    // same fields. The reference leads into `row`, so it must not outlive it.
    const Json* inner = catalogObject(&row, key);
    return inner != nullptr ? *inner : row;
}

// Compares characters instead of calling `isdigit`, which must not be given a negative `char`; a
// byte of a multi-byte UTF-8 character is simply no digit here.
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of a run of digits from `at`.
std::size_t digitsEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && isAsciiDigit(text[at])) {
        ++at;
    }
    return at;
}

// A decimal number written out whole ("1.85", "-2", "1e3", ".5"); none for anything else. Read by
// hand: these run for every row of a reply.
std::optional<double> readDecimal(const std::string& text) {
    // The scan only checks the form and `strtod` converts at the end. In "-1.5e2" it passes the
    // sign, "1", ".5" and "e2", reaches the end and yields -150. One side of the dot needs digits,
    // so "5." and ".5" pass and "." does not.
    std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::size_t whole = digitsEnd(text, at);
    bool digits = whole > at;
    at = whole;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = digitsEnd(text, at + 1);
        digits = digits || fraction > at + 1;
        at = fraction;
    }
    if (!digits) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t end = digitsEnd(text, exponent);
        if (end == exponent) {
            return std::nullopt;
        }
        at = end;
    }
    // Text left over, such as the unit in "80 kg", makes the whole unreadable; `strtod` alone
    // would stop at the blank and return 80.
    if (at != text.size()) {
        return std::nullopt;
    }
    return std::strtod(text.c_str(), nullptr);
}

std::optional<std::int64_t> readWhole(const std::string& text) {
    const std::size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::size_t end = digitsEnd(text, start);
    // Eighteen digits always fit into 64 signed bits, whose largest value has nineteen, so
    // `strtoll` cannot overflow. A longer text gives none instead of a clamped number; leading
    // zeros count as digits too.
    if (end == start || end != text.size() || end - start > 18) {
        return std::nullopt;
    }
    return std::strtoll(text.c_str(), nullptr, 10);
}

bool isRegexSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Decides what may not follow a unit: in "70 mm" the second "m" is a word character, so the first
// is not taken for metres.
bool isWordChar(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The first number ("181", "1.85") followed by optional blanks and the unit (ignoring case), and
// with `wordEnd` nothing of a word right after the unit; the number's text, or none. The leftmost
// match, with a fraction preferred, as a regular expression search would find it.
std::optional<std::string> numberBeforeUnit(std::string_view text, std::string_view unit, bool wordEnd) {
    // `unit` must be passed in lower case, since only the characters of the text are lowered
    // before the comparison.
    const auto unitAt = [&](std::size_t at) {
        if (at + unit.size() > text.size()) {
            return false;
        }
        for (std::size_t i = 0; i < unit.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(text[at + i])) != unit[i]) {
                return false;
            }
        }
        const std::size_t after = at + unit.size();
        return !wordEnd || after == text.size() || !isWordChar(text[after]);
    };
    // The digits are tried in turn as a start until one fits: in "6 ft, 185 cm" the 6 fails
    // because "ft" follows, and the search goes on to find "185".
    for (std::size_t start = 0; start < text.size(); ++start) {
        if (!isAsciiDigit(text[start])) {
            continue;
        }
        const std::size_t whole = digitsEnd(text, start);
        std::vector<std::size_t> ends;
        // For "1.85 m" the candidate ends are after "1.85" and after "1"; the longer one goes in
        // first and is tried first.
        if (whole + 1 < text.size() && text[whole] == '.' && isAsciiDigit(text[whole + 1])) {
            ends.push_back(digitsEnd(text, whole + 1));
        }
        ends.push_back(whole);
        for (const std::size_t end : ends) {
            std::size_t at = end;
            while (at < text.size() && isRegexSpace(text[at])) {
                ++at;
            }
            if (unitAt(at)) {
                return std::string(text.substr(start, end - start));
            }
        }
    }
    return std::nullopt;
}

// One capital letter (Latin-1 capitals too), a dot, blanks, then something: "J. Smith".
bool isInitialsForm(std::string_view name) {
    // Works on UTF-8 bytes, so an accented capital takes two: "É. Smith" starts with C3 89 and its
    // dot is expected at index 2. The blank is required, so "J.Smith" is not of this form, while
    // "J. P. Smith" is.
    std::size_t at = 0;
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') {
        at = 1;
    } else if (name.size() >= 2 && static_cast<unsigned char>(name[0]) == 0xC3) {
        // U+00C0..U+00DE without U+00D7 (the multiplication sign) are C3 80..C3 9E.
        const auto second = static_cast<unsigned char>(name[1]);
        if (second < 0x80 || second > 0x9E || second == 0x97) {
            return false;
        }
        at = 2;
    } else {
        return false;
    }
    if (at >= name.size() || name[at] != '.') {
        return false;
    }
    ++at;
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    const std::size_t blanksStart = at;
    while (at < name.size() && isBlank(name[at])) {
        ++at;
    }
    return at > blanksStart && at < name.size();
}

// The order of the arguments is the whole priority: the first that is not blank wins and comes
// back trimmed, so a value of mere blanks cannot hide a usable second one.
std::optional<std::string> preferText(const std::optional<std::string>& first,
                                      const std::optional<std::string>& second) {
    for (const auto* candidate : {&first, &second}) {
        if (*candidate) {
            std::string trimmed = text::trim(**candidate);
            if (!trimmed.empty()) {
                return trimmed;
            }
        }
    }
    return std::nullopt;
}

// The two name parts beat `name`, which may hold only initials: "John" and "Smith" beside the name
// "J. Smith" give "John Smith". One part alone serves only when `name` is absent too, and an empty
// result makes `playerFromFields` drop the player.
std::string playerName(const Json& player) {
    const std::optional<std::string> first = catalogText(catalogMember(&player, "firstname"));
    const std::optional<std::string> last = catalogText(catalogMember(&player, "lastname"));
    if (first && last) {
        return *first + " " + *last;
    }
    if (auto name = catalogText(catalogMember(&player, "name"))) {
        return *name;
    }
    return first.value_or(last.value_or(""));
}

// None is returned without an id or a name, and `fixtureFromResponse` then drops the whole
// fixture. The sport is fixed, so this reader suits football fixtures alone.
std::optional<SportsCatalogItem> teamSide(const Json* side) {
    if (side == nullptr || !side->is_object() || !isPresent(catalogMember(side, "id"))) {
        return std::nullopt;
    }
    std::string name = asCatalogText(catalogMember(side, "name"));
    if (name.empty()) {
        return std::nullopt;
    }
    SportsCatalogItem item{.sportId = "football",
                           .level = SportsCatalogLevel::team,
                           .externalId = asCatalogText(catalogMember(side, "id")),
                           .name = std::move(name)};
    item.shortCode = nonEmpty(text::upperAscii(asCatalogText(catalogMember(side, "code"))));
    item.logoUrl = catalogText(catalogMember(side, "logo"));
    return item;
}

// The number of the statistics entry that chooses it: `games.number`, else its own `number`.
bool hasUsableNumber(const Json& entry) {
    // A `games.number` that is not null settles the question even when it is unusable; the entry's
    // own number is looked at only when the other is absent.
    const Json* number = catalogMember(catalogObject(&entry, "games"), "number");
    if (number == nullptr) {
        number = catalogMember(&entry, "number");
    }
    if (number == nullptr) {
        return false;
    }
    // A number sent as text counts when it is whole: "10" does, "-" does not.
    return number->is_number() ||
           (number->is_string() && readWhole(text::trim(number->get_ref<const std::string&>())));
}

// Rounds a measure to a whole number (metres and centimetre-looking metres times 100), then
// keeps it in its range.
std::optional<std::int64_t> metricAsInt(double value, std::string_view unit, bool alreadyScaled) {
    // A value of 1.85 asked for in cm lies above 0.5 and at most at 3.5, so it is taken for metres
    // and becomes 185, while 185 stays as it is. Results outside 50 to 300 cm or 10 to 400 kg are
    // dropped, not clamped: 3.4 becomes 340 and gives none.
    double scaled = value;
    if (!alreadyScaled) {
        if (unit == "m" || (unit == "cm" && value > 0.5 && value <= 3.5)) {
            scaled = value * 100;
        }
    }
    // The range is checked on the double: a cast of 2^63 or more is undefined.
    const double whole = std::round(scaled);
    const auto within = [whole](double low, double high) -> std::optional<std::int64_t> {
        return whole >= low && whole <= high ? std::optional(static_cast<std::int64_t>(whole)) : std::nullopt;
    };
    if (unit == "cm" || unit == "m") {
        return within(50, 300);
    }
    if (unit == "kg") {
        return within(10, 400);
    }
    return std::nullopt;
}

std::optional<std::int64_t> parseMetricAs(const Json* value, std::string_view unit) {
    if (!isPresent(value)) {
        return std::nullopt;
    }
    // An object is opened by the unit and its member read by this same function: {"meters":
    // "1.93"} asked for in cm becomes "1.93" in m, then 193. `meters` goes before `cm`,
    // `kilograms` before `kg`, and `value` is the last resort. Once a member is chosen the others
    // are not tried, even if it turns out unreadable.
    if (value->is_object()) {
        const Json* taken = nullptr;
        std::string_view readUnit = unit;
        if (unit == "cm") {
            taken = catalogMember(value, "meters");
            if (taken != nullptr) {
                readUnit = "m";
            } else {
                taken = catalogMember(value, "cm");
            }
        } else if (unit == "kg") {
            taken = catalogMember(value, "kilograms");
            if (taken == nullptr) {
                taken = catalogMember(value, "kg");
            }
        }
        if (taken == nullptr) {
            taken = catalogMember(value, "value");
        }
        // When no member was found `taken` is null, and the nested call ends at its first check.
        return parseMetricAs(taken, readUnit);
    }
    if (value->is_number()) {
        return metricAsInt(value->get<double>(), unit, false);
    }
    if (!value->is_string()) {
        return std::nullopt;
    }
    const std::string text = text::trim(value->get_ref<const std::string&>());
    if (text.empty() || text == "null") {
        return std::nullopt;
    }
    // The asked unit is searched for first, so "6 ft (183 cm)" gives 183. A hit is final: if its
    // number is out of range, the readings below are not tried.
    if (const std::optional<std::string> found = numberBeforeUnit(text, unit, false)) {
        const std::optional<double> number = readDecimal(*found);
        return number ? metricAsInt(*number, unit, false) : std::nullopt;
    }
    if (unit == "cm") {
        if (const std::optional<std::string> found = numberBeforeUnit(text, "m", true)) {
            const std::optional<double> metres = readDecimal(*found);
            // The metres are scaled here and flagged as done. Without the flag "0.02 m" would
            // become 2, look like metres again and end as 200; with it, 2 is out of range and
            // gives none.
            return metres ? metricAsInt(*metres * 100, unit, true) : std::nullopt;
        }
    }
    // Without a known unit the whole text has to be a number; for cm both "185" and "1.85" end as
    // 185.
    const std::optional<double> number = readDecimal(text);
    return number ? metricAsInt(*number, unit, false) : std::nullopt;
}

}  // namespace

// Allowed lookups.

bool SportsCatalog::isAllowedSport(std::string_view sportId) {
    return std::find(kAllowedSports.begin(), kAllowedSports.end(), sportId) != kAllowedSports.end();
}

bool SportsCatalog::isAllowedPath(std::string_view rawPath) {
    const std::string path = text::trim(rawPath);
    // These checks cover the whole trimmed text, the query included, so ".." or "://" in a
    // parameter refuses the path as well.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/' ||
        path.find("://") != std::string::npos) {
        return false;
    }
    // Without a `?` the position is `npos`, and `substr` then returns the whole path as the
    // endpoint.
    const std::size_t question = path.find('?');
    const std::string endpoint = path.substr(0, question);
    if (std::find(kAllowedPaths.begin(), kAllowedPaths.end(), endpoint) == kAllowedPaths.end()) {
        return false;
    }
    if (endpoint == "countries") {
        // This endpoint takes no query, so even a bare trailing `?` is refused. The others need
        // exactly one `?` with something after it.
        return question == std::string::npos;
    }
    if (question == std::string::npos || path.find('?', question + 1) != std::string::npos) {
        return false;
    }
    const std::string query = path.substr(question + 1);
    if (query.empty()) {
        return false;
    }
    if (endpoint == "fixtures") {
        // A fixture lookup has to name a team or an id and must not ask for live games:
        // "fixtures?team=33&next=12" passes, "fixtures?live=all&team=33" does not.
        return query.find("live=") == std::string::npos &&
               (query.find("team=") != std::string::npos || query.find("id=") != std::string::npos);
    }
    return true;
}

// Error texts.

bool SportsCatalog::storedKeyRejected(std::string_view message) {
    // The message is lowered before the search, so "Error: Invalid API key." matches. A phrase
    // added to the list has to be in lower case, or it can never be found.
    const std::string lower = text::lowerAscii(message);
    for (const char* phrase : {"missing application key", "invalid application key", "invalid api key"}) {
        if (lower.find(phrase) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> SportsCatalog::functionErrorCode(const Json& details) {
    const Json* code = catalogMember(&details, "code");
    // Only a code sent as text is taken; a number such as 401 gives none and leaves the choice of
    // a code to the caller.
    if (code == nullptr || !code->is_string()) {
        return std::nullopt;
    }
    return nonEmpty(text::trim(code->get_ref<const std::string&>()));
}

std::string SportsCatalog::messageFromFunctionDetails(const Json& details,
                                                      std::optional<std::string_view> fallback) {
    // The sources go from specific to general: the error named in an object, details that are a
    // text themselves, the fallback, then a fixed sentence. A blank one passes to the next, so the
    // result is never empty.
    if (details.is_object()) {
        if (auto error = apiSportsError(details)) {
            return *error;
        }
    }
    if (details.is_string()) {
        if (std::string own = text::trim(details.get_ref<const std::string&>()); !own.empty()) {
            return own;
        }
    }
    if (fallback) {
        if (std::string trimmed = text::trim(*fallback); !trimmed.empty()) {
            return trimmed;
        }
    }
    return "Sports search failed.";
}

std::optional<std::string> SportsCatalog::apiSportsError(const Json& reply) {
    // An `error` that is an object or a list yields no text here and leads on to `errors`.
    if (auto error = catalogText(catalogMember(&reply, "error"))) {
        return error;
    }
    const Json* errors = catalogMember(&reply, "errors");
    if (errors == nullptr) {
        return std::nullopt;
    }
    if (errors->is_string()) {
        return catalogText(errors);
    }
    // An empty object ends here, while an empty list goes through the loop and gives none because
    // nothing was joined. Either way a reply with an empty `errors` counts as free of errors.
    if (!errors->is_array() && !(errors->is_object() && !errors->empty())) {
        return std::nullopt;
    }
    std::string joined;
    // Walking an object visits its values, not its keys: {"plan": "No access", "token": "Expired"}
    // becomes "No access Expired".
    for (const Json& entry : *errors) {
        const std::string text = asCatalogText(&entry);
        if (!text.empty()) {
            joined += joined.empty() ? text : " " + text;
        }
    }
    return nonEmpty(std::move(joined));
}

// Teams and players.

std::optional<SportsCatalogItem> SportsCatalog::teamFromResponse(const Json& row, std::string_view sportId) {
    const Json& team = objectOrRow(row, "team");
    const Json* id = catalogMember(&team, "id");
    std::string name = asCatalogText(catalogMember(&team, "name"));
    if (!isPresent(id) || name.empty()) {
        return std::nullopt;
    }
    SportsCatalogItem item{.sportId = std::string(sportId),
                           .level = SportsCatalogLevel::team,
                           .externalId = asCatalogText(id),
                           .name = std::move(name)};
    item.subtitle = nonEmpty(asCatalogText(catalogMember(&team, "country")));
    // The country may stand in the team or beside it, and the team's own goes first. The venue
    // below is read from `row` alone, as a neighbour of the team.
    if (!item.subtitle) {
        item.subtitle = nonEmpty(asCatalogText(catalogMember(&row, "country")));
    }
    item.shortCode = nonEmpty(text::upperAscii(asCatalogText(catalogMember(&team, "code"))));
    item.venue = nonEmpty(asCatalogText(catalogMember(catalogObject(&row, "venue"), "name")));
    item.logoUrl = catalogText(catalogMember(&team, "logo"));
    return item;
}

std::vector<SportsCatalogItem> SportsCatalog::playersFromSquadResponse(const Json& row,
                                                                       std::string_view sportId) {
    std::vector<SportsCatalogItem> items;
    const Json* players = catalogMember(&row, "players");
    if (players == nullptr || !players->is_array()) {
        return items;
    }
    // The team is named once for the whole row, so its name and crest are handed to each player.
    // Entries that are no objects, or lack an id or a name, are skipped without losing the rest.
    const Json* team = catalogObject(&row, "team");
    const std::string teamName = asCatalogText(catalogMember(team, "name"));
    const std::optional<std::string> crest = catalogText(catalogMember(team, "logo"));
    for (const Json& entry : *players) {
        if (!entry.is_object()) {
            continue;
        }
        if (auto item = playerFromFields(objectOrRow(entry, "player"), sportId, nullptr, teamName,
                                         crest ? std::optional<std::string_view>(*crest) : std::nullopt)) {
            items.push_back(std::move(*item));
        }
    }
    return items;
}

std::vector<SportsCatalogItem> SportsCatalog::playersFromAnyRows(const std::vector<Json>& rows,
                                                                 std::string_view sportId) {
    std::vector<SportsCatalogItem> items;
    for (const Json& row : rows) {
        std::vector<SportsCatalogItem> squad = playersFromSquadResponse(row, sportId);
        items.insert(items.end(), std::make_move_iterator(squad.begin()),
                     std::make_move_iterator(squad.end()));
    }
    // One squad player found anywhere decides the form of the whole reply, and rows of single
    // players are then not read. The second pass runs only when no row held a usable squad.
    if (!items.empty()) {
        return items;
    }
    for (const Json& row : rows) {
        if (auto item = playerFromRow(row, sportId)) {
            items.push_back(std::move(*item));
        }
    }
    return items;
}

std::optional<SportsCatalogItem> SportsCatalog::playerFromRow(const Json& row, std::string_view sportId) {
    const Json& player = objectOrRow(row, "player");
    const Json* statistics = catalogMember(&row, "statistics");
    // The statistics may stand beside the player or inside it; the place beside it goes first.
    if (statistics == nullptr) {
        statistics = catalogMember(&player, "statistics");
    }
    return playerFromFields(player, sportId, statistics != nullptr ? bestStats(*statistics) : nullptr);
}

std::optional<SportsCatalogItem> SportsCatalog::profileFromResponse(const Json& row,
                                                                    std::string_view sportId) {
    return playerFromFields(objectOrRow(row, "player"), sportId);
}

const Json* SportsCatalog::bestStats(const Json& statistics) {
    if (!statistics.is_array()) {
        return statistics.is_object() ? &statistics : nullptr;
    }
    // The first entry with a usable shirt number wins, else the first object. Of three entries
    // numbered null, "10" and 7 the second is returned, so position, team and league come from the
    // entry that has the number. The pointer leads into `statistics`.
    const Json* first = nullptr;
    for (const Json& entry : statistics) {
        if (!entry.is_object()) {
            continue;
        }
        if (hasUsableNumber(entry)) {
            return &entry;
        }
        if (first == nullptr) {
            first = &entry;
        }
    }
    return first;
}

std::optional<SportsCatalogItem> SportsCatalog::playerFromFields(const Json& player, std::string_view sportId,
                                                                 const Json* statistics,
                                                                 std::optional<std::string_view> teamName,
                                                                 std::optional<std::string_view> crestUrl) {
    const Json* id = catalogMember(&player, "id");
    std::string name = playerName(player);
    if (!isPresent(id) || name.empty()) {
        return std::nullopt;
    }
    // `statistics` is null for squads and profiles. The three objects are then null as well, and
    // the reads below give nothing or turn to the player's own fields.
    const Json* games = catalogObject(statistics, "games");
    const Json* team = catalogObject(statistics, "team");
    const Json* league = catalogObject(statistics, "league");

    std::optional<std::string> position = catalogText(catalogMember(games, "position"));
    if (!position) {
        position = catalogText(catalogMember(&player, "position"));
    }
    std::optional<std::string> nationality = catalogText(catalogMember(&player, "nationality"));
    if (!nationality) {
        nationality = catalogText(catalogMember(&player, "country"));
    }
    // An empty team name counts as not given, so a squad row without a name still lets the team of
    // the statistics fill in.
    std::optional<std::string> shownTeam =
        teamName ? nonEmpty(text::trim(*teamName)) : std::optional<std::string>();
    if (!shownTeam) {
        shownTeam = catalogText(catalogMember(team, "name"));
    }
    std::optional<std::string> leagueName = catalogText(catalogMember(league, "name"));
    // The nationality stands in for a missing league only in the subtitle: "Team A · League B"
    // becomes "Team A · Spain". The loop below puts the separator between two parts only, so a
    // lone part stands without it.
    if (!leagueName) {
        leagueName = nationality;
    }
    std::string subtitle;
    for (const auto* part : {&shownTeam, &leagueName}) {
        if (*part && !part->value().empty()) {
            subtitle += subtitle.empty() ? **part : " · " + **part;
        }
    }

    SportsCatalogItem item{.sportId = std::string(sportId),
                           .level = SportsCatalogLevel::player,
                           .externalId = asCatalogText(id),
                           .name = std::move(name)};
    item.subtitle = nonEmpty(std::move(subtitle));
    // A crest that was passed in decides alone; the logo of the statistics is read only when none
    // was passed.
    item.logoUrl = crestUrl ? catalogText(*crestUrl) : catalogText(catalogMember(team, "logo"));
    item.photoUrl = catalogText(catalogMember(&player, "photo"));
    if (position) {
        item.positionCode = mapPosition(sportId, *position);
    }
    const Json* number = catalogMember(games, "number");
    item.shirtNumber = number != nullptr ? parseInt(*number) : std::nullopt;
    // This also catches a number that is present but unreadable, such as "-", and not just an
    // absent one.
    if (!item.shirtNumber) {
        if (const Json* own = catalogMember(&player, "number")) {
            item.shirtNumber = parseInt(*own);
        }
    }
    item.heightCm = parseMetricAs(catalogMember(&player, "height"), "cm");
    item.weightKg = parseMetricAs(catalogMember(&player, "weight"), "kg");
    if (const Json* birth = catalogMember(&player, "birth")) {
        item.dateOfBirth = roster::PlayerProfile::parseDate(*birth);
    }
    if (const Json* season = catalogMember(league, "season")) {
        item.season = parseInt(*season);
    }
    // `year` is asked only when `season` is absent or not a whole number.
    if (!item.season) {
        if (const Json* year = catalogMember(league, "year")) {
            item.season = parseInt(*year);
        }
    }
    return item;
}

// Numbers and positions.

std::optional<std::int64_t> SportsCatalog::parseMetric(const Json& value, std::string_view unit) {
    return parseMetricAs(&value, unit);
}

std::optional<std::int64_t> SportsCatalog::parseInt(const Json& value) {
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number()) {
        // A fraction is cut toward zero, so 10.9 gives 10. The bound lies just below 2^63 (about
        // 9.22e18), which keeps the cast defined, and a NaN fails the comparison and gives none.
        const double number = std::trunc(value.get<double>());
        return std::abs(number) < 9.2e18 ? std::optional(static_cast<std::int64_t>(number)) : std::nullopt;
    }
    if (value.is_string()) {
        return readWhole(text::trim(value.get_ref<const std::string&>()));
    }
    return std::nullopt;
}

std::string SportsCatalog::mapPosition(std::string_view sportId, std::string_view positionText) {
    const std::string trimmed = text::trim(positionText);
    const sports::SportProfile* profile = sports::SportRegistry::maybe(sportId);
    // An unknown sport has no catalog to match against, so the text goes back trimmed, in its own
    // case.
    if (profile == nullptr) {
        return trimmed;
    }
    const sports::CompositionSpec& composition = profile->composition();
    const std::vector<sports::SportPosition> catalog = composition.positionCatalog();
    const std::string upper = text::upperAscii(trimmed);
    // Matching goes from strict to loose. The upper-cased text is compared with each code and
    // label first; the spec's canonical code comes second and counts only if the catalog really
    // holds it.
    for (const sports::SportPosition& position : catalog) {
        if (position.code == upper || text::upperAscii(position.label) == upper) {
            return position.code;
        }
    }
    const std::string canonical = composition.canonicalCode(trimmed);
    for (const sports::SportPosition& position : catalog) {
        if (position.code == canonical) {
            return canonical;
        }
    }
    // Outside football an unmatched text is kept in upper case, so a caller cannot rely on the
    // result being a catalog code.
    if (profile->id() != "football") {
        return upper;
    }
    static const std::map<std::string, std::string, std::less<>> kFootballWords = {
        {"GOALKEEPER", "GK"}, {"G", "GK"},          {"DEFENDER", "CB"}, {"DEFENCE", "CB"},
        {"DEFENSE", "CB"},    {"MIDFIELDER", "CM"}, {"MIDFIELD", "CM"}};
    // "Defender" becomes "CB" through the table, and a football text that gets this far without an
    // entry becomes "ST".
    const auto word = kFootballWords.find(upper);
    return word != kFootballWords.end() ? word->second : "ST";
}

// Merging.

std::string SportsCatalog::preferName(std::string_view rawCurrent, std::string_view rawOther) {
    std::string current = text::trim(rawCurrent);
    std::string other = text::trim(rawOther);
    if (current.empty()) {
        return other;
    }
    if (other.empty()) {
        return current;
    }
    const bool currentInitials = isInitialsForm(current);
    const bool otherInitials = isInitialsForm(other);
    // A full name beats initials on either side: "J. Smith" and "John Smith" give "John Smith" in
    // both orders.
    if (currentInitials != otherInitials) {
        return currentInitials ? other : current;
    }
    // With both names of the same form the current one stays unless the other is longer by at
    // least 8 UTF-16 units: a name of 7 units gives way to one of 15, not to one of 14.
    return text::utf16Length(other) >= text::utf16Length(current) + 8 ? other : current;
}

SportsCatalogItem SportsCatalog::mergeProfile(const SportsCatalogItem& item,
                                              const std::optional<SportsCatalogItem>& profile) {
    if (!profile) {
        return item;
    }
    // Starting from a copy keeps the sport, the level and the external id of `item`; the profile
    // never changes who the entry stands for.
    SportsCatalogItem merged = item;
    merged.name = preferName(item.name, profile->name);
    merged.subtitle = preferText(item.subtitle, profile->subtitle);
    merged.logoUrl = preferText(item.logoUrl, profile->logoUrl);
    merged.shortCode = preferText(item.shortCode, profile->shortCode);
    merged.venue = preferText(item.venue, profile->venue);
    // From here the priority differs by field: photo, height, weight and date of birth prefer the
    // profile, while position, shirt number and season keep the item's value and use the profile
    // only to fill a gap.
    merged.photoUrl = preferText(profile->photoUrl, item.photoUrl);
    merged.positionCode = item.positionCode ? item.positionCode : profile->positionCode;
    merged.shirtNumber = item.shirtNumber ? item.shirtNumber : profile->shirtNumber;
    merged.season = item.season ? item.season : profile->season;
    merged.heightCm = profile->heightCm ? profile->heightCm : item.heightCm;
    merged.weightKg = profile->weightKg ? profile->weightKg : item.weightKg;
    merged.dateOfBirth = profile->dateOfBirth ? profile->dateOfBirth : item.dateOfBirth;
    return merged;
}

bool SportsCatalog::hasProfileDetail(const SportsCatalogItem& item) {
    // Height and photo must both be there, and a blank photo counts as none; weight and date of
    // birth play no part.
    return item.heightCm && item.photoUrl && !text::trim(*item.photoUrl).empty();
}

std::vector<SportsCatalogItem> SportsCatalog::mergePlayerLists(const std::vector<SportsCatalogItem>& squad,
                                                               const std::vector<SportsCatalogItem>& season) {
    if (squad.empty()) {
        return season;
    }
    if (season.empty()) {
        return squad;
    }
    // Holds pointers into `season`, which stays unchanged during the call, so nothing is copied
    // before a match. With a repeated id the later entry replaces the earlier one.
    std::map<std::string, const SportsCatalogItem*, std::less<>> seasonById;
    for (const SportsCatalogItem& item : season) {
        seasonById[item.externalId] = &item;
    }
    std::vector<SportsCatalogItem> merged;
    std::map<std::string, bool, std::less<>> inSquad;
    // The squad sets the order and the season list adds to it: squad ids 1 and 2 with season ids 2
    // and 3 give 1, the merged 2, then 3.
    for (const SportsCatalogItem& item : squad) {
        const auto found = seasonById.find(item.externalId);
        merged.push_back(
            mergeProfile(item, found == seasonById.end() ? std::nullopt : std::optional(*found->second)));
        inSquad[item.externalId] = true;
    }
    for (const SportsCatalogItem& item : season) {
        if (!inSquad.contains(item.externalId)) {
            merged.push_back(item);
        }
    }
    return merged;
}

// Fixtures and seasons.

std::optional<SportsFixtureItem> SportsCatalog::fixtureFromResponse(const Json& row) {
    const Json& fixture = objectOrRow(row, "fixture");
    const Json* id = catalogMember(&fixture, "id");
    if (!isPresent(id)) {
        return std::nullopt;
    }
    const Json* teams = catalogObject(&row, "teams");
    // Each side is looked for under `teams` and then directly in the row, so both reply forms
    // work; the two sides are resolved independently.
    const auto side = [&](std::string_view key) {
        const Json* own = catalogObject(teams, key);
        return teamSide(own != nullptr ? own : catalogObject(&row, key));
    };
    std::optional<SportsCatalogItem> home = side("home");
    std::optional<SportsCatalogItem> away = side("away");
    // A fixture needs both teams, so one unreadable side drops it whole, whereas competition and
    // venue below may stay empty.
    if (!home || !away) {
        return std::nullopt;
    }
    SportsFixtureItem item{
        .externalId = asCatalogText(id), .home = std::move(*home), .away = std::move(*away)};
    item.competition = nonEmpty(asCatalogText(catalogMember(catalogObject(&row, "league"), "name")));
    item.venue = nonEmpty(asCatalogText(catalogMember(catalogObject(&fixture, "venue"), "name")));
    if (!item.venue) {
        item.venue = nonEmpty(asCatalogText(catalogMember(catalogObject(&row, "venue"), "name")));
    }
    item.kickoffAt = time::parseIso8601(asCatalogText(catalogMember(&fixture, "date")));
    return item;
}

std::vector<int> SportsCatalog::seasonsFromPlanError(std::string_view message) {
    // Static, so the pattern is compiled once, on the first call, and shared by later ones.
    static const std::regex pattern(R"(try from (\d{4}) to (\d{4}))",
                                    std::regex::icase | std::regex::optimize);
    std::vector<int> seasons;
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(message.begin(), message.end(), match, pattern)) {
        return seasons;
    }
    // The pattern admits exactly four digits for each year, so `stoi` can neither fail nor
    // overflow.
    const int a = std::stoi(match[1].str());
    const int b = std::stoi(match[2].str());
    // Newest season first, both ends included and in whichever order they were named: "try from
    // 2022 to 2024" gives 2024, 2023, 2022. A message without the phrase has already returned an
    // empty list.
    for (int season = std::max(a, b); season >= std::min(a, b); --season) {
        seasons.push_back(season);
    }
    return seasons;
}

std::string SportsCatalog::seasonQuery(std::string_view sportId, int season) {
    // Basketball seasons are asked for by both years, so 2023 becomes "2023-2024"; the other
    // sports send "2023".
    if (sportId == "basketball") {
        return std::to_string(season) + "-" + std::to_string(season + 1);
    }
    return std::to_string(season);
}

}  // namespace corvane::import
