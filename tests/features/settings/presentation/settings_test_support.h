/*
 * Lets a test steer the settings view models by hand. An edit passed to change() alters the value
 * first and notifies second, so a model that reads again inside the callback gets the new facts.
 */
#pragma once

// Doubles for the settings view models: facts set by the test, and the catalog in English.
#include <memory>
#include <vector>

#include "features/settings/presentation/settings_screen_model.h"
#include "l10n/app_localizations.h"

namespace corvane::settings::testing {

class EnglishTexts : public LocalizationScope {
public:
    const AppLocalizations* localizations() const override { return en.get(); }
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
};

class ScriptedFacts : public SettingsFacts {
public:
    SettingsFactsValue read() override { return value; }
    std::vector<Subscription> watch(std::function<void()> changed) override {
        // There is one slot: a second watch() replaces the first callback, and running either
        // subscription's function empties it.
        _changed = std::move(changed);
        std::vector<Subscription> subscriptions;
        subscriptions.emplace_back([this] { _changed = nullptr; });
        return subscriptions;
    }
    void change(const std::function<void(SettingsFactsValue&)>& edit) {
        edit(value);
        if (_changed) {
            _changed();
        }
    }

    SettingsFactsValue value;

private:
    std::function<void()> _changed;
};

}  // namespace corvane::settings::testing
