#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::playsage {

/// The coach's own texts for a conversation language, which may differ from the app's: quick prompts
/// by the exact tag ("pt-BR") or its primary part, a few names from the app's catalog (so arrow kinds
/// and step buttons read as in the editor), then the primary language's table, then English.
class PlaysageCopy {
public:
    /// The catalog text of a catalog key in the copy's language, or nothing.
    using CatalogText = std::function<std::optional<std::string>(std::string_view catalogKey)>;

    PlaysageCopy(std::string language, CatalogText catalog)
        : _language(std::move(language)), _catalog(std::move(catalog)) {}

    const std::string& language() const { return _language; }
    /// Never fails: a key found nowhere comes back as itself.
    std::string get(std::string_view key) const;
    /// The sport's name from the catalog (asked for "sport:" and the id); the id when it has none.
    std::string sport(std::string_view sportId) const;

    /// The catalog's language and region for a tag ("pt_BR" → pt, BR); English outside the catalog's
    /// languages.
    static std::pair<std::string, std::string> catalogLocale(std::string_view tag);

private:
    std::string _language;
    CatalogText _catalog;
};

/// A quick-prompt text (or the scope, privacy and voice hint) of the exact tag, else of its primary
/// part; nothing for any other key or tag.
std::optional<std::string> playsagePromptCopy(std::string_view tag, std::string_view key);

}  // namespace corvane::playsage
