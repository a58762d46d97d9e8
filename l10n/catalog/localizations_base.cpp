/*
 * Finds the catalog class for a locale in the table `catalogClasses` and makes a new instance of
 * it on request. The support check and the lookup share one linear search over the table's locale
 * names. The shared base of the catalog classes is also built here, bound to a compiled table and
 * the plural rules that the table names.
 */
#include "l10n/catalog/localizations_base.h"

#include "l10n/app_localizations.h"

namespace corvane {

namespace {

// The comparison is exact, so an entry is found only when its name is spelled as the callers build
// it: "es" or "es_ES", with an underscore.
const l10n::CatalogClassEntry* findClass(std::string_view locale) {
    for (const l10n::CatalogClassEntry& entry : l10n::catalogClasses) {
        if (entry.locale == locale) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

UnsupportedLocaleError::UnsupportedLocaleError(const Locale& locale)
    : std::invalid_argument(
          "AppLocalizations.delegate failed to load unsupported locale \"" + locale.toString() +
          "\". This is likely an issue with the localizations generation tool. Please report "
          "it with a small sample application that shows it and the configuration of the "
          "catalog generator.") {}

bool AppLocalizationsDelegate::isSupported(const Locale& locale) const {
    // Only the bare language is searched, so a regional class needs a class of its plain language
    // beside it for this to answer true.
    return !locale.languageCode().empty() && findClass(locale.languageCode()) != nullptr;
}

std::unique_ptr<AppLocalizations> AppLocalizationsDelegate::load(const Locale& locale) const {
    return lookupAppLocalizations(locale);
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const Locale& locale) {
    const std::string& language = locale.languageCode();
    // The regional name is tried first: de_AT searches for "de_AT", finds no entry and goes on to
    // "de" below.
    if (!language.empty() && !locale.countryCode().empty()) {
        if (const auto* regional = findClass(language + "_" + locale.countryCode())) {
            return regional->make();
        }
    }
    if (const auto* plain = language.empty() ? nullptr : findClass(language)) {
        return plain->make();
    }
    throw UnsupportedLocaleError(locale);
}

namespace l10n {

const AppLocalizationsDelegate LocalizationsBase::delegate{};

// The table and the plural rules are kept by address, so both must outlive the instance.
LocalizationsBase::LocalizationsBase(std::string localeName, const CatalogTable& table)
    : _localeName(std::move(localeName))
    , _table(&table)
    , _pluralRules(&PluralRules::forLanguage(table.pluralLanguage)) {}

std::vector<Locale> LocalizationsBase::supportedLocales() {
    std::vector<Locale> locales;
    for (const CatalogClassEntry& entry : catalogClasses) {
        locales.push_back(Locale::fromTag(entry.locale));
    }
    return locales;
}

const AppLocalizations& LocalizationsBase::of(const LocalizationScope& scope) {
    const AppLocalizations* localizations = scope.localizations();
    if (localizations == nullptr) {
        throw std::logic_error(
            "AppLocalizations::of: no catalog above this view; the root view installs one");
    }
    return *localizations;
}

}  // namespace l10n

}  // namespace corvane
