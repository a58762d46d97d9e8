/*
 * Creates, shares and tears down provider values as a graph of entries keyed by declaration and
 * argument. Reads and listens go through ensure, which returns the existing entry or builds one; a
 * watch made by a creation function also links the two entries. Those links and the listeners
 * decide lifetime: closing a subscription or disposing a dependent may release an auto-dispose
 * entry, and dispose takes dependents down before the entry itself. Invalidation uses the same
 * dispose, but parks listeners by key and attaches them to the entries it builds again.
 */
#include "core/providers/provider_container.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <stdexcept>
#include <utility>

namespace corvane {

struct ProviderContainer::Entry {
    Key key;
    std::shared_ptr<providers_detail::Definition> definition;
    std::shared_ptr<void> value;
    bool building = false;
    /// Set while the entry is being disposed: releasing its last dependent must not dispose it a
    /// second time from inside the first.
    bool disposing = false;
    std::uint64_t order = 0;  // creation order, so the container disposes newest first
    std::vector<std::function<void()>> disposers;
    // Two sides of one link: when A watches B, A's dependencies hold B and B's dependents hold A.
    // The pointers are raw, so dispose must clear both sides before an entry is erased.
    std::set<Entry*> dependencies;
    std::set<Entry*> dependents;
    std::map<std::uint64_t, std::function<void(const std::shared_ptr<void>&)>> listeners;
    bool checkScheduled = false;
};

ProviderSubscription& ProviderSubscription::operator=(ProviderSubscription&& other) noexcept {
    if (this != &other) {
        close();
        _container = other._container;
        _id = other._id;
        _alive = std::move(other._alive);
        other._container = nullptr;
    }
    return *this;
}

void ProviderSubscription::close() {
    // Emptied before the call, so a second close does nothing; the weak flag then tells whether
    // the container still exists.
    ProviderContainer* container = std::exchange(_container, nullptr);
    if (container != nullptr && !_alive.expired()) {
        container->closeSubscription(_id);
    }
}

void ProviderRef::onDispose(std::function<void()> callback) {
    static_cast<ProviderContainer::Entry*>(_entry)->disposers.push_back(std::move(callback));
}

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides)
    : _overrides(std::move(overrides)) {}

ProviderContainer::~ProviderContainer() {
    *_alive = false;
    _disposing = true;
    // Newest first: a value is disposed before anything it was created from.
    while (!_entries.empty()) {
        auto newest = std::max_element(_entries.begin(), _entries.end(), [](const auto& a, const auto& b) {
            return a.second->order < b.second->order;
        });
        dispose(*newest->second, nullptr);
    }
}

void ProviderContainer::assertThread() const {
    assert(std::this_thread::get_id() == _thread && "a provider container is used from one thread only");
}

ProviderContainer::Entry& ProviderContainer::ensure(
    const std::shared_ptr<providers_detail::Definition>& definition) {
    Key key{definition->identity, definition->argument};
    auto found = _entries.find(key);
    if (found != _entries.end()) {
        if (found->second->building) {
            throw std::logic_error("Provider " + definition->name + " depends on itself");
        }
        return *found->second;
    }
    auto entry = std::make_unique<Entry>();
    entry->key = key;
    entry->definition = definition;
    Entry& ref = *entry;
    // Stored before it is built, so a provider that reaches itself finds its own entry marked as
    // building: A watches B, B watches A, and the second ensure of A throws instead of recursing
    // without end.
    _entries.emplace(key, std::move(entry));
    try {
        build(ref);
    } catch (...) {
        // Runs the disposal hooks the failed creation had registered, unlinks what it had watched
        // and removes the key, so the next read builds again.
        dispose(ref, nullptr);
        throw;
    }
    return ref;
}

