/*
 * Builds locales from separate codes or from a tag and writes them back as text. Each way of
 * making a non-empty locale goes through the one constructor, which replaces deprecated language
 * and region codes by binary search in two constant tables. Letter case is left as given, so codes
 * match the tables only in the case used there.
 */
#include "l10n/messages/locale.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace corvane {

namespace {

using Replacement = std::pair<std::string_view, std::string_view>;

// The language subtags that the IANA registry marks deprecated with a preferred value, sorted.
constexpr std::array kDeprecatedLanguages = std::to_array<Replacement>({
    {"aam", "aas"}, {"adp", "dz"},  {"aue", "ktz"}, {"ayx", "nun"}, {"bgm", "bcg"}, {"bjd", "drl"},
    {"ccq", "rki"}, {"cjr", "mom"}, {"cka", "cmr"}, {"cmk", "xch"}, {"coy", "pij"}, {"cqu", "quh"},
    {"drh", "khk"}, {"drw", "prs"}, {"gav", "dev"}, {"gfx", "vaj"}, {"ggn", "gvr"}, {"gti", "nyc"},
    {"guv", "duz"}, {"hrr", "jal"}, {"ibi", "opa"}, {"ilw", "gal"}, {"in", "id"},   {"iw", "he"},
    {"jeg", "oyb"}, {"ji", "yi"},   {"jw", "jv"},   {"kgc", "tdf"}, {"kgh", "kml"}, {"koj", "kwv"},
    {"krm", "bmf"}, {"ktr", "dtp"}, {"kvs", "gdj"}, {"kwq", "yam"}, {"kxe", "tvd"}, {"kzj", "dtp"},
    {"kzt", "dtp"}, {"lii", "raq"}, {"lmm", "rmx"}, {"meg", "cir"}, {"mo", "ro"},   {"mst", "mry"},
    {"mwj", "vaj"}, {"myt", "mry"}, {"nad", "xny"}, {"ncp", "kdz"}, {"nnx", "ngv"}, {"nts", "pij"},
    {"oun", "vaj"}, {"pcr", "adx"}, {"pmc", "huw"}, {"pmu", "phr"}, {"ppa", "bfy"}, {"ppr", "lcq"},
    {"pry", "prt"}, {"puz", "pub"}, {"sca", "hle"}, {"skk", "oyb"}, {"tdu", "dtp"}, {"thc", "tpo"},
    {"thx", "oyb"}, {"tie", "ras"}, {"tkk", "twm"}, {"tlw", "weo"}, {"tmp", "tyj"}, {"tne", "kak"},
    {"tnf", "prs"}, {"tsf", "taj"}, {"uok", "ema"}, {"xba", "cax"}, {"xia", "acn"}, {"xkh", "waw"},
    {"xsj", "suj"}, {"ybd", "rki"}, {"yma", "lrr"}, {"ymt", "mtm"}, {"yos", "zom"}, {"yuu", "yug"},
});

constexpr std::array kDeprecatedRegions = std::to_array<Replacement>({
    {"BU", "MM"},
    {"DD", "DE"},
    {"FX", "FR"},
    {"TP", "TL"},
    {"YD", "YE"},
    {"ZR", "CD"},
});

// The binary search in `replace` needs both tables in order of their first code; an entry added in
// the wrong place stops the build here.
static_assert(std::is_sorted(kDeprecatedLanguages.begin(), kDeprecatedLanguages.end()));
static_assert(std::is_sorted(kDeprecatedRegions.begin(), kDeprecatedRegions.end()));

// The result points into the constant table or is `code` itself, so in the second case it lives
// only as long as the caller's text. The replacement is not looked up again.
template <std::size_t N>
std::string_view replace(const std::array<Replacement, N>& table, std::string_view code) {
    const auto found =
        std::lower_bound(table.begin(), table.end(), code,
                         [](const Replacement& entry, std::string_view key) { return entry.first < key; });
    // The search gives the first entry not below the code, which need not be a match: "iw" lands
    // on its own entry and gives "he", while "en" lands on "gav" and comes back unchanged.
    return found != table.end() && found->first == code ? found->second : code;
}

bool isScript(std::string_view part) {
    return part.size() == 4 && std::all_of(part.begin(), part.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

}  // namespace

std::string_view currentLanguageSubtag(std::string_view language) {
    return replace(kDeprecatedLanguages, language);
}

std::string_view currentRegionSubtag(std::string_view region) {
    return replace(kDeprecatedRegions, region);
}

Locale::Locale(std::string_view languageCode, std::string_view countryCode, std::string_view scriptCode)
    : _language(currentLanguageSubtag(languageCode))
    , _script(scriptCode)
    , _country(currentRegionSubtag(countryCode)) {}

// Parts after the country are ignored, and nothing checks that the language or country is well
// formed.
Locale Locale::fromTag(std::string_view tag) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The index runs one past the last character so that the end closes the last part like a
    // separator: "pt_BR" yields "pt" at 2 and "BR" at 5.
    for (std::size_t i = 0; i <= tag.size(); ++i) {
        if (i == tag.size() || tag[i] == '_' || tag[i] == '-') {
            parts.push_back(tag.substr(start, i - start));
            start = i + 1;
        }
    }
    // An empty tag still yields one empty part, and "_BR" starts with one; without a language both
    // give the empty locale.
    if (parts.empty() || parts.front().empty()) {
        return Locale();
    }
    std::string_view script;
    std::string_view country;
    std::size_t next = 1;
    // Only four letters count as a script. In "zh_Hans_TW" the country is then read from the third
    // part, in "zh_TW" from the second.
    if (next < parts.size() && isScript(parts[next])) {
        script = parts[next++];
    }
    if (next < parts.size()) {
        country = parts[next];
    }
    return Locale(parts.front(), country, script);
}

std::string Locale::toString() const {
    std::string text = _language;
    // The script comes before the country, the order in which `fromTag` reads them; an empty part
    // adds no underscore.
    for (const std::string* part : {&_script, &_country}) {
        if (!part->empty()) {
            text += '_';
            text += *part;
        }
    }
    return text;
}

}  // namespace corvane
