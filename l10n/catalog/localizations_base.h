#pragma once

// The frame of the text catalog. `AppLocalizations` (generated from l10n/data) has one accessor per
// key and one class per supported locale; this base holds what every class shares: the locale name,
// the language's compiled table and plural rules, the lookup of a class for a locale, and the
// delegate through which the presentation layer loads the catalog of the current locale.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "l10n/messages/compiled_message.h"
#include "l10n/messages/locale.h"
#include "l10n/messages/message_format.h"
#include "l10n/messages/plural_rules.h"

namespace corvane {

class AppLocalizations;

/// Whatever holds the catalog of the current locale for the views below it (the presentation
/// layer's catalog object). Null while it holds none.
class LocalizationScope {
public:
    virtual ~LocalizationScope() = default;
    virtual const AppLocalizations* localizations() const = 0;
};

/// Loads catalogs for the presentation layer. `load` returns the finished catalog at once, so the
/// first frame in a new language can already use it.
class AppLocalizationsDelegate {
public:
    /// Whether the locale's language (deprecated codes replaced) has a catalog; country and script
    /// play no part.
    bool isSupported(const Locale& locale) const;
    std::unique_ptr<AppLocalizations> load(const Locale& locale) const;
    /// Catalogs never change, so an equal delegate never asks for a reload.
    bool shouldReload(const AppLocalizationsDelegate&) const { return false; }
};

/// A lookup for a language the catalog does not have: a programming error of the caller, who must
/// pass a supported language.
class UnsupportedLocaleError : public std::invalid_argument {
public:
    explicit UnsupportedLocaleError(const Locale& locale);
};

namespace l10n {

class LocalizationsBase {
public:
    virtual ~LocalizationsBase() = default;
    LocalizationsBase(const LocalizationsBase&) = delete;
    LocalizationsBase& operator=(const LocalizationsBase&) = delete;

    /// The canonical name of the class's locale ("pt_BR", "es"), whatever locale was asked for.
    const std::string& localeName() const { return _localeName; }

    /// The compiled texts of the class's language, for tools that walk every key.
    const CatalogTable& table() const { return *_table; }

    /// The locales that have a class, in the catalog's order (de, en, es, es_ES, fr, fr_FR, …).
    static std::vector<Locale> supportedLocales();
    static const AppLocalizationsDelegate delegate;
    /// The catalog that `scope` holds; a scope without one is a programming error.
    static const AppLocalizations& of(const LocalizationScope& scope);

protected:
    LocalizationsBase(std::string localeName, const CatalogTable& table);

    std::string_view text(std::uint32_t key) const { return _table->texts[key]; }
    std::string format(std::uint32_t key, std::initializer_list<MessageArgument> arguments) const {
        return formatMessage(*_table, key, *_pluralRules, arguments);
    }

private:
    std::string _localeName;
    const CatalogTable* _table;
    const PluralRules* _pluralRules;
};

}  // namespace l10n

/// A new catalog for `locale`: the class of its language and country when there is one (es_ES,
/// fr_FR, pt_BR), else the class of its language; any other country and the script are ignored.
/// Throws `UnsupportedLocaleError` for any other language.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const Locale& locale);

}  // namespace corvane
