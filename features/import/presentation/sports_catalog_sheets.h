#pragma once

// The one host of the catalog picker sheet: a flow asks for a pick, the root view's sheet shows the
// picker it is handed, and the flow gets what the sheet closed with (none when it was dismissed).
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <optional>
#include <vector>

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
    using QObject::QObject;
    static SportsCatalogSheets* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<SportsCatalogSheets>(engine);
    }

    /// Opens the picker; the sheet's model is the sheet's own (owned by the QML).
    QFuture<std::optional<std::vector<SportsCatalogItem>>> pick(SportsCatalogPickerState::Options options);

Q_SIGNALS:
    void pickerRequested(corvane::import::SportsCatalogPickerModel* picker);
};

/// Registers "Corvane.Import" and gives the engine its sheets host, which lives as long as the
/// engine; safe to call again for the same engine.
SportsCatalogSheets* installSportsCatalogSheets(QQmlEngine& engine);

}  // namespace corvane::import