void ProviderContainer::build(Entry& entry) {
    entry.building = true;
    // Numbered before the creation function runs, so a dependency first built inside it gets the
    // higher number: A is 1, the B it watches is 2. The destructor then picks B, and dispose still
    // takes A down first, as B's dependent.
    entry.order = ++_creationCounter;
    ProviderRef ref(*this, &entry);
    const ProviderOverride* replacement = nullptr;
    for (const ProviderOverride& candidate : _overrides) {
        if (candidate.identity == entry.definition->identity) {
            // The loop goes on after a match, so of two overrides for one provider the last in the
            // list wins.
            replacement = &candidate;
        }
    }
    try {
        entry.value = replacement != nullptr ? replacement->create(ref, entry.definition->argument,
                                                                   entry.definition->argumentValue.get())
                                             : entry.definition->create(ref);
    } catch (...) {
        entry.building = false;
        throw;
    }
    entry.building = false;
    if (entry.definition->carry) {
        if (const auto replaced = _replaced.find(entry.key); replaced != _replaced.end()) {
            entry.definition->carry(replaced->second, entry.value);
            _replaced.erase(replaced);
        }
    }
}

std::shared_ptr<void> ProviderContainer::readErased(
    const std::shared_ptr<providers_detail::Definition>& definition, Entry* dependent) {
    assertThread();
    if (_disposing) {
        throw std::logic_error("Provider " + definition->name + " read while its container is disposed");
    }
    // Asked before ensure, which would create the entry. Only the read that created an
    // auto-dispose value schedules a check; later reads do not.
    const bool existed = _entries.count(Key{definition->identity, definition->argument}) > 0;
    Entry& entry = ensure(definition);
    if (dependent != nullptr && dependent != &entry) {
        dependent->dependencies.insert(&entry);
        entry.dependents.insert(dependent);
    } else if (dependent == nullptr && !existed && entry.definition->autoDispose) {
        // Read but not watched: give the caller this turn of the event loop to start listening.
        scheduleCheck(entry);
    }
    return entry.value;
}

ProviderSubscription ProviderContainer::listenErased(
    const std::shared_ptr<providers_detail::Definition>& definition,
    std::function<void(const std::shared_ptr<void>&)> onChange, bool fireImmediately) {
    assertThread();
    Entry& entry = ensure(definition);
    const std::uint64_t id = _nextId++;
    entry.listeners.emplace(
        id, onChange ? std::move(onChange) : [](const std::shared_ptr<void>&) {});
    // Stores the key, not the entry: an invalidation replaces the entry, and the id must then lead
    // to the new one.
    _subscriptions.emplace(id, entry.key);
    if (fireImmediately) {
        entry.listeners[id](entry.value);
    }
    return ProviderSubscription(this, id, _alive);
}

void ProviderContainer::closeSubscription(std::uint64_t id) {
    if (_disposing) {
        return;
    }
    const auto found = _subscriptions.find(id);
    if (found == _subscriptions.end()) {
        return;
    }
    const Key key = found->second;
    _subscriptions.erase(found);
    const auto entry = _entries.find(key);
    if (entry != _entries.end()) {
        entry->second->listeners.erase(id);
        releaseIfUnused(*entry->second);
    }
}

// Readers are recorded only after ensure returns, so an entry under construction has no listeners
// or dependents yet; the building test keeps it from looking unused.
void ProviderContainer::releaseIfUnused(Entry& entry) {
    if (entry.definition->autoDispose && entry.listeners.empty() && entry.dependents.empty() &&
        !entry.building && !entry.disposing) {
        dispose(entry, nullptr);
    }
}

void ProviderContainer::scheduleCheck(Entry& entry) {
    if (entry.checkScheduled) {
        return;
    }
    entry.checkScheduled = true;
    // The check looks the entry up again by key, because the entry may be disposed, or replaced by
    // a new one, before the check runs.
    const Key key = entry.key;
    std::weak_ptr<bool> alive = _alive;
    auto check = [this, key, alive] {
        if (alive.expired() || !*alive.lock()) {
            return;
        }
        const auto found = _entries.find(key);
        if (found != _entries.end()) {
            found->second->checkScheduled = false;
            releaseIfUnused(*found->second);
        }
    };
    if (_scheduler) {
        _scheduler(std::move(check));
    } else {
        _pending.push_back(std::move(check));
    }
}

