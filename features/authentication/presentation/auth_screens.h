#pragma once

// The account screens for QML: the sign-in screen of "/auth" and the singleton `AuthScreens` that
// gives each shown screen a view model of its own.
#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "core/providers/provider_container.h"
#include "features/authentication/presentation/auth_screen_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane {

/// The QML singleton `AuthScreens` of "Corvane.Authentication".
class AuthScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AuthScreens)
    QML_SINGLETON

public:
    static constexpr const char* kSignInScreen = "qrc:/corvane/qml/Corvane/Authentication/AuthScreen.qml";

    AuthScreens(ProviderContainer& container, const LocalizationScope& texts, QObject* parent = nullptr)
        : QObject(parent), _container(container), _texts(texts) {}
    static AuthScreens* create(QQmlEngine* engine, QJSEngine*) { return engineSingleton<AuthScreens>(engine); }

    /// A fresh view model of the sign-in screen that ends with `screen`, the item
    /// that asked for it (`ownedByScreen`).
    Q_INVOKABLE corvane::AuthScreenModel* signIn(QObject* screen = nullptr);

private:
    ProviderContainer& _container;
    const LocalizationScope& _texts;
};

/// Registers the module and provides `AuthScreens` over the container; the router shows
/// `AuthScreens::kSignInScreen` for "/auth".
void installAuthScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts);

}  // namespace corvane
