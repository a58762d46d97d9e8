/*
 * Loads a catalog of messages in several languages from a JSON manifest and the data files it
 * names, checking it on the way. Loader::run reads the manifest, then the language files, of which
 * the template's supplies the keys, and last resolves each key for the classes that have a file,
 * falling back through inherited classes to the template. Faults go into one shared list, so a run
 * can report many at once, and a catalog is returned only when that list is empty. Warnings do not
 * hold it back.
 */
#include "tools/l10n_gen/catalog_source.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "l10n/messages/plural_rules.h"

namespace corvane::l10n::gen {

namespace {

using Json = nlohmann::ordered_json;

// Names a generated class already uses for itself, or that C++ keeps.
const std::set<std::string, std::less<>> kReservedNames{
    "localeName", "text",        "format",  "of",        "delegate", "supportedLocales",
    "table",      "pluralRules", "alignas", "auto",      "bool",     "break",
    "case",       "catch",       "char",    "class",     "const",    "default",
    "delete",     "do",          "double",  "else",      "enum",     "explicit",
    "export",     "extern",      "false",   "float",     "for",      "friend",
    "goto",       "if",          "inline",  "int",       "long",     "namespace",
    "new",        "operator",    "private", "protected", "public",   "register",
    "return",     "short",       "signed",  "sizeof",    "static",   "struct",
    "switch",     "template",    "this",    "throw",     "true",     "try",
    "typedef",    "typename",    "union",   "unsigned",  "using",    "virtual",
    "void",       "volatile",    "while"};

// Accepts plain ASCII letters and digits with a small letter first, whatever the system's locale:
// "saveAll2" passes, while "SaveAll", "2nd" and "save_all" do not. Serves both message keys and
// placeholder names.
bool isIdentifier(const std::string& name) {
    if (name.empty() || !(name[0] >= 'a' && name[0] <= 'z')) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

std::string directoryOf(const std::string& path) {
    // "l10n/catalog.json" gives "l10n" and a bare "catalog.json" gives ".". For "/catalog.json"
    // the result is empty, which still works because the caller adds "/" before the file name.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Reads a JSON object, refusing a key that occurs twice at the top level: the second would silently
// replace the first.
std::optional<Json> readObject(const std::string& path, std::vector<std::string>& errors) {
    // Binary mode keeps the line endings as they are, so positions in the parser's messages fit
    // the bytes of the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // One set of keys for each object that is open at the moment, the innermost last. Nested
    // objects push and pop their own, so at a key of depth 1 the last set is again the one of the
    // top-level object.
    std::vector<std::set<std::string>> seen;
    bool duplicate = false;
    auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            seen.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            seen.pop_back();
        } else if (event == Json::parse_event_t::key && depth == 1) {
            const std::string key = parsed.get<std::string>();
            if (!seen.back().insert(key).second) {
                errors.push_back(path + ": the key \"" + key + "\" is given twice");
                duplicate = true;
            }
        }
        // Returning true keeps the value; the callback just watches and filters nothing out.
        // Parsing goes on after a repeated key, so each repetition is reported before the file is
        // refused below.
        return true;
    };
    try {
        Json value = Json::parse(buffer.str(), callback);
        if (!value.is_object()) {
            errors.push_back(path + ": is not a JSON object");
            return std::nullopt;
        }
        if (duplicate) {
            return std::nullopt;
        }
        return value;
    } catch (const Json::exception& failure) {
        errors.push_back(path + ": " + failure.what());
        return std::nullopt;
    }
}

struct LanguageFile {
    std::string path;
    std::map<std::string, std::string> messages;
};

// Carries one load from manifest to result. The steps share the error and warning lists, and
// finish() moves both out, so an object is good for a single run().
class Loader {
public:
    // Members are initialised in the order they are declared, so _manifestPath is filled before
    // _directory is worked out from it. The parameter itself has been moved from by then.
    explicit Loader(std::string manifestPath)
        : _manifestPath(std::move(manifestPath)), _directory(directoryOf(_manifestPath)) {}

