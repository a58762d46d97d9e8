/*
 * Registers the workspace's QML types and gives an engine the singleton through which QML asks for
 * models. Installation comes first; after that, each call for a workspace builds a new model from
 * the shared container, the current language and a copy of the navigation callbacks, then ties it
 * to the asking screen.
 */
#include "features/matches/presentation/workspace/match_workspace_screens.h"

#include <QQmlEngine>

#include "core/orientation/phone_orientation_lock.h"
#include "features/matches/presentation/workspace/views/match_view_labels.h"
#include "l10n/app_localizations.h"
#include "shared/qml_engine/screen_model_owner.h"
#include "shared/widgets/ui_kit.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Matches_Workspace();
void qml_register_types_Corvane_Canvas();

namespace corvane::matches {

const Provider<tactics::EditorTimerFactory> matchWorkspaceTimersProvider(
    "matchWorkspaceTimersProvider", [](ProviderRef&) { return tactics::EditorTimerFactory::qt(); });

// Container and texts are kept by reference, so both must outlive this object.
MatchWorkspaceScreens::MatchWorkspaceScreens(ProviderContainer& container, const LocalizationScope& texts,
                                             MatchWorkspaceScreenModel::Navigation navigation,
                                             QObject* parent)
    : QObject(parent), _container(container), _texts(texts), _navigation(std::move(navigation)) {}

MatchWorkspaceScreenModel* MatchWorkspaceScreens::workspace(const QString& matchId, bool openComments,
                                                            QObject* screen) {
    MatchWorkspaceState::Dependencies deps{_container};
    // A catalog of its own: the scope's may be replaced while the screen is shown.
    const AppLocalizations* current = _texts.localizations();
    // With a scope in "de" the lookup gets "de"; with no localizations loaded yet it falls back to
    // "en".
    std::shared_ptr<const AppLocalizations> texts =
        lookupAppLocalizations(Locale::fromTag(current != nullptr ? current->localeName() : "en"));
    // A raw pointer that owns nothing: `texts` keeps the catalog alive through the model's
    // construction, and moving it into `holdTexts` hands over ownership without changing the
    // address.
    deps.localizations = texts.get();
    deps.timers = *_container.read(matchWorkspaceTimersProvider);
    auto* model =
        new MatchWorkspaceScreenModel(std::move(deps), _navigation, matchId.toStdString(), openComments);
    model->holdTexts(std::move(texts), _texts);
    return ownedByScreen(model, screen);
}

void installMatchWorkspaceScreens(QQmlEngine& engine, ProviderContainer& container,
                                  const LocalizationScope& texts,
                                  MatchWorkspaceScreenModel::Navigation navigation) {
    // Type registration is process-wide, so the static runs it once; a second engine skips it but
    // still gets its own singleton below.
    static const bool registered = [] {
        widgets::registerUiKitQmlTypes();
        registerOrientationQmlTypes();  // the workspace keeps a phone sideways
        qml_register_types_Corvane_Canvas();
        registerMatchWorkspaceViews();
        qml_register_types_Corvane_Matches_Workspace();
        return true;
    }();
    (void)registered;
    // Parented to the engine, so it is destroyed along with it.
    provideEngineSingleton(engine,
                           new MatchWorkspaceScreens(container, texts, std::move(navigation), &engine));
}

}  // namespace corvane::matches

#include "moc_match_workspace_screens.cpp"
