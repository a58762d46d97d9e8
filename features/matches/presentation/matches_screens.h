#pragma once

// The matches screens for QML: the library as the "/matches" route's screen, and the singleton
// `MatchesScreens` that gives each shown library a view model of its own.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "features/sharing/presentation/cloud_features_watch.h"
#include "core/providers/provider_container.h"
#include "features/matches/presentation/matches_library_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::matches {

/// The QML singleton `MatchesScreens` of "Corvane.Matches".
class MatchesScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MatchesScreens)
    QML_SINGLETON
    /// Cloud features may be used now; else the cards' share and remove-access entries wait.
    Q_PROPERTY(bool cloudAvailable READ cloudAvailable NOTIFY cloudChanged)
    Q_PROPERTY(QString cloudReason READ cloudReason NOTIFY cloudChanged)

public:
    static constexpr const char* kLibraryScreen = "qrc:/corvane/qml/Corvane/Matches/MatchesLibraryScreen.qml";

    MatchesScreens(ProviderContainer& container, const LocalizationScope& texts,
                   std::function<void(std::string)> go, QObject* parent = nullptr);
    static MatchesScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<MatchesScreens>(engine);
    }

    /// A fresh library view model over the container's providers that ends with `screen`, the item
    /// that asked (`ownedByScreen`).
    Q_INVOKABLE corvane::matches::MatchesLibraryModel* library(QObject* screen = nullptr);
    bool cloudAvailable() const { return _cloud->available(); }
    QString cloudReason() const { return QString::fromStdString(_cloud->reason()); }

Q_SIGNALS:
    void cloudChanged();

private:
    ProviderContainer& _container;
    const LocalizationScope& _texts;
    std::function<void(std::string)> _go;
    std::unique_ptr<sharing::CloudFeaturesWatch> _cloud;
    /// Shared by the library's models one after the other, so a return finds the library as it was.
    std::shared_ptr<MatchLibraryMemory> _libraryMemory = std::make_shared<MatchLibraryMemory>();
};

/// Registers the module and puts `MatchesScreens` into the engine; the object lives as long as the
/// engine. The app's router shows `MatchesScreens::kLibraryScreen` at "/matches"; `go` opens a match.
void installMatchesScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                           std::function<void(std::string)> go);

}  // namespace corvane::matches
