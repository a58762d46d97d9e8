/*
 * Turns a request for catalog items into a picker shown elsewhere and a future that carries its
 * result. An options builder prepares the lookup, the gated entry awaits the import check and then
 * hands over to the plain one, and that one announces a new picker model by signal. A promise
 * shared with the model's callback links the closing of the sheet to the waiting flow. The host
 * must be installed in an engine before QML there asks for the singleton.
 */
#include "features/import/presentation/sports_catalog_sheets.h"

#include <QDate>
#include <QPointer>
#include <QPromise>
#include <QQmlEngine>
#include <memory>

#include "core/coroutines/future_task.h"
#include "features/import/data/sports_proxy_provider.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Import();

namespace corvane::import {

// The container is captured by reference in the client callback, so it must outlive the options
// and whatever picker is built from them.
SportsCatalogPickerState::Options SportsCatalogSheets::optionsFor(ProviderContainer& container,
                                                                  const AppLocalizations* texts,
                                                                  SportsCatalogLevel level,
                                                                  std::string sportId) {
    SportsCatalogPickerState::Options options;
    options.level = level;
    options.sportId = std::move(sportId);
    // Read anew at each call, so a lookup gets the client that is current when it starts, which
    // may be null.
    options.client = [&container] {
        return *container.read(sportsProxyClientProvider);
    };
    options.localizations = texts;
    options.currentYear = [] {
        return QDate::currentDate().year();
    };
    return options;
}

QFuture<std::optional<std::vector<SportsCatalogItem>>> SportsCatalogSheets::pick(
    SportsCatalogPickerState::Options options) {
    auto picked = std::make_shared<QPromise<std::optional<std::vector<SportsCatalogItem>>>>();
    picked->start();
    auto* picker = new SportsCatalogPickerModel(
        std::move(options), [picked](std::optional<std::vector<SportsCatalogItem>> items) {
            picked->addResult(std::move(items));
            picked->finish();
        });
    // The picker has no parent. With this ownership the engine's garbage collector may delete it
    // once no script refers to it, so it is set before the signal passes the pointer to QML.
    QQmlEngine::setObjectOwnership(picker, QQmlEngine::JavaScriptOwnership);
    QFuture<std::optional<std::vector<SportsCatalogItem>>> future = picked->future();
    if (isSignalConnected(QMetaMethod::fromSignal(&SportsCatalogSheets::pickerRequested))) {
        Q_EMIT pickerRequested(picker);
    } else {
        delete picker;  // no sheet to show it: dismissed
    }
    return future;
}

QFuture<std::optional<std::vector<SportsCatalogItem>>> SportsCatalogSheets::show(
    ProviderContainer& container, ImportGateView view, SportsCatalogPickerState::Options options) {
    // This object may be destroyed while the gate is awaited, so the code after the suspension
    // goes through the guarded pointer and checks it first.
    QPointer<SportsCatalogSheets> self(this);
    const bool ready = co_await awaitFuture(SportsImportAccess::ensureReady(container, view));
    if (!ready || !self || !view.mounted()) {
        co_return std::nullopt;
    }
    co_return co_await awaitFuture(self->pick(std::move(options)));
}

SportsCatalogSheets* installSportsCatalogSheets(QQmlEngine& engine) {
    // A static local runs the type registration once per process, while the lookup below is made
    // for each engine passed in. A second engine therefore gets its own host without registering
    // again.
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

#include "moc_sports_catalog_sheets.cpp"
