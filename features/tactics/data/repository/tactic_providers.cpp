/*
 * Wires the tactic repository into the provider container and publishes its watch queries as
 * stream providers keyed by an id string. Those families share one helper that looks the
 * repository up through the container, so they follow it when a sync revision change replaces it.
 * The edit queue depends on no other provider and therefore keeps its state across such
 * replacements. A tactic's sport is an observable instead of a plain stream: it starts from the
 * workspace's sport and switches to the repository's answer once that arrives.
 */
#include "features/tactics/data/repository/tactic_providers.h"

#include "core/database/app_database.h"
#include "core/sync/mutation_writer.h"

namespace corvane::tactics {

// A second queue would start with an empty tail map, so its first edit of a tactic would not wait
// for one still running on the old queue.
const Provider<TacticEditQueue> tacticEditQueueProvider("tacticEditQueueProvider", [](ProviderRef&) {
    return std::make_shared<TacticEditQueue>();
});

const Provider<TacticRepository> tacticRepositoryProvider("tacticRepositoryProvider", [](ProviderRef& ref) {
    const auto revision = ref.watch(syncRevisionProvider);
    auto repository = TacticRepository::create(TacticRepository::Options{ref.watch(appDatabaseProvider),
                                                                         ref.watch(mutationWriterProvider),
                                                                         {},
                                                                         SystemClock::shared(),
                                                                         ref.watch(tacticEditQueueProvider)});
    // A raise of the revision replaces the repository, and every stream built on it restarts.
    ProviderContainer* container = &ref.container();
    // The callback runs after this builder has returned, so it captures the container's address,
    // not `ref`; the container must outlive the subscription.
    auto subscription = std::make_shared<Subscription>(revision->listen(
        [container](const std::int64_t&) { container->invalidate(tacticRepositoryProvider); }));
    // Each rebuild subscribes anew, so without this cancel the listeners of replaced repositories
    // would pile up. The captured pointer also keeps the subscription alive until then.
    ref.onDispose([subscription] { subscription->cancel(); });
    return repository;
});

namespace {

// `T` appears only in the result, so callers must name it, while `Read` is deduced from the
// lambda.
template <typename T, typename Read>
auto streamFamily(const char* name, Read read) {
    return ProviderFamily<StreamValue<T>, std::string>(
        name, [read](ProviderRef& ref, const std::string& key) {
            // The lookup happens per key inside the builder; a repository captured once would
            // leave the streams on a replaced instance.
            return std::make_shared<StreamValue<T>>(read(*ref.watch(tacticRepositoryProvider), key));
        });
}

}  // namespace

const ProviderFamily<StreamValue<std::optional<db::Tactic>>, std::string> tacticByIdProvider =
    streamFamily<std::optional<db::Tactic>>(
        "tacticByIdProvider",
        [](const TacticRepository& r, const std::string& id) { return r.watchById(id); });
const ProviderFamily<StreamValue<SharedRows<TacticLibraryRow>>, std::string> tacticsProvider =
    streamFamily<SharedRows<TacticLibraryRow>>(
        "tacticsProvider",
        [](const TacticRepository& r, const std::string& id) { return r.watchLibrary(id); });
const ProviderFamily<StreamValue<SharedRows<db::Tactic>>, std::string> workspaceTacticsProvider =
    streamFamily<SharedRows<db::Tactic>>(
        "workspaceTacticsProvider",
        [](const TacticRepository& r, const std::string& id) { return r.watchWorkspaceTactics(id); });
const ProviderFamily<StreamValue<std::vector<db::TacticPlacement>>, std::string> placementsProvider =
    streamFamily<std::vector<db::TacticPlacement>>(
        "placementsProvider",
        [](const TacticRepository& r, const std::string& id) { return r.watchPlacements(id); });
const ProviderFamily<StreamValue<std::vector<db::TacticFrame>>, std::string> framesProvider =
    streamFamily<std::vector<db::TacticFrame>>(
        "framesProvider", [](const TacticRepository& r, const std::string& id) { return r.watchFrames(id); });
const ProviderFamily<StreamValue<std::vector<db::TacticFramePose>>, std::string> framePosesProvider =
    streamFamily<std::vector<db::TacticFramePose>>(
        "framePosesProvider",
        [](const TacticRepository& r, const std::string& id) { return r.watchPoses(id); });
const ProviderFamily<StreamValue<std::vector<db::TacticAction>>, std::string> arrowsProvider =
    streamFamily<std::vector<db::TacticAction>>(
        "arrowsProvider", [](const TacticRepository& r, const std::string& id) { return r.watchArrows(id); });
const ProviderFamily<StreamValue<std::vector<db::TacticNote>>, std::string> notesProvider =
    streamFamily<std::vector<db::TacticNote>>(
        "notesProvider", [](const TacticRepository& r, const std::string& id) { return r.watchNotes(id); });
const ProviderFamily<StreamValue<std::map<std::string, std::int64_t>>, std::string> tacticMatchUsageProvider =
    streamFamily<std::map<std::string, std::int64_t>>(
        "tacticMatchUsageProvider",
        [](const TacticRepository& r, const std::string& id) { return r.watchMatchUsage(id); });

// Seeding the base with the workspace's sport gives readers a value before the stream has emitted.
TacticSportId::TacticSportId(const Stream<std::string>& sports, WorkspaceAccessNotifier& workspace)
    : Observable<std::string>(workspace.state().sportId()) {
    // Subscribed before the sports stream, so that the handler below already has this subscription
    // to cancel.
    _workspaceSubscription = workspace.listen([this](const WorkspaceAccess& access) {
        if (!_answered) {
            set(access.sportId());
        }
    });
    _subscription = sports.listen([this](const std::string& sport) {
        // From here the workspace no longer counts: if it said "a" and the stream says "b", the
        // state becomes "b" and a later workspace change leaves it alone.
        _answered = true;
        _workspaceSubscription.cancel();
        // A repeated sport still tells the listeners that the read answered.
        if (state() == sport) {
            publish(sport);
        } else {
            set(sport);
        }
    });
}

const ProviderFamily<TacticSportId, std::string> tacticSportIdProvider(
    "tacticSportIdProvider", [](ProviderRef& ref, const std::string& tacticId) {
        // A replaced repository yields a new object, which begins again at the workspace's sport
        // until the new stream answers.
        return std::make_shared<TacticSportId>(ref.watch(tacticRepositoryProvider)->watchSportId(tacticId),
                                               *ref.watch(workspaceAccessProvider));
    });

}  // namespace corvane::tactics
