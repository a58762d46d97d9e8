#pragma once

// The field views screens for QML: the singleton `FieldViewsScreens` of "Corvane.FieldViews" gives
// each shown screen its own view model, fed from the container's field views, library preferences,
// workspace access and library tactics.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariant>
#include <any>
#include <functional>
#include <string>

#include "core/providers/provider_container.h"
#include "field_view_editor_model.h"
#include "field_views_library_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::field_views {

/// The router as the screens use it.
struct FieldViewsNavigation {
    std::function<void(const std::string& location, std::any extra)> go;
    std::function<std::string()> currentLocation;
};

class FieldViewsScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FieldViewsScreens)
    QML_SINGLETON

public:
    static constexpr const char* kLibraryScreen = "qrc:/corvane/qml/Corvane/FieldViews/FieldViewsScreen.qml";
    static constexpr const char* kEditorScreen =
        "qrc:/corvane/qml/Corvane/FieldViews/FieldViewEditorScreen.qml";

    FieldViewsScreens(ProviderContainer& container, const LocalizationScope& texts,
                      FieldViewsNavigation navigation, QObject* parent = nullptr);
    static FieldViewsScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<FieldViewsScreens>(engine);
    }

    /// A fresh library model that ends with `screen`, the item
    /// that asked for it (`ownedByScreen`).
    Q_INVOKABLE corvane::field_views::FieldViewsLibraryModel* library(QObject* screen = nullptr);
    /// A fresh editor model for a view id; `initialCamera` is the route's camera input, if any.
    Q_INVOKABLE corvane::field_views::FieldViewEditorModel* editor(const QString& viewId,
                                                                   const QVariant& initialCamera,
                                                                   QObject* screen = nullptr);

private:
    FieldViewsScreenPorts screenPorts();

    ProviderContainer& _container;
    const LocalizationScope& _texts;
    FieldViewsNavigation _navigation;
};

/// Registers the module and puts the singleton into the engine; it lives as long as the engine.
void installFieldViewsScreens(QQmlEngine& engine, ProviderContainer& container,
                              const LocalizationScope& texts, FieldViewsNavigation navigation);

}  // namespace corvane::field_views
