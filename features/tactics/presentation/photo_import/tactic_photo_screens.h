#pragma once

// The tactic photo screen for QML: the singleton `TacticPhotoScreens` of "Corvane.Tactics.Photo"
// gives each shown screen its own view model, fed from the container's photo client, importer and
// workspace access, and closing through the router with the new tactic's id.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVector3D>
#include <functional>
#include <string>

#include "core/providers/provider_container.h"
#include "features/field_views/presentation/image_picker.h"
#include "features/tactics/presentation/photo_import/tactic_photo_screen_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::tactics {

class TacticPhotoScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TacticPhotoScreens)
    QML_SINGLETON
    /// The file dialog's filter over the image types a tactic's photo may be.
    Q_PROPERTY(QString nameFilter READ nameFilter CONSTANT)

public:
    static constexpr const char* kPhotoScreen =
        "qrc:/corvane/qml/Corvane/Tactics/Photo/TacticPhotoScreen.qml";

    /// How the screen leaves: with the new tactic's id as the push's result, or without one.
    struct Close {
        std::function<void(const std::string& tacticId)> withResult;
        std::function<void()> back;
    };

    TacticPhotoScreens(ProviderContainer& container, const LocalizationScope& texts, Close close,
                       QObject* parent = nullptr);
    static TacticPhotoScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<TacticPhotoScreens>(engine);
    }

    /// A fresh model for the route's inputs that ends with `screen`, the item
    /// that asked for it (`ownedByScreen`).
    Q_INVOKABLE corvane::tactics::TacticPhotoScreenModel* screen(const QString& workspaceId,
                                                                 const QString& sportId, const QString& name,
                                                                 const QString& playType,
                                                                 QObject* owner = nullptr);
    QString nameFilter() const { return QString::fromStdString(field_views::imageNameFilter()); }
    /// A zoom button's step of the photo canvas (`PhotoZoom`): x, y and the new scale.
    Q_INVOKABLE QVector3D zoomed(double scale, double x, double y, double cx, double cy, double factor) const;

private:
    ProviderContainer& _container;
    const LocalizationScope& _texts;
    Close _close;
};

/// Registers the module and puts the singleton into the engine; it lives as long as the engine.
void installTacticPhotoScreens(QQmlEngine& engine, ProviderContainer& container,
                               const LocalizationScope& texts, TacticPhotoScreens::Close close);

}  // namespace corvane::tactics
