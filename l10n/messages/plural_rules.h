#pragma once

// The CLDR cardinal plural rules of a catalog language, as ICU provides them.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::l10n {

enum class PluralCategory : std::uint8_t { zero, one, two, few, many, other };

std::string_view pluralCategoryName(PluralCategory category);
std::optional<PluralCategory> pluralCategoryNamed(std::string_view name);

class PluralRules {
public:
    /// The rules of a language code ("pt", "ru"); made once per process and kept for its life, so the
    /// reference stays valid and may be shared between threads.
    static const PluralRules& forLanguage(std::string_view language);

    ~PluralRules();
    PluralRules(const PluralRules&) = delete;
    PluralRules& operator=(const PluralRules&) = delete;

    /// The category of the whole number `n`.
    PluralCategory select(std::int64_t n) const;
    /// The categories the language uses at all (for whole and fractional numbers).
    const std::vector<PluralCategory>& categories() const { return _categories; }
    bool uses(PluralCategory category) const;
    const std::string& language() const { return _language; }

private:
    struct Icu;
    explicit PluralRules(std::string language);

    std::string _language;
    std::unique_ptr<Icu> _icu;
    std::vector<PluralCategory> _categories;
    // The categories of the small counts screens show nearly always, so that selecting one is a read.
    std::array<PluralCategory, 1024> _small{};
};

}  // namespace corvane::l10n
