#include "features/import/presentation/sports_catalog_sheets.h"

#include <QPromise>
#include <QQmlEngine>
#include <memory>

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Import();

namespace corvane::import {

QFuture<std::optional<std::vector<SportsCatalogItem>>> SportsCatalogSheets::pick(
    SportsCatalogPickerState::Options options) {
    auto picked = std::make_shared<QPromise<std::optional<std::vector<SportsCatalogItem>>>>();
    picked->start();
    auto* picker = new SportsCatalogPickerModel(
        std::move(options), [picked](std::optional<std::vector<SportsCatalogItem>> items) {
            picked->addResult(std::move(items));
            picked->finish();
        });
    QQmlEngine::setObjectOwnership(picker, QQmlEngine::JavaScriptOwnership);
    QFuture<std::optional<std::vector<SportsCatalogItem>>> future = picked->future();
    if (isSignalConnected(QMetaMethod::fromSignal(&SportsCatalogSheets::pickerRequested))) {
        Q_EMIT pickerRequested(picker);
    } else {
        delete picker;  // no sheet to show it: dismissed
    }
    return future;
}

SportsCatalogSheets* installSportsCatalogSheets(QQmlEngine& engine) {
    static const bool registered = [] {
        qml_register_types_Corvane_Import();
        return true;
    }();
    (void)registered;
    if (auto* existing = engineSingleton<SportsCatalogSheets>(&engine)) {
        return existing;
    }
    auto* sheets = new SportsCatalogSheets(&engine);
    provideEngineSingleton(engine, sheets);
    return sheets;
}

}  // namespace corvane::import