    LoadResult run() {
        Catalog catalog;
        if (!readManifest(catalog)) {
            return finish(std::nullopt);
        }
        const CatalogClass* templateClass = catalog.findClass(catalog.templateLocale);
        // The manifest check accepts a class that has no file but inherits another. The template
        // may not be such a class, because its file is where the keys come from.
        if (templateClass == nullptr || templateClass->file.empty()) {
            error(_manifestPath + ": the template language \"" + catalog.templateLocale +
                  "\" has no data file");
            return finish(std::nullopt);
        }
        // Holds the files that could be read, by locale. A class without a data file, or whose
        // file failed, has no entry, and the later steps take absence as the sign to pass over it.
        std::map<std::string, LanguageFile> files;
        for (const CatalogClass& entry : catalog.classes) {
            if (!entry.file.empty()) {
                // For the template this also fills catalog.keys. It must leave catalog.classes
                // alone, since this loop is walking it.
                if (auto file = readLanguage(entry, entry.locale == catalog.templateLocale, catalog)) {
                    files.emplace(entry.locale, std::move(*file));
                }
            }
        }
        // Without the template's messages there is nothing to compare the other languages with, so
        // the checks end here.
        if (!files.count(catalog.templateLocale)) {
            return finish(std::nullopt);
        }
        // Faults found so far do not stop the checks of the messages: one run reports them all.
        for (const CatalogClass& entry : catalog.classes) {
            if (!entry.file.empty() && files.count(entry.locale)) {
                resolve(catalog, entry, files);
            }
        }
        return finish(_errors.empty() ? std::optional<Catalog>(std::move(catalog)) : std::nullopt);
    }

private:
    void error(std::string text) { _errors.push_back(std::move(text)); }

    LoadResult finish(std::optional<Catalog> catalog) {
        return {std::move(catalog), std::move(_errors), std::move(_warnings)};
    }

    // Returns false if any fault was recorded, but goes through the whole class list first so that
    // they are reported together. Later steps can thus rely on unique locales and on inherited
    // classes that exist.
    bool readManifest(Catalog& catalog) {
        const auto manifest = readObject(_manifestPath, _errors);
        if (!manifest) {
            return false;
        }
        // On a const object operator[] requires the key to be present, so contains() is asked
        // first.
        const Json* templateLocale = manifest->contains("template") ? &(*manifest)["template"] : nullptr;
        const Json* classes = manifest->contains("classes") ? &(*manifest)["classes"] : nullptr;
        if (templateLocale == nullptr || !templateLocale->is_string() || classes == nullptr ||
            !classes->is_array()) {
            error(_manifestPath + ": needs \"template\" (a locale) and \"classes\" (a list)");
            return false;
        }
        catalog.templateLocale = templateLocale->get<std::string>();
        for (const Json& item : *classes) {
            if (!item.is_object() || !item.contains("locale") || !item["locale"].is_string()) {
                error(_manifestPath + ": every class needs a \"locale\"");
                continue;
            }
            CatalogClass entry;
            entry.locale = item["locale"].get<std::string>();
            // For the locale "pt_BR" the name becomes AppLocalizationsPtBr.
            entry.className = "AppLocalizations" + classSuffix(entry.locale);
            entry.file = item.value("file", "");
            entry.inherits = item.value("inherits", "");
            entry.awaitingTranslation = item.value("awaitingTranslation", false);
            if (catalog.findClass(entry.locale) != nullptr) {
                error(_manifestPath + ": the class " + entry.locale + " is listed twice");
            }
            // A class joins the list after this check, so it cannot inherit itself or a later one.
            // That rules out cycles, and sourceFor() depends on it for its walk up the chain to
            // end.
            if (!entry.inherits.empty() && catalog.findClass(entry.inherits) == nullptr) {
                error(_manifestPath + ": " + entry.locale + " inherits " + entry.inherits +
                      ", which is not listed before it");
            }
            if (entry.file.empty() && entry.inherits.empty()) {
                error(_manifestPath + ": " + entry.locale +
                      " has neither a data file nor a class it inherits");
            }
            catalog.classes.push_back(std::move(entry));
        }
        return _errors.empty();
    }

