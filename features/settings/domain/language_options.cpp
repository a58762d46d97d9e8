/*
 * Builds the language list by turning each entry of AppLocales::choices() into a display row, in
 * the same order. A choice without a locale is the system entry, whose subtitle is the text the
 * caller passes in; deviceLanguageText builds such a text.
 */
#include "features/settings/domain/language_options.h"

#include "shared/l10n/labels/app_locales.h"

namespace corvane::settings {

std::string deviceLanguageText(std::optional<std::string_view> firstPreferredLanguage) {
    const Locale device = AppLocales::resolve(Locale::fromTag(firstPreferredLanguage.value_or("und")));
    std::string text = AppLocales::nativeTitle(device);
    // Without a region the bare name is returned, so no empty parentheses appear.
    if (const auto region = AppLocales::nativeRegion(device)) {
        text += " (" + *region + ")";
    }
    return text;
}

std::vector<LanguageOption> languageOptions(const AppLocalizations& l, const std::string& deviceLanguage) {
    std::vector<LanguageOption> options;
    for (const LanguageChoice& choice : AppLocales::choices()) {
        LanguageOption option{choice.code, choice.badge, {}, {}};
        if (choice.locale) {
            option.title = AppLocales::nativeTitle(*choice.locale);
            option.subtitle = AppLocales::nativeRegion(*choice.locale).value_or("");
        } else {
            option.title = std::string(l.settingsLanguageSystem());
            option.subtitle = deviceLanguage;
        }
        options.push_back(std::move(option));
    }
    return options;
}

}  // namespace corvane::settings