void ProviderContainer::setScheduler(std::function<void(std::function<void()>)> scheduler) {
    _scheduler = std::move(scheduler);
    flush();
}

void ProviderContainer::flush() {
    // Taken out first, so work that a check queues waits for the next flush and does not change
    // the vector being walked.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& work : pending) {
        work();
    }
}

void ProviderContainer::dispose(Entry& entry,
                                std::vector<std::shared_ptr<providers_detail::Definition>>* rebuild) {
    // What watches this value goes first; during an invalidation, what someone still listens to is
    // rebuilt afterwards and keeps its listeners.
    entry.disposing = true;
    while (!entry.dependents.empty()) {
        Entry* dependent = *entry.dependents.begin();
        if (rebuild != nullptr && !dependent->listeners.empty()) {
            _orphanedListeners[dependent->key] = std::move(dependent->listeners);
            dependent->listeners.clear();
            rebuild->push_back(dependent->definition);
        }
        dispose(*dependent, rebuild);
    }
    for (auto it = entry.disposers.rbegin(); it != entry.disposers.rend(); ++it) {
        (*it)();
    }
    entry.disposers.clear();
    // Only an invalidation keeps the old value, for build to hand to the carry function; a release
    // or the destructor passes no rebuild list and keeps nothing.
    if (rebuild != nullptr && entry.definition->carry && entry.value) {
        _replaced[entry.key] = entry.value;
    }
    std::vector<Entry*> released;
    for (Entry* dependency : entry.dependencies) {
        dependency->dependents.erase(&entry);
        released.push_back(dependency);
    }
    // An invalidation has already moved out the listeners that are to survive, so their ids stay
    // in _subscriptions and can still be closed after the rebuild.
    for (const auto& listener : entry.listeners) {
        _subscriptions.erase(listener.first);
    }
    const Key key = entry.key;
    _entries.erase(key);  // `entry` is gone from here on
    for (Entry* dependency : released) {
        releaseIfUnused(*dependency);
    }
}

void ProviderContainer::invalidateErased(const std::shared_ptr<providers_detail::Definition>& definition) {
    assertThread();
    const Key key{definition->identity, definition->argument};
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        return;
    }
    // Collects what must be made again at once. If a screen listens to A, and A watches B,
    // invalidating B disposes both but lists only A; building A again then watches B and so
    // creates it too. With no listeners anywhere, nothing is rebuilt until the next read.
    std::vector<std::shared_ptr<providers_detail::Definition>> rebuild;
    ++_invalidating;
    // A destructor keeps the count right even when a creation function throws during the rebuild.
    // A nested invalidation only lowers the count, so the outer one keeps its replaced values.
    struct Done {
        ProviderContainer& container;
        ~Done() {
            // What was not made again during the invalidation starts afresh when it is.
            if (--container._invalidating == 0) {
                container._replaced.clear();
            }
        }
    } done{*this};
    Entry& entry = *found->second;
    if (!entry.listeners.empty()) {
        _orphanedListeners.emplace(key, std::move(entry.listeners));
        entry.listeners.clear();
        rebuild.push_back(entry.definition);
    }
    dispose(entry, &rebuild);
    for (const auto& again : rebuild) {
        const Key againKey{again->identity, again->argument};
        auto listeners = std::move(_orphanedListeners[againKey]);
        _orphanedListeners.erase(againKey);
        Entry& rebuilt = ensure(again);
        for (auto& [id, listener] : listeners) {
            rebuilt.listeners.emplace(id, std::move(listener));
        }
        for (auto& [id, listener] : rebuilt.listeners) {
            listener(rebuilt.value);
        }
    }
}

// Looks up the key without building anything; an entry whose creation function is still running
// already counts.
bool ProviderContainer::existsErased(const std::shared_ptr<providers_detail::Definition>& definition) const {
    return _entries.count(Key{definition->identity, definition->argument}) > 0;
}

std::size_t ProviderContainer::size() const {
    return _entries.size();
}

}  // namespace corvane