    // Goes over the object twice: first to collect the message names, then to attach the "@name"
    // descriptions. A description may therefore stand before its message in the file.
    void readTemplateMetadata(const std::string& path, const Json& object, Catalog& catalog) {
        std::map<std::string, KeyDefinition> keys;
        for (const auto& [name, value] : object.items()) {
            if (name.rfind("@", 0) == 0) {
                continue;
            }
            KeyDefinition key;
            key.name = name;
            // The fault is recorded but the key is still kept, so that its description and
            // messages are checked in the same run.
            if (!isIdentifier(name) || kReservedNames.count(name)) {
                error(path + ": \"" + name +
                      "\" cannot be a key (lowerCamelCase letters and digits, not a reserved name)");
            }
            keys.emplace(name, std::move(key));
        }
        for (const auto& [name, value] : object.items()) {
            // Lets through names with exactly one leading "@": plain names are messages, and
            // "@@locale" and its like describe the file. "@greeting" then describes the key
            // "greeting".
            if (name.rfind("@", 0) != 0 || name.rfind("@@", 0) == 0) {
                continue;
            }
            const std::string keyName = name.substr(1);
            const auto found = keys.find(keyName);
            if (found == keys.end()) {
                error(path + ": " + name + " describes a key that does not exist");
                continue;
            }
            if (!value.is_object()) {
                error(path + ": " + name + " must be an object");
                continue;
            }
            for (const auto& [field, setting] : value.items()) {
                if (field == "placeholders" && setting.is_object()) {
                    for (const auto& [parameter, type] : setting.items()) {
                        if (!isIdentifier(parameter) || !type.is_string() ||
                            (type.get<std::string>() != "int" && type.get<std::string>() != "String")) {
                            error(path + ": " + keyName + ": the placeholder \"" + parameter +
                                  "\" needs a name and the type \"int\" or \"String\"");
                            continue;
                        }
                        // Parameters keep the order of the file because Json is an ordered_json;
                        // the plain nlohmann::json would sort them by name.
                        found->second.parameters.push_back({parameter, type.get<std::string>() == "int"});
                    }
                } else if (field == "sameInAllLanguages" && setting.is_boolean()) {
                    found->second.sameInAllLanguages = setting.get<bool>();
                } else {
                    // A known field whose value has the wrong type ends up here too, such as
                    // "sameInAllLanguages" given as a text.
                    error(path + ": " + keyName + ": unknown description field \"" + field + "\"");
                }
            }
        }
        // The map hands the keys over sorted by name, so their order in the catalog does not
        // depend on the order in the file. Each table follows this order.
        for (auto& [name, key] : keys) {
            catalog.keys.push_back(std::move(key));
        }
    }

    std::optional<LanguageFile> readLanguage(const CatalogClass& entry, bool isTemplate, Catalog& catalog) {
        const std::string path = _directory + "/" + entry.file;
        const auto object = readObject(path, _errors);
        if (!object) {
            return std::nullopt;
        }
        // A wrong or absent locale is recorded without giving up the file, so its messages are
        // still checked. The order of the test matters: the lookup is allowed only once the key is
        // known to exist.
        if (!object->contains("@@locale") || (*object)["@@locale"] != entry.locale) {
            error(path + ": \"@@locale\" must be \"" + entry.locale + "\"");
        }
        if (isTemplate) {
            readTemplateMetadata(path, *object, catalog);
        }
        LanguageFile file{path, {}};
        for (const auto& [name, value] : object->items()) {
            if (name.rfind("@@", 0) == 0) {
                continue;
            }
            if (name.rfind("@", 0) == 0) {
                if (!isTemplate) {
                    error(path + ": " + name + ": only the template language describes its keys");
                }
                continue;
            }
            if (!value.is_string()) {
                error(path + ": " + name + ": the message must be a text");
                continue;
            }
            file.messages.emplace(name, value.get<std::string>());
        }
        return file;
    }

