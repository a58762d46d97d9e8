/*
 * Builds the field view repository for the current user, workspace and sport, and the streams read
 * from it. The repository receives this context as fixed values, so a change is met with a new
 * repository rather than an update: listeners on the session, the access and the sync revision
 * post an invalidation to the event loop. The stream providers watch the repository provider, so a
 * new repository gives them new streams as well.
 */
#include "features/field_views/data/field_view_providers.h"

#include <QTimer>

#include "core/database/app_database.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/data/session_provider.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::field_views {

const Provider<FieldViewRepository> fieldViewRepositoryProvider(
    "fieldViewRepositoryProvider", [](ProviderRef& ref) {
        const auto session = ref.watch(sessionProvider);
        const auto access = ref.watch(workspaceAccessProvider);
        const auto revision = ref.watch(syncRevisionProvider);
        // Copied out so that the session listener below can compare later states with the user
        // this repository was built for.
        const std::optional<std::string> userId = session->state().userId();
        const WorkspaceAccess context = access->state();
        auto repository = FieldViewRepository::create(
            {.database = ref.watch(appDatabaseProvider),
             .writer = ref.watch(mutationWriterProvider),
             .userId = userId,
             .workspaceId = context.workspace() ? std::optional(context.workspace()->id) : std::nullopt,
             .sportId = context.sportId()});

        // The rebuild waits for the event loop: it must not run inside the notification that asks for
        // it, whose sender may be in the middle of a change of its own.
        auto alive = std::make_shared<bool>(true);
        ProviderContainer* container = &ref.container();
        auto rebuild = [container, weak = std::weak_ptr<bool>(alive)] {
            QTimer::singleShot(0, [container, weak] {
                // Several changes in one turn post several timers. If the first has already led to
                // disposal, the later ones find the flag false or gone and do nothing, and the
                // container pointer is used only after this check.
                if (auto still = weak.lock(); still && *still) {
                    container->invalidate(fieldViewRepositoryProvider);
                }
            });
        };
        auto subscriptions = std::make_shared<std::vector<Subscription>>();
        subscriptions->push_back(session->listen([userId, rebuild](const SessionState& next) {
            // Only another user matters here; a changed display name or e-mail keeps the
            // repository.
            if (next.userId() != userId) {
                rebuild();
            }
        }));
        // Access and revision events are not compared with earlier values: each one asks for a
        // rebuild.
        subscriptions->push_back(access->listen([rebuild](const WorkspaceAccess&) { rebuild(); }));
        subscriptions->push_back(revision->listen([rebuild](const std::int64_t&) { rebuild(); }));
        ref.onDispose([alive, subscriptions] {
            *alive = false;
            // Dropping the subscriptions ends new requests, while the flag cleared just before
            // stops timers that are already queued.
            subscriptions->clear();
        });
        return repository;
    });

namespace {

// The member pointer lets queries without arguments share one body; those that need an id or a key
// are written out below.
template <typename T>
Provider<StreamValue<T>> fieldViewStream(const char* name, Stream<T> (FieldViewRepository::*read)() const) {
    // The repository is looked up when the provider is built, not when this function runs during
    // static initialisation.
    return Provider<StreamValue<T>>(name, [read](ProviderRef& ref) {
        return std::make_shared<StreamValue<T>>(((*ref.watch(fieldViewRepositoryProvider)).*read)());
    });
}

}  // namespace

const Provider<StreamValue<std::vector<db::FieldView>>> allFieldViewsProvider =
    fieldViewStream("allFieldViewsProvider", &FieldViewRepository::watchAll);
const Provider<StreamValue<std::vector<db::FieldView>>> selectableFieldViewsProvider =
    fieldViewStream("selectableFieldViewsProvider", &FieldViewRepository::watchSelectable);

const ProviderFamily<StreamValue<std::optional<db::FieldView>>, std::string> fieldViewByIdProvider(
    "fieldViewByIdProvider", [](ProviderRef& ref, const std::string& viewId) {
        return std::make_shared<StreamValue<std::optional<db::FieldView>>>(
            ref.watch(fieldViewRepositoryProvider)->watchById(viewId));
    });

// The family is keyed by a single string, from which `fieldViewIdsFrom` recovers the list of ids.
const ProviderFamily<StreamValue<std::vector<db::FieldView>>, std::string> fieldViewsByIdsProvider(
    "fieldViewsByIdsProvider", [](ProviderRef& ref, const std::string& key) {
        return std::make_shared<StreamValue<std::vector<db::FieldView>>>(
            ref.watch(fieldViewRepositoryProvider)->watchByIds(fieldViewIdsFrom(key)));
    });

}  // namespace corvane::field_views
