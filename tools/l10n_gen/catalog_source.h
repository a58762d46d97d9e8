#pragma once

// The catalog as the data files give it: the manifest of language classes, the template language's
// keys with their parameters, and every language's messages, checked and resolved through the
// fallbacks. Errors are collected, so one run reports every fault of the data.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "l10n/messages/message_syntax.h"

namespace corvane::l10n::gen {

struct Parameter {
    std::string name;
    bool isNumber = false;
};

struct KeyDefinition {
    std::string name;
    std::vector<Parameter> parameters;
    bool sameInAllLanguages = false;
    bool isMessage() const { return !parameters.empty(); }
};

/// One language class of the manifest.
struct CatalogClass {
    std::string locale;     // "pt_BR"
    std::string className;  // "AppLocalizationsPtBr"
    std::string file;       // data file name, empty for a class that only inherits
    std::string inherits;   // the class whose texts fill what this one lacks, or empty
    bool awaitingTranslation = false;
    std::string pluralLanguage() const { return locale.substr(0, locale.find('_')); }
};

struct ResolvedMessage {
    std::string source;  // the message in the catalog's message form
    ParsedMessage parsed;
    std::string fromLocale;  // the class whose file gave it
};

struct Catalog {
    std::vector<CatalogClass> classes;
    std::string templateLocale;
    std::vector<KeyDefinition> keys;  // sorted by name
    /// Per class with a data file: one message per key, in key order.
    std::map<std::string, std::vector<ResolvedMessage>> tables;
    /// Per class: how many keys show the template's text while the class awaits translation.
    std::map<std::string, std::size_t> untranslated;

    const CatalogClass* findClass(const std::string& locale) const;
};

struct LoadResult {
    std::optional<Catalog> catalog;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

/// Reads `manifestPath` and the data files beside it.
LoadResult loadCatalog(const std::string& manifestPath);

/// The upper camel case form of a locale for class names: "pt_BR" gives "PtBr".
std::string classSuffix(const std::string& locale);

}  // namespace corvane::l10n::gen
