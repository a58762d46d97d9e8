/*
 * Finds display text for a key by trying sources from the most specific to the most general, and
 * splits language tags for that purpose. Prompt texts come first, then the app catalog, the
 * per-language table and English, with the key itself as the last resort, so a lookup always
 * yields a string. The tables hold their texts by position, so each key list and its rows must
 * keep the same order.
 */
#include "features/playsage/domain/playsage_copy.h"

#include <algorithm>
#include <array>

#include "core/text/utf16.h"
#include "features/playsage/domain/playsage_copy_tables.h"

namespace corvane::playsage {

namespace {

// Keys whose text is the app catalog's, so they read as in the editor.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kCatalogKeys{{
    {"run", "lineKindRun"},
    {"runWithBall", "lineKindRunWithBall"},
    {"pass", "lineKindPass"},
    {"shoot", "lineKindShoot"},
    {"dribble", "lineKindDribble"},
    {"previousStep", "matchesStepPrevious"},
    {"nextStep", "matchesStepNext"},
}};

constexpr std::array<std::string_view, 9> kCatalogLanguages{"de", "en", "es", "fr", "it",
                                                            "pl", "pt", "ru", "zh"};

std::string underscoresAsDashes(std::string_view tag) {
    std::string text(tag);
    std::replace(text.begin(), text.end(), '_', '-');
    return text;
}

std::string primaryOf(std::string_view tag) {
    return std::string(tag.substr(0, tag.find('-')));
}

}  // namespace

// The full tag is tried before its primary part, so "pt-BR" can have its own list and otherwise
// uses the one for "pt". An unknown key or language gives nullopt, which lets the caller go on to
// other sources.
std::optional<std::string> playsagePromptCopy(std::string_view tag, std::string_view key) {
    const auto& keys = copy_tables::kPromptKeys;
    const auto position = std::find(keys.begin(), keys.end(), key);
    if (position == keys.end()) {
        return std::nullopt;
    }
    const auto& lists = copy_tables::prompts();
    auto list = lists.find(tag);
    if (list == lists.end()) {
        list = lists.find(primaryOf(tag));
    }
    if (list == lists.end()) {
        return std::nullopt;
    }
    return std::string(list->second[static_cast<std::size_t>(position - keys.begin())]);
}

std::string PlaysageCopy::get(std::string_view key) const {
    if (auto prompt = playsagePromptCopy(_language, key)) {
        return std::move(*prompt);
    }
    for (const auto& [copyKey, catalogKey] : kCatalogKeys) {
        // The catalog callback may be unset or have no text for the key; both cases fall through
        // to the tables below.
        if (copyKey == key && _catalog) {
            if (auto text = _catalog(catalogKey)) {
                return std::move(*text);
            }
        }
    }
    const auto& keys = copy_tables::kLanguageKeys;
    if (const auto position = std::find(keys.begin(), keys.end(), key); position != keys.end()) {
        const auto& tables = copy_tables::languages();
        const auto table = tables.find(text::lowerAscii(primaryOf(underscoresAsDashes(_language))));
        if (table != tables.end()) {
            return std::string(table->second[static_cast<std::size_t>(position - keys.begin())]);
        }
    }
    const auto& english = copy_tables::english();
    const auto found = english.find(key);
    return std::string(found != english.end() ? found->second : key);
}

std::string PlaysageCopy::sport(std::string_view sportId) const {
    if (_catalog) {
        if (auto name = _catalog("sport:" + std::string(sportId))) {
            return std::move(*name);
        }
    }
    return std::string(sportId);
}

// Returns language and region, accepting either separator and any ASCII case: "pt_br" becomes
// {"pt", "BR"}, and "de" becomes {"de", ""}.
std::pair<std::string, std::string> PlaysageCopy::catalogLocale(std::string_view tag) {
    const std::string dashed = underscoresAsDashes(tag);
    const std::string language = text::lowerAscii(primaryOf(dashed));
    const auto dash = dashed.find('-');
    std::string region;
    if (dash != std::string::npos) {
        const std::string rest = dashed.substr(dash + 1);
        region = text::upperAscii(rest.substr(0, rest.find('-')));
    }
    const bool known =
        std::find(kCatalogLanguages.begin(), kCatalogLanguages.end(), language) != kCatalogLanguages.end();
    // The region is dropped along with an unlisted language, so "nl-BE" gives {"en", ""} and not
    // English paired with a region from another language.
    return {known ? language : "en", known ? region : ""};
}

}  // namespace corvane::playsage