    // Checks one message against its key and its language; records it when it is sound.
    std::optional<ParsedMessage> check(const std::string& where, const KeyDefinition& key,
                                       const std::string& source, const PluralRules& rules) {
        auto parsed = parseMessage(source);
        if (const auto* failure = std::get_if<MessageSyntaxError>(&parsed)) {
            error(where + ": syntax error at offset " + std::to_string(failure->offset) + ": " +
                  failure->reason + " in \"" + source + "\"");
            return std::nullopt;
        }
        ParsedMessage message = std::get<ParsedMessage>(std::move(parsed));
        const MessageUsage usage = usageOf(message);
        // A flag instead of an early return, so that one message can report several faults.
        bool sound = true;
        for (const auto& [name, use] : usage.arguments) {
            const auto parameter = std::find_if(key.parameters.begin(), key.parameters.end(),
                                                [&name = name](const Parameter& p) { return p.name == name; });
            if (parameter == key.parameters.end()) {
                error(where + ": unknown placeholder {" + name + "}");
                sound = false;
            } else if ((use & static_cast<std::uint8_t>(ArgumentUse::count)) && !parameter->isNumber) {
                error(where + ": {" + name + "} chooses a plural form but is a text parameter");
                sound = false;
            }
        }
        for (PluralCategory category : usage.categories) {
            // Catches forms that could never be chosen. English, for instance, tells apart "one"
            // and "other", so a "few" form in an English text is reported.
            if (!rules.uses(category)) {
                error(where + ": the plural category '" + std::string(pluralCategoryName(category)) +
                      "' does not occur in the language " + rules.language());
                sound = false;
            }
        }
        if (!everyPluralHasOther(message.nodes)) {
            error(where + ": a plural lacks its required 'other' form");
            sound = false;
        }
        if (!sound) {
            return std::nullopt;
        }
        return message;
    }

    // Looks into the body of each form as well, because a plural can stand inside a form of
    // another one. A message without plurals passes.
    static bool everyPluralHasOther(const std::vector<MessageNode>& nodes) {
        for (const MessageNode& node : nodes) {
            if (node.kind != MessageNode::Kind::plural) {
                continue;
            }
            // An exact form such as "=0" does not count as the required one, whatever its category
            // field holds, because it matches a single number and leaves the others without a
            // text.
            const bool hasOther = std::any_of(
                node.forms.begin(), node.forms.end(),
                [](const PluralForm& form) { return !form.exact && form.category == PluralCategory::other; });
            if (!hasOther) {
                return false;
            }
            for (const PluralForm& form : node.forms) {
                if (!everyPluralHasOther(form.body)) {
                    return false;
                }
            }
        }
        return true;
    }

    // The message of `key` for the class: its own file, else the class it inherits, else (for a
    // text that is the same everywhere, or while the class awaits translation) the template's.
    const std::string* sourceFor(const Catalog& catalog, const CatalogClass& entry, const KeyDefinition& key,
                                 const std::map<std::string, LanguageFile>& files, std::string& fromLocale,
                                 bool& untranslated) {
        // Starts with the class itself and moves to the class it inherits, and so on. For "de_AT"
        // inheriting "de", the file of "de_AT" is searched first and then that of "de".
        for (const CatalogClass* current = &entry; current != nullptr;
             current = current->inherits.empty() ? nullptr : catalog.findClass(current->inherits)) {
            const auto file = files.find(current->locale);
            // A class without a loaded file has no texts of its own; continue still runs the
            // loop's step and so moves on to the class it inherits.
            if (file == files.end()) {
                continue;
            }
            const auto found = file->second.messages.find(key.name);
            if (found != file->second.messages.end()) {
                fromLocale = current->locale;
                // Points into the files map, so it is valid while that map stays unchanged;
                // resolve() copies the text into its table.
                return &found->second;
            }
            if (current->awaitingTranslation && !key.sameInAllLanguages) {
                untranslated = true;
            }
        }
        const auto& templateMessages = files.at(catalog.templateLocale).messages;
        if (key.sameInAllLanguages || untranslated) {
            fromLocale = catalog.templateLocale;
            return &templateMessages.at(key.name);
        }
        // Reached when no class in the chain has the text and nothing allows the template's to
        // stand in. The caller reports the key as missing.
        return nullptr;
    }

