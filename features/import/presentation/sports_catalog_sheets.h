#pragma once

// The one host of the catalog picker sheet: a flow asks for a pick, the root view's sheet shows the
// picker it is handed, and the flow gets what the sheet closed with (none when it was dismissed).
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "core/providers/provider_container.h"
#include "features/import/data/sports_import_access.h"
#include "features/import/presentation/sports_catalog_picker_model.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::import {

/// The QML singleton `SportsCatalogSheets` of "Corvane.Import".
class SportsCatalogSheets : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SportsCatalogSheets)
    QML_SINGLETON

public:
    explicit SportsCatalogSheets(QObject* parent) : QObject(parent) {}
    static SportsCatalogSheets* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<SportsCatalogSheets>(engine);
    }

    /// The picker's options for a lookup of the level in the sport, through the container's proxy
    /// client; the texts must outlive the sheet.
    static SportsCatalogPickerState::Options optionsFor(ProviderContainer& container,
                                                        const AppLocalizations* texts,
                                                        SportsCatalogLevel level, std::string sportId);
    /// Opens the picker; the sheet's model is the sheet's own (owned by the QML).
    QFuture<std::optional<std::vector<SportsCatalogItem>>> pick(SportsCatalogPickerState::Options options);
    /// The import gate first: none without opening anything when it fails or the view is gone.
    QFuture<std::optional<std::vector<SportsCatalogItem>>> show(ProviderContainer& container,
                                                                ImportGateView view,
                                                                SportsCatalogPickerState::Options options);

Q_SIGNALS:
    void pickerRequested(corvane::import::SportsCatalogPickerModel* picker);
};

/// Registers "Corvane.Import" and gives the engine its sheets host, which lives as long as the
/// engine; safe to call again for the same engine.
SportsCatalogSheets* installSportsCatalogSheets(QQmlEngine& engine);

}  // namespace corvane::import
