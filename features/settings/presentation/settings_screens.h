#pragma once

// The settings screens for QML: the singleton `SettingsScreens` of "Corvane.Settings" gives each
// shown settings screen, diagnostics view, board defaults editor and sports-data card a view model
// of its own over the container's providers.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "core/providers/provider_container.h"
#include "features/settings/presentation/board_appearance_model.h"
#include "features/settings/presentation/settings_screen_model.h"
#include "features/settings/presentation/sports_data_card_model.h"
#include "features/settings/presentation/sync_diagnostics_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::settings {

/// The facts of the settings screen over the container: theme mode, language, board defaults, the
/// sports key, the active workspace, the online-features condition and the session.
std::shared_ptr<SettingsFacts> containerSettingsFacts(ProviderContainer& container);
/// The screen's actions over the container's controllers, repositories and push service.
SettingsScreenModel::Ports containerSettingsPorts(ProviderContainer& container,
                                                  std::function<void(std::string)> go);

class SettingsScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsScreens)
    QML_SINGLETON

public:
    static constexpr const char* kSettingsScreen = "qrc:/corvane/qml/Corvane/Settings/SettingsScreen.qml";
    static constexpr const char* kDiagnosticsScreen =
        "qrc:/corvane/qml/Corvane/Settings/SyncDiagnosticsScreen.qml";

    struct Navigation {
        std::function<void(std::string)> go;
        std::function<void(std::string)> push;
        std::function<bool()> pop;
    };

    SettingsScreens(ProviderContainer& container, const LocalizationScope& texts, Navigation navigation,
                    QObject* parent = nullptr);
    static SettingsScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<SettingsScreens>(engine);
    }

    Q_INVOKABLE corvane::settings::SettingsScreenModel* screen(QObject* owner = nullptr);
    Q_INVOKABLE corvane::settings::SyncDiagnosticsModel* diagnostics(QObject* screen = nullptr);
    Q_INVOKABLE corvane::settings::BoardAppearanceModel* boardDefaults();
    Q_INVOKABLE corvane::settings::SportsDataCardModel* sportsCard();
    /// The board appearance panel over one tactic's own copy, written through the tactic
    /// repository; the active team's opposition shirt through the team repository.
    Q_INVOKABLE corvane::settings::BoardAppearanceModel* boardPanel(const QString& tacticId);
    /// A board slider's percentage ("120%").
    Q_INVOKABLE QString percent(double value) const { return boardScalePercent(value); }
    /// The other-team shirt picker's palette, then its extra colours.
    Q_INVOKABLE QList<QColor> oppositionPalette() const { return BoardAppearanceModel::oppositionPalette(); }
    Q_INVOKABLE void go(const QString& location);
    Q_INVOKABLE void push(const QString& location);
    /// Back: pops when there is a page below, else goes to `fallback`.
    Q_INVOKABLE void back(const QString& fallback);

private:
    ProviderContainer& _container;
    const LocalizationScope& _texts;
    Navigation _navigation;
};

/// Registers the module and puts `SettingsScreens` into the engine; it lives as long as the engine.
void installSettingsScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                            SettingsScreens::Navigation navigation);

}  // namespace corvane::settings