    // Builds the table of one class. A key gets its entry or a recorded error, and errors withhold
    // the catalog, so in a catalog that is returned each table matches catalog.keys position by
    // position.
    void resolve(Catalog& catalog, const CatalogClass& entry,
                 const std::map<std::string, LanguageFile>& files) {
        const LanguageFile& own = files.at(entry.locale);
        const PluralRules& rules = PluralRules::forLanguage(entry.pluralLanguage());
        // The opposite check to the loop over the keys below: it finds texts in this file whose
        // key the template does not have, such as one left behind after a rename.
        for (const auto& [name, source] : own.messages) {
            const bool known = std::any_of(catalog.keys.begin(), catalog.keys.end(),
                                           [&name = name](const KeyDefinition& key) { return key.name == name; });
            if (!known) {
                error(own.path + ": " + name + ": the template language has no such key");
            }
        }
        std::vector<ResolvedMessage> table;
        std::size_t untranslatedCount = 0;
        for (const KeyDefinition& key : catalog.keys) {
            std::string fromLocale;
            bool untranslated = false;
            const std::string* source = sourceFor(catalog, entry, key, files, fromLocale, untranslated);
            if (source == nullptr) {
                error(own.path + ": " + key.name + " is missing, and " + entry.locale +
                      " has no fallback for it");
                continue;
            }
            const auto templateSource = files.at(catalog.templateLocale).messages.at(key.name);
            // Applies to texts found in a class's own file or an inherited one. If the template
            // reads "OK" and another file gives "Ok" for such a key, that file is named in the
            // error.
            if (key.sameInAllLanguages && *source != templateSource) {
                error(files.at(fromLocale).path + ": " + key.name +
                      " is the same in every language and must read \"" + templateSource + "\"");
                continue;
            }
            untranslatedCount += untranslated ? 1 : 0;
            // A text borrowed from another class is checked by the plural rules it was written for.
            const PluralRules& sourceRules =
                fromLocale == entry.locale
                    ? rules
                    : PluralRules::forLanguage(catalog.findClass(fromLocale)->pluralLanguage());
            if (auto parsed = check(files.at(fromLocale).path + ": " + key.name, key, *source, sourceRules)) {
                table.push_back({*source, std::move(*parsed), fromLocale});
            }
        }
        // A class can have a count above zero because a class it inherits awaits translation. The
        // warning is kept for classes that are marked themselves; the count is stored either way.
        if (untranslatedCount > 0 && entry.awaitingTranslation) {
            _warnings.push_back(entry.locale + ": " + std::to_string(untranslatedCount) +
                                " keys await translation and show the " + catalog.templateLocale + " text");
        }
        catalog.untranslated[entry.locale] = untranslatedCount;
        catalog.tables[entry.locale] = std::move(table);
    }

    std::string _manifestPath;
    std::string _directory;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
};

}  // namespace

// Returns null for an unknown locale. The pointer refers into the classes vector and goes stale
// when a class is added, so readManifest() uses it just for the comparison before it appends.
const CatalogClass* Catalog::findClass(const std::string& locale) const {
    for (const CatalogClass& entry : classes) {
        if (entry.locale == locale) {
            return &entry;
        }
    }
    return nullptr;
}

LoadResult loadCatalog(const std::string& manifestPath) {
    return Loader(manifestPath).run();
}

// Starts each part with a capital, makes the rest small and drops the separators: "en" gives "En",
// "pt_BR" gives "PtBr" and "zh-Hant" gives "ZhHant".
std::string classSuffix(const std::string& locale) {
    std::string suffix;
    bool upper = true;
    for (char c : locale) {
        if (c == '_' || c == '-') {
            upper = true;
            continue;
        }
        // The cast to unsigned char is required: toupper and tolower are undefined for negative
        // values, which a plain char can have outside ASCII.
        suffix += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                        : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        upper = false;
    }
    return suffix;
}

}  // namespace corvane::l10n::gen
