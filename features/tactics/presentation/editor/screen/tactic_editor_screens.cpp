#include "features/tactics/presentation/editor/screen/tactic_editor_screens.h"

#include <QQmlEngine>

#include "core/orientation/phone_orientation_lock.h"
#include "features/field_views/presentation/screens/field_views_qml.h"
#include "features/teams/presentation/teams_qml.h"
#include "shared/qml_engine/screen_model_owner.h"
#include "shared/widgets/board/board_qml.h"
#include "shared/widgets/ui_kit.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_Tactics_Editor();
void qml_register_types_Corvane_Canvas();

namespace corvane::tactics {

TacticEditorScreens::TacticEditorScreens(ProviderContainer& container, const LocalizationScope& texts,
                                         TacticEditorScreenModel::Navigation navigation,
                                         std::function<bool()> ensureOnline, QObject* parent)
    : QObject(parent)
    , _container(container)
    , _texts(texts)
    , _navigation(std::move(navigation))
    , _ensureOnline(std::move(ensureOnline)) {}

TacticEditorScreenModel* TacticEditorScreens::editor(const QString& tacticId, bool comments,
                                                     QObject* screen) {
    // A catalog of its own: the scope's may be replaced while the screen is shown.
    const AppLocalizations* current = _texts.localizations();
    std::shared_ptr<const AppLocalizations> localizations =
        lookupAppLocalizations(Locale::fromTag(current != nullptr ? current->localeName() : "en"));
    TacticEditorScreenModel::Dependencies deps{_container, std::move(localizations), _navigation,
                                               _ensureOnline, adjust, &_texts};
    auto* model = new TacticEditorScreenModel(std::move(deps), tacticId.toStdString(), comments);
    ownedByScreen(model, screen);
    std::erase_if(_models, [](const QPointer<TacticEditorScreenModel>& held) { return held.isNull(); });
    _models.emplace_back(model);
    return model;
}

TacticEditorScreens::~TacticEditorScreens() {
    // The engine lets go of its collected objects later, by then the container may be gone.
    for (const QPointer<TacticEditorScreenModel>& model : _models) {
        delete model.data();
    }
}

TacticEditorScreens* installTacticEditorScreens(QQmlEngine& engine, ProviderContainer& container,
                                                const LocalizationScope& texts,
                                                TacticEditorScreenModel::Navigation navigation,
                                                std::function<bool()> ensureOnline) {
    board::registerBoardQmlTypes();
    registerLiveSessionViews();
    // The phone camera panel is the field views' own; the note sheet's colour pickers the kit's.
    field_views::registerFieldViewsQmlTypes();
    teams::registerTeamsQmlTypes();
    registerOrientationQmlTypes();  // the editor keeps a phone sideways
    static const bool registered = [] {
        qml_register_types_Corvane_Canvas();
        qml_register_types_Corvane_Tactics_Editor();
        return true;
    }();
    (void)registered;
    auto* screens =
        new TacticEditorScreens(container, texts, std::move(navigation), std::move(ensureOnline), &engine);
    provideEngineSingleton(engine, screens);
    return screens;
}

}  // namespace corvane::tactics

#include "moc_tactic_editor_screens.cpp"
