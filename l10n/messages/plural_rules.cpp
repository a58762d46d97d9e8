/*
 * Maps whole numbers to plural categories through ICU and caches the answers at two levels.
 * forLanguage keeps one PluralRules per language string in a process-wide map; each of these fills
 * a table for small counts when it is constructed. After that, select reads the table and goes to
 * ICU only for numbers outside it. Keywords coming back from ICU are turned into enum values by
 * pluralCategoryNamed.
 */
#include "l10n/messages/plural_rules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>
#include <unicode/unistr.h>

#include <map>
#include <mutex>
#include <stdexcept>

namespace corvane::l10n {

namespace {

// Indexed by the enum's numeric value, so the order must match PluralCategory exactly; both
// conversions below rely on it.
constexpr std::array<std::string_view, 6> kCategoryNames{"zero", "one", "two", "few", "many", "other"};

}  // namespace

std::string_view pluralCategoryName(PluralCategory category) {
    return kCategoryNames[static_cast<std::size_t>(category)];
}

std::optional<PluralCategory> pluralCategoryNamed(std::string_view name) {
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
        if (kCategoryNames[i] == name) {
            return static_cast<PluralCategory>(i);
        }
    }
    return std::nullopt;
}

struct PluralRules::Icu {
    std::unique_ptr<icu::PluralRules> rules;

    PluralCategory select(std::int64_t n) const {
        // ICU's select takes a 32-bit integer or a double, so a count such as 3000000000 goes
        // through the double overload.
        icu::UnicodeString keyword = n >= INT32_MIN && n <= INT32_MAX
                                         ? rules->select(static_cast<std::int32_t>(n))
                                         : rules->select(static_cast<double>(n));
        std::string name;
        keyword.toUTF8String(name);
        // A keyword outside the six names falls back to other.
        return pluralCategoryNamed(name).value_or(PluralCategory::other);
    }
};

PluralRules::PluralRules(std::string language)
    : _language(std::move(language)), _icu(std::make_unique<Icu>()) {
    UErrorCode status = U_ZERO_ERROR;
    _icu->rules.reset(
        icu::PluralRules::forLocale(icu::Locale(_language.c_str()), UPLURAL_TYPE_CARDINAL, status));
    if (U_FAILURE(status) || !_icu->rules) {
        throw std::runtime_error("No plural rules for the language " + _language + ": " +
                                 u_errorName(status));
    }
    std::unique_ptr<icu::StringEnumeration> keywords(_icu->rules->getKeywords(status));
    for (const char* keyword = keywords ? keywords->next(nullptr, status) : nullptr;
         keyword != nullptr && U_SUCCESS(status); keyword = keywords->next(nullptr, status)) {
        // Keywords that name none of the six categories are left out of the list.
        if (const auto category = pluralCategoryNamed(keyword)) {
            _categories.push_back(*category);
        }
    }
    // Filled through Icu::select because the public select would read the very entries being
    // filled. The table covers 0 to 1023; 1024 and negative numbers go to ICU on each call.
    for (std::size_t n = 0; n < _small.size(); ++n) {
        _small[n] = _icu->select(static_cast<std::int64_t>(n));
    }
}

// Defined here because unique_ptr needs the complete Icu type to delete it, and the header only
// declares that type.
PluralRules::~PluralRules() = default;

const PluralRules& PluralRules::forLanguage(std::string_view language) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<PluralRules>, std::less<>> rules;
    // Held during construction too, so two threads asking for a new language cannot both build it.
    std::lock_guard lock(mutex);
    auto found = rules.find(language);
    if (found == rules.end()) {
        // Uses new because the constructor is private and out of make_unique's reach. If it
        // throws, nothing has been inserted and a later call tries again.
        std::unique_ptr<PluralRules> made(new PluralRules(std::string(language)));
        found = rules.emplace(std::string(language), std::move(made)).first;
    }
    return *found->second;
}

PluralCategory PluralRules::select(std::int64_t n) const {
    if (n >= 0 && static_cast<std::uint64_t>(n) < _small.size()) {
        return _small[static_cast<std::size_t>(n)];
    }
    return _icu->select(n);
}

bool PluralRules::uses(PluralCategory category) const {
    for (PluralCategory own : _categories) {
        if (own == category) {
            return true;
        }
    }
    return false;
}

}  // namespace corvane::l10n
