#pragma once

// The tactic editor screen for QML: the route screen's component path and the singleton
// `TacticEditorScreens` that gives each shown editor its view model.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/providers/provider_container.h"
#include "features/tactics/presentation/editor/screen/tactic_editor_screen_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::tactics {

/// The QML singleton `TacticEditorScreens` of "Corvane.Tactics.Editor".
class TacticEditorScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TacticEditorScreens)
    QML_SINGLETON

public:
    static constexpr const char* kEditorScreen =
        "qrc:/corvane/qml/Corvane/Tactics/Editor/TacticEditorScreen.qml";

    TacticEditorScreens(ProviderContainer& container, const LocalizationScope& texts,
                        TacticEditorScreenModel::Navigation navigation, std::function<bool()> ensureOnline,
                        QObject* parent = nullptr);
    ~TacticEditorScreens() override;
    static TacticEditorScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<TacticEditorScreens>(engine);
    }

    /// A fresh view model that ends with `screen`, the item that asked for it (`ownedByScreen`);
    /// `comments` opens the comments once.
    Q_INVOKABLE corvane::tactics::TacticEditorScreenModel* editor(const QString& tacticId,
                                                                  bool comments = false,
                                                                  QObject* screen = nullptr);

    /// Tests adjust the editor's timers and services here before a screen is made.
    std::function<void(TacticEditorScreenState::Dependencies&)> adjust;

private:
    ProviderContainer& _container;
    const LocalizationScope& _texts;
    TacticEditorScreenModel::Navigation _navigation;
    std::function<bool()> _ensureOnline;
    /// The models handed out; the ones the engine has not collected yet go with this object, so
    /// none outlives the container it reads.
    std::vector<QPointer<TacticEditorScreenModel>> _models;
};

/// Registers the module's types and gives the engine the singleton (living as long as the engine).
TacticEditorScreens* installTacticEditorScreens(QQmlEngine& engine, ProviderContainer& container,
                                                const LocalizationScope& texts,
                                                TacticEditorScreenModel::Navigation navigation,
                                                std::function<bool()> ensureOnline);

}  // namespace corvane::tactics
