/*
 * Connects the tactic editor to the coach: it converts the coach's contexts and proposals to the
 * reduced types the editor holds, opens and closes the panel, and wires the providers. The full
 * values travel inside the editor's structs as `detail`, and apply unpacks them again, so a struct
 * must come back with that field intact. An open panel is tied to one promise, started in
 * openPanel and finished by finishPanel or the destructor.
 */
#include "features/playsage/presentation/playsage_coach.h"

#include <QLocale>
#include <any>

#include "core/database/app_database.h"
#include "core/errors/coded_error.h"
#include "core/sync/mutation_writer.h"
#include "features/playsage/domain/playsage_json.h"
#include "features/teams/data/team_providers.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/l10n/locale_controller.h"

namespace corvane::playsage {

// Fields that the payload lacks keep the defaults of the editor's struct, including the pitch
// width and length.
tactics::EditorPlaysageContext editorContextOf(const PlaysageContext& context) {
    tactics::EditorPlaysageContext editor;
    editor.tacticId = context.tactic.id;
    editor.workspaceId = context.tactic.workspaceId;
    editor.teamId = context.teamId;
    if (const std::string* language = detail::text(context.payload, "language")) {
        editor.language = *language;
    }
    if (const OrderedJson* view = detail::member(context.payload, "view")) {
        if (const std::string* kind = detail::text(*view, "kind")) {
            editor.viewKind = *kind;
        }
    }
    if (const OrderedJson* pitch = detail::member(context.payload, "pitch")) {
        editor.pitchWidthM = detail::number(*pitch, "width").value_or(editor.pitchWidthM);
        editor.pitchLengthM = detail::number(*pitch, "length").value_or(editor.pitchLengthM);
    }
    editor.sportId = context.sportId;
    editor.fingerprint = context.fingerprint;
    editor.detail = context;
    return editor;
}

tactics::EditorPlaysageProposal editorProposalOf(const PlaysageProposal& proposal) {
    tactics::EditorPlaysageProposal editor;
    editor.kind = proposal.kind();
    if (const OrderedJson* camera = detail::member(proposal.json(), "camera");
        camera && camera->is_object()) {
        // Missing numbers take the neutral move: no rotation, zoom 1 and focus on the middle of
        // the view. A `camera` that is not an object leaves the editor's field untouched.
        editor.camera = tactics::EditorPlaysageCameraMove{
            detail::number(*camera, "rotateDeg").value_or(0.0), detail::number(*camera, "zoom").value_or(1.0),
            detail::number(*camera, "focusX").value_or(0.5), detail::number(*camera, "focusY").value_or(0.5)};
    }
    editor.detail = proposal;
    return editor;
}

PlaysageCoach::PlaysageCoach(PlaysagePanelPorts ports, Store store, QObject* parent)
    : QObject(parent), _ports(std::move(ports)), _store(std::move(store)) {}

PlaysageCoach::~PlaysageCoach() {
    // The panel is a child of this object, but the base destructor would delete children after
    // _ports and _store are gone, so it is deleted here first. Finishing the promise then releases
    // whoever waits on openPanel's future.
    delete _panel.data();
    if (_closing) {
        _closing->finish();
    }
}

QFuture<void> PlaysageCoach::openPanel(const std::string& tacticId,
                                       std::shared_ptr<tactics::EditorPlaysageSession> session,
                                       ViewContext viewContext, ApplyPlay applyPlay, ApplyPlay applyCamera) {
    // A second opening while a panel is shown, or a null session, changes nothing and returns a
    // future that is already finished.
    if (_panel || !session) {
        return QtFuture::makeReadyFuture();
    }
    // The editor's session carries the coach's own session in a std::any. The first opening finds
    // no such value and stores a fresh one; later openings with the same editor session get the
    // earlier conversation back. The cast is repeated because the pointer must refer to the value
    // just stored.
    auto* kept = std::any_cast<std::shared_ptr<PlaysageSession>>(&session->state);
    if (!kept) {
        session->state = std::make_shared<PlaysageSession>();
        kept = std::any_cast<std::shared_ptr<PlaysageSession>>(&session->state);
    }
    // The panel works with the coach's types and the editor's callbacks with the editor's, so each
    // callback is wrapped in a conversion.
    const auto bind = [](ApplyPlay play) {
        return [play = std::move(play)](PlaysageContext context, PlaysageProposal proposal) {
            return play(editorContextOf(context), editorProposalOf(proposal));
        };
    };
    PlaysagePanelOpening opening{tacticId, std::move(viewContext), bind(std::move(applyPlay)),
                                 bind(std::move(applyCamera))};
    _panel = new PlaysagePanelModel(_ports, *kept, std::move(opening), this);
    _closing = std::make_shared<QPromise<void>>();
    _closing->start();
    connect(_panel, &PlaysagePanelModel::closed, this, &PlaysageCoach::finishPanel);
    Q_EMIT panelChanged();
    return _closing->future();
}

void PlaysageCoach::finishPanel() {
    if (_panel) {
        // This slot runs while the panel is emitting `closed`, so deleting it directly would
        // destroy the sender in the middle of its own signal.
        _panel->deleteLater();
        _panel = nullptr;
    }
    Q_EMIT panelChanged();
    // _closing is emptied before the promise finishes, so a continuation that opens a panel again
    // can store its own promise here.
    if (const auto closing = std::exchange(_closing, nullptr)) {
        closing->finish();
    }
}

QFuture<tactics::EditorPlaysageContext> PlaysageCoach::capture(const std::string& tacticId,
                                                               const std::string& language,
                                                               const OrderedJson& viewContext,
                                                               const std::optional<std::string>& teamId) {
    return _store()
        ->capture(tacticId, language, teamId, viewContext)
        .then([](const PlaysageContext& context) { return editorContextOf(context); });
}

QFuture<std::optional<tactics::BoardEdit>> PlaysageCoach::apply(
    const tactics::EditorPlaysageContext& context, const OrderedJson& viewContext,
    const tactics::EditorPlaysageProposal& proposal) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The failure
    // is reported through the future, like those from the store's asynchronous work.
    const auto* full = std::any_cast<PlaysageContext>(&context.detail);
    const auto* reply = std::any_cast<PlaysageProposal>(&proposal.detail);
    if (full == nullptr || reply == nullptr) {
        return QtFuture::makeExceptionalFuture<std::optional<tactics::BoardEdit>>(
            std::make_exception_ptr(CodedError("invalid_proposal")));
    }
    // A view that is not a JSON object is passed to the store as no view at all.
    return _store()->apply(*full, *reply,
                           viewContext.is_object() ? std::optional(viewContext) : std::nullopt);
}

