#include "features/authentication/presentation/auth_screens.h"

#include <QQmlEngine>

#include "core/orientation/phone_orientation_lock.h"
#include "features/authentication/data/auth_repository.h"
#include "features/authentication/data/session_provider.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/qml_engine/screen_model_owner.h"
#include "shared/widgets/ui_kit.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_Authentication();

namespace corvane {

AuthScreenModel* AuthScreens::signIn(QObject* screen) {
    ProviderContainer* container = &_container;
    const LocalizationScope* texts = &_texts;
    // The repository is read at each use: the container rebuilds it when the client changes.
    const auto auth = [container] { return container->read(authRepositoryProvider); };
    AuthScreenModel::Ports ports{
        .signIn = [auth](std::string email, std::string password) { return auth()->signInWithEmail(email, password); },
        .signUp = [auth](std::string email, std::string password) { return auth()->signUpWithEmail(email, password); },
        .resetPassword = [auth](std::string email) { return auth()->resetPassword(email); },
        .google = [auth] { return auth()->signInWithGoogle(); },
        .apple = [auth] { return auth()->signInWithApple(); },
        .errorText =
            [texts](const std::exception_ptr& error) {
                const AppLocalizations* l = texts->localizations();
                return l != nullptr ? CatalogLabels::uiError(*l, error) : std::string("Error");
            },
    };
    auto* model = new AuthScreenModel(std::move(ports), container->read(sessionProvider));
    ownedByScreen(model, screen);
    return model;
}

void installAuthScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts) {
    widgets::registerUiKitQmlTypes();  // the brand shows the kit's logo
    registerOrientationQmlTypes();     // sign-in keeps a phone upright
    static const bool registered = [] {
        qml_register_types_Corvane_Authentication();
        return true;
    }();
    (void)registered;
    provideEngineSingleton(engine, new AuthScreens(container, texts, &engine));
}

}  // namespace corvane

#include "moc_auth_screens.cpp"
