#pragma once

// The tactics library screens for QML: the route screens' component paths, the card previews'
// cache, and the singleton `TacticLibraryScreens` that gives each shown screen its view model.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "core/providers/provider_container.h"
#include "features/sharing/presentation/cloud_features_watch.h"
#include "features/tactics/presentation/library/tactic_details_screen_model.h"
#include "features/tactics/presentation/library/tactic_library_boards.h"
#include "features/tactics/presentation/library/tactic_preview_cache.h"
#include "features/tactics/presentation/library/tactic_library_screen_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::tactics {

/// The QML singleton `TacticLibraryScreens` of "Corvane.Tactics.Library".
class TacticLibraryScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TacticLibraryScreens)
    QML_SINGLETON
    /// Cloud features may be used now; else the share and remove-access controls are disabled
    /// with this reason.
    Q_PROPERTY(bool cloudAvailable READ cloudAvailable NOTIFY cloudChanged)
    Q_PROPERTY(QString cloudReason READ cloudReason NOTIFY cloudChanged)

public:
    static constexpr const char* kLibraryScreen =
        "qrc:/corvane/qml/Corvane/Tactics/Library/TacticsLibraryScreen.qml";
    static constexpr const char* kDetailsScreen =
        "qrc:/corvane/qml/Corvane/Tactics/Library/TacticDetailsScreen.qml";

    struct Navigation {
        std::function<void(const std::string&)> go;
        std::function<void(const std::string&)> push;
        std::function<bool()> pop;
        /// Pushes a page that closes with a result; none: the page never answers.
        std::function<QFuture<std::optional<std::string>>(const std::string&)> pushForResult{};
        /// Offers the workspace create sheet for a sport the user has no workspace of (a shared
        /// tactic of that sport); true when one was created. None: such a tactic does not open.
        std::function<QFuture<bool>(const std::string& sportId)> askForWorkspace{};
    };

    TacticLibraryScreens(ProviderContainer& container, const LocalizationScope& texts, Navigation navigation,
                         std::function<bool()> ensureOnline, QObject* parent = nullptr);
    static TacticLibraryScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<TacticLibraryScreens>(engine);
    }

    /// A fresh view model that ends with `screen`, the item
    /// that asked for it (`ownedByScreen`).
    Q_INVOKABLE corvane::tactics::TacticLibraryScreenModel* library(QObject* screen = nullptr);
    Q_INVOKABLE corvane::tactics::TacticDetailsScreenModel* details(const QString& tacticId,
                                                                    QObject* screen = nullptr);
    /// The container the screens read; the stored-tactic preview reads it too.
    ProviderContainer& container() const { return _container; }
    /// The painted card previews, shared by every library screen of the engine.
    TacticPreviewCache& previewCache() const { return *_previewCache; }
    /// The boards those previews draw, read for the cards shown.
    TacticLibraryBoards& previewBoards() const { return *_previewBoards; }
    bool cloudAvailable() const { return _cloud->available(); }
    QString cloudReason() const { return QString::fromStdString(_cloud->reason()); }

Q_SIGNALS:
    void cloudChanged();
    /// An error toast a details page asked for.
    void detailsError(const QString& text);

private:
    std::shared_ptr<const AppLocalizations> localizations() const;

    ProviderContainer& _container;
    const LocalizationScope& _texts;
    Navigation _navigation;
    std::function<bool()> _ensureOnline;
    std::unique_ptr<sharing::CloudFeaturesWatch> _cloud;
    std::unique_ptr<TacticPreviewCache> _previewCache = std::make_unique<TacticPreviewCache>();
    std::unique_ptr<TacticLibraryBoards> _previewBoards;
};

/// Registers the module's types and gives the engine the singleton (living as long as the engine).
void installTacticLibraryScreens(QQmlEngine& engine, ProviderContainer& container,
                                 const LocalizationScope& texts, TacticLibraryScreens::Navigation navigation,
                                 std::function<bool()> ensureOnline);

}  // namespace corvane::tactics