namespace {

// Language "pt" with country "BR" gives "pt-BR"; without a country it is just "pt".
std::string tagOf(const Locale& locale) {
    return locale.countryCode().empty() ? locale.languageCode()
                                        : locale.languageCode() + "-" + locale.countryCode();
}

// Looks up one catalog text. The prefix "sport:" is six characters long, so the rest of the key is
// the sport's id; a key that is not listed gives nullopt.
std::optional<std::string> catalogText(const AppLocalizations& l, std::string_view key) {
    if (key.starts_with("sport:")) {
        return CatalogLabels::sport(l, key.substr(6));
    }
    if (key == "lineKindRun")
        return std::string(l.lineKindRun());
    if (key == "lineKindRunWithBall")
        return std::string(l.lineKindRunWithBall());
    if (key == "lineKindPass")
        return std::string(l.lineKindPass());
    if (key == "lineKindShoot")
        return std::string(l.lineKindShoot());
    if (key == "lineKindDribble")
        return std::string(l.lineKindDribble());
    if (key == "matchesStepPrevious")
        return std::string(l.matchesStepPrevious());
    if (key == "matchesStepNext")
        return std::string(l.matchesStepNext());
    return std::nullopt;
}

}  // namespace

PlaysageCopy playsageCopyFor(const std::string& language) {
    const auto [code, region] = PlaysageCopy::catalogLocale(language);
    // The lookup function shares ownership of the catalog, so the catalog lives as long as any
    // copy that holds the function.
    std::shared_ptr<const AppLocalizations> catalog = lookupAppLocalizations(Locale(code, region));
    return PlaysageCopy(language, [catalog](std::string_view key) { return catalogText(*catalog, key); });
}

const Provider<PlaysageContextStore> playsageContextStoreProvider(
    "playsageContextStoreProvider", [](ProviderRef& ref) {
        return std::make_shared<PlaysageContextStore>(PlaysageContextStore::Options{
            .database = ref.watch(appDatabaseProvider), .writer = ref.watch(mutationWriterProvider)});
    });

const Provider<PlaysageSpeech> playsageSpeechProvider("playsageSpeechProvider", [](ProviderRef&) {
    return std::make_shared<PlaysageSpeech>(std::make_shared<DesktopSpeechToText>());
});

const Provider<PlaysageCoach> playsageCoachProvider("playsageCoachProvider", [](ProviderRef& ref) {
    // The port functions run long after this builder has returned, so they capture the container
    // rather than `ref`; the container must outlive them.
    ProviderContainer* container = &ref.container();
    const auto locales = ref.watch(localeControllerProvider);
    PlaysagePanelPorts ports;
    ports.client = [container] {
        return *container->read(playsageClientProvider);
    };
    const PlaysageCoach::Store store = [container] {
        return container->read(playsageContextStoreProvider);
    };
    ports.capture = [store](std::string tacticId, std::string language, std::optional<std::string> teamId,
                            OrderedJson view) {
        return store()->capture(std::move(tacticId), std::move(language), std::move(teamId), std::move(view));
    };
    ports.activeTeamId = [container]() -> std::optional<std::string> {
        const auto& team = container->read(teams::activeTeamProvider)->state();
        return team ? std::optional(team->id) : std::nullopt;
    };
    // The locale chosen in the app wins. Otherwise the system's name is used, with "en_US" turned
    // into "en-US" to match the form tagOf gives.
    ports.localeTag = [locales] {
        if (const auto& chosen = locales->state()) {
            return tagOf(*chosen);
        }
        return QLocale::system().name().replace('_', '-').toStdString();
    };
    ports.copy = playsageCopyFor;
    ports.speech = ref.watch(playsageSpeechProvider);
    return std::make_shared<PlaysageCoach>(std::move(ports), store);
});

ProviderOverride playsageEditorOverride() {
    return tactics::editorPlaysageProvider.overrideWith([](ProviderRef& ref) {
        // Hands out the coach of playsageCoachProvider through its interface instead of building a
        // second one, so both routes share one panel.
        return std::shared_ptr<tactics::EditorPlaysage>(ref.watch(playsageCoachProvider));
    });
}

}  // namespace corvane::playsage

#include "moc_playsage_coach.cpp"
