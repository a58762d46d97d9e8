#pragma once

// Shared state between the sync engine and the rest of the application: the library revision, which
// every repository provider watches so that one raise rebuilds them all, and the registries of the
// tactics in a live session or open in an editor (an opened tactic fetches its newer cloud row).
// Touched only on the UI thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"

namespace corvane {

/// The library revision: 0 at first, raised by one whenever the engine changed local data.
class SyncRevision : public Observable<std::int64_t> {
public:
    /// Raises the revision; returns the value before the raise.
    std::int64_t bump() {
        const std::int64_t before = state();
        publish(before + 1);
        return before;
    }
};

/// A set of tactic ids; every change publishes a new set. Once its provider is gone it ignores
/// changes.
class TacticIdRegistry : public Observable<std::set<std::string>> {
public:
    void add(const std::string& id);
    /// Whether the id was there and is now removed.
    bool remove(const std::string& id);
    bool contains(const std::string& id) const { return state().count(id) != 0; }
    /// The provider holding the registry is disposed.
    void retire() { _alive = false; }

private:
    bool _alive = true;
};

/// The tactics in a joined live session on this device.
class LiveTacticSessions : public TacticIdRegistry {
public:
    /// Removes the id; when it was there, asks for a synchronisation through `localChangeHook`
    /// (800 ms later, while the scheduler runs), so that the session's last edits go out soon.
    void leave(const std::string& id);

    /// The board entities an op of the tactic's session touched, sent or applied here, until
    /// forgotten.
    void touch(const std::string& tacticId, const std::vector<std::string>& entityIds);
    std::set<std::string> touched(const std::string& tacticId) const;
    void forgetTouched(const std::string& tacticId) { _touched.erase(tacticId); }

private:
    std::map<std::string, std::set<std::string>> _touched;
};

/// The tactics open in an editor screen.
class OpenTacticEditors : public TacticIdRegistry {};

/// The process-wide function that raises the library revision; installed by
/// `syncLibraryRefreshProvider`, fired by the engine after it changed local data.
const std::function<void()>& libraryRefreshHook();
void setLibraryRefreshHook(std::function<void()> hook);

extern const Provider<SyncRevision> syncRevisionProvider;
extern const Provider<LiveTacticSessions> liveTacticSessionsProvider;
extern const Provider<OpenTacticEditors> openTacticEditorsProvider;

/// A provider without a value: while it lives `libraryRefreshHook` bumps `syncRevisionProvider`.
struct LibraryRefreshBinding {};
extern const Provider<LibraryRefreshBinding> syncLibraryRefreshProvider;

/// A provider without a value per tactic id: while watched, the id is in `OpenTacticEditors` (added
/// and removed on a later turn of the event loop; a release before the add keeps it out).
struct OpenTacticEditorBinding {};
extern const ProviderFamily<OpenTacticEditorBinding, std::string> openTacticEditorBindingProvider;

}  // namespace corvane
