/*
 * Keeps sets of tactic ids and a process-wide refresh callback, and ties them to the lives of
 * providers. A registry publishes a new set when an id really enters or leaves, and `leave` then
 * also fires the local change hook. The refresh callback sits in one static slot, whose token
 * tells the binding that installed it from a later one. Callbacks that may outlive a registry or
 * the revision hold weak pointers and do nothing once it is gone.
 */
#include "core/sync/sync_revision.h"

#include <QTimer>

#include "core/sync/local_change_hook.h"

namespace corvane {

namespace {

struct InstalledHook {
    std::function<void()> hook;
    // Rises with every install, also with an empty hook, so a binding can tell at its disposal
    // whether the slot is still its own.
    std::uint64_t token = 0;
};

InstalledHook& refreshSlot() {
    static InstalledHook slot;
    return slot;
}

}  // namespace

void TacticIdRegistry::add(const std::string& id) {
    if (!_alive || contains(id)) {
        return;
    }
    // Works on a copy, so watchers get a complete new set; a duplicate id returned above and
    // publishes nothing.
    auto next = state();
    next.insert(id);
    publish(std::move(next));
}

bool TacticIdRegistry::remove(const std::string& id) {
    if (!_alive || !contains(id)) {
        return false;
    }
    auto next = state();
    next.erase(id);
    publish(std::move(next));
    return true;
}

// Leaving twice, or leaving an id that never joined, asks for no synchronisation, because `remove`
// then returns false.
void LiveTacticSessions::leave(const std::string& id) {
    if (remove(id)) {
        if (const auto& hook = localChangeHook()) {
            hook();
        }
    }
}

void LiveTacticSessions::touch(const std::string& tacticId, const std::vector<std::string>& entityIds) {
    _touched[tacticId].insert(entityIds.begin(), entityIds.end());
}

std::set<std::string> LiveTacticSessions::touched(const std::string& tacticId) const {
    // Looks up with `find`, since `operator[]` would create an entry for an unknown id; that case
    // gives an empty set.
    const auto found = _touched.find(tacticId);
    return found != _touched.end() ? found->second : std::set<std::string>{};
}

const std::function<void()>& libraryRefreshHook() {
    return refreshSlot().hook;
}
void setLibraryRefreshHook(std::function<void()> hook) {
    refreshSlot().hook = std::move(hook);
    ++refreshSlot().token;
}

const Provider<SyncRevision> syncRevisionProvider("syncRevisionProvider",
                                                  [](ProviderRef&) { return SyncRevision(); });

template <typename Registry>
std::shared_ptr<Registry> makeRegistry(ProviderRef& ref) {
    auto registry = std::make_shared<Registry>();
    // The weak pointer keeps the dispose callback from prolonging the registry's life. Retiring
    // matters when someone else still holds the registry: its later adds and removes publish
    // nothing.
    ref.onDispose([weak = std::weak_ptr<Registry>(registry)] {
        if (auto alive = weak.lock()) {
            alive->retire();
        }
    });
    return registry;
}

const Provider<LiveTacticSessions> liveTacticSessionsProvider("liveTacticSessionsProvider",
                                                              &makeRegistry<LiveTacticSessions>);
const Provider<OpenTacticEditors> openTacticEditorsProvider("openTacticEditorsProvider",
                                                            &makeRegistry<OpenTacticEditors>);

const Provider<LibraryRefreshBinding> syncLibraryRefreshProvider(
    "syncLibraryRefreshProvider", [](ProviderRef& ref) {
        const std::weak_ptr<SyncRevision> revision = ref.watch(syncRevisionProvider);
        setLibraryRefreshHook([revision] {
            if (auto alive = revision.lock()) {
                alive->bump();
            }
        });
        // The token is read after the install above, so it names this hook. If this binding got
        // token 1 and another install made it 2 before this disposal, the numbers differ and the
        // newer hook stays.
        ref.onDispose([token = refreshSlot().token] {
            if (refreshSlot().token == token) {
                setLibraryRefreshHook({});
            }
        });
        return LibraryRefreshBinding{};
    });

const ProviderFamily<OpenTacticEditorBinding, std::string> openTacticEditorBindingProvider(
    "openTacticEditorBindingProvider",
    [](ProviderRef& ref, const std::string& id) {
        const std::weak_ptr<OpenTacticEditors> editors = ref.read(openTacticEditorsProvider);
        // Shared by both callbacks below. If the binding is disposed before the first timer fires,
        // the flag is already true: the add is skipped, and the later remove finds no id and
        // publishes nothing.
        auto released = std::make_shared<bool>(false);
        QTimer::singleShot(0, [editors, released, id] {
            if (auto alive = editors.lock(); alive && !*released) {
                alive->add(id);
            }
        });
        ref.onDispose([editors, released, id] {
            if (*released) {
                return;
            }
            *released = true;
            QTimer::singleShot(0, [editors, id] {
                if (auto alive = editors.lock()) {
                    alive->remove(id);
                }
            });
        });
        return OpenTacticEditorBinding{};
    },
    ProviderOptions{.autoDispose = true});

}  // namespace corvane
