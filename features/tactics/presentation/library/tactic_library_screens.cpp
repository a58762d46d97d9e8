/*
 * Builds the view models that the library's QML screens ask for and wires them to the app's
 * router, texts and online check. installTacticLibraryScreens makes one TacticLibraryScreens per
 * engine; QML then calls library or details, which fill a dependency set, create a model and tie
 * it to the asking screen. Navigation runs from a model back through the stored callbacks, while a
 * details error passes through DetailsUi and leaves as the detailsError signal. The container and
 * the texts are held by reference, so both must outlive the singleton.
 */
#include "features/tactics/presentation/library/tactic_library_screens.h"

#include <QQmlEngine>

#include "features/tactics/data/repository/tactic_providers.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/screen_model_owner.h"
#include "shared/widgets/ui_kit.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_Tactics_Library();

namespace corvane::tactics {

namespace detail_library_screens {

/// The details page's asks, answered by the router and the singleton's toast signal.
class DetailsUi final : public TacticDetailsUi {
public:
    DetailsUi(TacticLibraryScreens* screens, TacticLibraryScreens::Navigation navigation)
        : _screens(screens), _navigation(std::move(navigation)) {}
    // Without a pop callback the answer is false, where calling an empty std::function would
    // throw.
    bool pop() override { return _navigation.pop && _navigation.pop(); }
    void navigate(const std::string& location) override {
        if (_navigation.go) {
            _navigation.go(location);
        }
    }
    void showError(const std::string& text) override {
        if (_screens) {
            Q_EMIT _screens->detailsError(QString::fromStdString(text));
        }
    }

private:
    // Goes null by itself when the singleton is destroyed, so a model that still holds this object
    // then drops its errors.
    QPointer<TacticLibraryScreens> _screens;
    TacticLibraryScreens::Navigation _navigation;
};

}  // namespace detail_library_screens

TacticLibraryScreens::TacticLibraryScreens(ProviderContainer& container, const LocalizationScope& texts,
                                           Navigation navigation, std::function<bool()> ensureOnline,
                                           QObject* parent)
    : QObject(parent)
    , _container(container)
    , _texts(texts)
    , _navigation(std::move(navigation))
    , _ensureOnline(std::move(ensureOnline))
    , _previewBoards(std::make_unique<TacticLibraryBoards>([&container](const std::string& tacticId) {
        return container.read(tacticRepositoryProvider)->watchLibraryBoard(tacticId);
    })) {
    _cloud = std::make_unique<sharing::CloudFeaturesWatch>(
        _container, _texts, [this] { Q_EMIT cloudChanged(); });
}

std::shared_ptr<const AppLocalizations> TacticLibraryScreens::localizations() const {
    // A catalog of its own: the scope's may be replaced while the screen is shown.
    const AppLocalizations* current = _texts.localizations();
    // The locale name is read at each call, so a screen opened after the scope changes language
    // gets the new one; with no current catalog it falls back to English.
    return lookupAppLocalizations(Locale::fromTag(current != nullptr ? current->localeName() : "en"));
}

TacticLibraryScreenModel* TacticLibraryScreens::library(QObject* screen) {
    TacticLibraryScreenModel::Dependencies deps{_container};
    deps.localizations = localizations();
    deps.navigation.go = _navigation.go;
    deps.navigation.push = _navigation.push;
    // Copied only when set: an empty function would overwrite whatever default the model's own
    // navigation has.
    if (_navigation.pushForResult) {
        deps.navigation.pushForResult = _navigation.pushForResult;
    }
    deps.ensureOnline = _ensureOnline;
    deps.sharing =
        TacticLibraryScreenModel::sharingPorts(_container, _navigation.go, _navigation.askForWorkspace);
    auto* model = new TacticLibraryScreenModel(std::move(deps));
    ownedByScreen(model, screen);
    return model;
}

TacticDetailsScreenModel* TacticLibraryScreens::details(const QString& tacticId, QObject* screen) {
    TacticDetailsScreenModel::Dependencies deps{
        _container, localizations(), std::make_shared<detail_library_screens::DetailsUi>(this, _navigation)};
    auto* model = new TacticDetailsScreenModel(std::move(deps), tacticId.toStdString());
    ownedByScreen(model, screen);
    return model;
}

void installTacticLibraryScreens(QQmlEngine& engine, ProviderContainer& container,
                                 const LocalizationScope& texts, TacticLibraryScreens::Navigation navigation,
                                 std::function<bool()> ensureOnline) {
    widgets::registerUiKitQmlTypes();
    // QML type registration is process-wide but this function runs per engine, so the static
    // limits it to the first call.
    static const bool registered = [] {
        qml_register_types_Corvane_Tactics_Library();
        return true;
    }();
    (void)registered;
    auto* screens =
        new TacticLibraryScreens(container, texts, std::move(navigation), std::move(ensureOnline), &engine);
    // Must come before any QML uses the singleton, because create only looks it up through
    // engineSingleton.
    provideEngineSingleton(engine, screens);
}

}  // namespace corvane::tactics

#include "moc_tactic_library_screens.cpp"
