#pragma once

// Dependency injection and lifetimes. A provider is declared once (`fooProvider`) with the function
// that creates its value; a container creates each value on first use, keeps it while it is needed and
// disposes it with the container. Families are providers keyed by an argument (usually an id); with
// `autoDispose` a value is disposed once nothing watches or listens to it any more.
//
// A container belongs to the thread that made it; it is not thread-safe.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace corvane {

class ProviderContainer;
class ProviderRef;

namespace providers_detail {

struct Definition {
    std::string name;
    const void* identity = nullptr;             // the declaration, or the family for a family member
    std::string argument;                       // the family key; empty for plain providers
    std::shared_ptr<const void> argumentValue;  // the family argument itself, for overrides
    bool autoDispose = false;
    std::function<std::shared_ptr<void>(ProviderRef&)> create;
    /// For values that load after they are made (`carryOver`): a rebuilt value shows the one it
    /// replaces until it has loaded its own.
    std::function<void(const std::shared_ptr<void>& previous, const std::shared_ptr<void>& next)> carry;
};

/// The carry of a value type with `void carryOver(const T& previous)`, else none.
template <typename T>
std::function<void(const std::shared_ptr<void>&, const std::shared_ptr<void>&)> carryOf() {
    if constexpr (requires(T & next, const T& previous) { next.carryOver(previous); }) {
        return [](const std::shared_ptr<void>& previous, const std::shared_ptr<void>& next) {
            static_cast<T*>(next.get())->carryOver(*static_cast<const T*>(previous.get()));
        };
    } else {
        return {};
    }
}

template <typename A>
std::string argumentKey(const A& argument) {
    if constexpr (std::is_convertible_v<const A&, std::string>) {
        return std::string(argument);
    } else if constexpr (std::is_arithmetic_v<A> || std::is_enum_v<A>) {
        return std::to_string(static_cast<long long>(argument));
    } else {
        return providerArgumentKey(argument);  // found by argument-dependent lookup
    }
}

}  // namespace providers_detail

struct ProviderOptions {
    /// Dispose the value once nothing watches or listens to it.
    bool autoDispose = false;
};

/// One way to replace what a provider (or every member of a family) creates; given to a container.
struct ProviderOverride {
    const void* identity = nullptr;
    std::function<std::shared_ptr<void>(ProviderRef&, const std::string& argument, const void* member)>
        create;
};

template <typename T>
class Provider {
public:
    using Value = T;

    /// `create` returns a T or a std::shared_ptr<T>.
    template <typename F>
    Provider(std::string name, F create, ProviderOptions options = {})
        : _definition(std::make_shared<providers_detail::Definition>()) {
        _definition->name = std::move(name);
        _definition->identity = this;
        _definition->autoDispose = options.autoDispose;
        _definition->create = erase(std::move(create));
        _definition->carry = providers_detail::carryOf<T>();
    }

    const std::string& name() const { return _definition->name; }
    const std::shared_ptr<providers_detail::Definition>& definition() const { return _definition; }

    /// A replacement that always provides `value`.
    ProviderOverride overrideWithValue(T value) const {
        auto shared = std::make_shared<T>(std::move(value));
        return {_definition->identity, [shared](ProviderRef&, const std::string&, const void*) {
                    return std::static_pointer_cast<void>(shared);
                }};
    }
    /// A replacement creation function.
    template <typename F>
    ProviderOverride overrideWith(F create) const {
        auto erased = erase(std::move(create));
        return {_definition->identity, [erased](ProviderRef& ref, const std::string&, const void*) {
                    return erased(ref);
                }};
    }

    template <typename F>
    static std::function<std::shared_ptr<void>(ProviderRef&)> erase(F create) {
        return [create = std::move(create)](ProviderRef& ref) -> std::shared_ptr<void> {
            using Result = std::invoke_result_t<F&, ProviderRef&>;
            if constexpr (std::is_same_v<Result, std::shared_ptr<T>>) {
                return create(ref);
            } else {
                return std::make_shared<T>(create(ref));
            }
        };
    }

private:
    template <typename, typename>
    friend class ProviderFamily;
    explicit Provider(std::shared_ptr<providers_detail::Definition> definition)
        : _definition(std::move(definition)) {}

    std::shared_ptr<providers_detail::Definition> _definition;
};

/// Providers keyed by an argument: `family(id)` is the provider of that id's value.
template <typename T, typename Arg>
class ProviderFamily {
public:
    template <typename F>
    ProviderFamily(std::string name, F create, ProviderOptions options = {})
        : _name(std::move(name))
        , _options(options)
        , _create(wrap(std::move(create)))
        , _carry(providers_detail::carryOf<T>()) {}

    Provider<T> operator()(const Arg& argument) const {
        auto definition = std::make_shared<providers_detail::Definition>();
        definition->argument = providers_detail::argumentKey(argument);
        definition->name = _name + "(" + definition->argument + ")";
        definition->identity = this;
        definition->argumentValue = std::make_shared<const Arg>(argument);
        definition->autoDispose = _options.autoDispose;
        definition->create = [create = _create, argument](ProviderRef& ref) {
            return create(ref, argument);
        };
        definition->carry = _carry;
        return Provider<T>(std::move(definition));
    }

    const std::string& name() const { return _name; }

    /// A replacement creation function for every member: `create(ref, argument)`.
    template <typename F>
    ProviderOverride overrideWith(F create) const {
        auto erased = wrap(std::move(create));
        return {this, [erased](ProviderRef& ref, const std::string&, const void* member) {
                    return erased(ref, *static_cast<const Arg*>(member));
                }};
    }

private:
    using Create = std::function<std::shared_ptr<void>(ProviderRef&, const Arg&)>;

    template <typename F>
    static Create wrap(F create) {
        return [create = std::move(create)](ProviderRef& ref, const Arg& argument) -> std::shared_ptr<void> {
            using Result = std::invoke_result_t<F&, ProviderRef&, const Arg&>;
            if constexpr (std::is_same_v<Result, std::shared_ptr<T>>) {
                return create(ref, argument);
            } else {
                return std::make_shared<T>(create(ref, argument));
            }
        };
    }

    std::string _name;
    ProviderOptions _options;
    Create _create;
    std::function<void(const std::shared_ptr<void>&, const std::shared_ptr<void>&)> _carry;
};

/// Keeps a provider's value alive and hears of its rebuilds; closes when destroyed.
class ProviderSubscription {
public:
    ProviderSubscription() = default;
    ProviderSubscription(ProviderSubscription&& other) noexcept { *this = std::move(other); }
    ProviderSubscription& operator=(ProviderSubscription&& other) noexcept;
    ProviderSubscription(const ProviderSubscription&) = delete;
    ProviderSubscription& operator=(const ProviderSubscription&) = delete;
    ~ProviderSubscription() { close(); }

    void close();
    bool active() const { return _container != nullptr; }

private:
    friend class ProviderContainer;
    ProviderSubscription(ProviderContainer* container, std::uint64_t id, std::weak_ptr<bool> alive)
        : _container(container), _id(id), _alive(std::move(alive)) {}

    ProviderContainer* _container = nullptr;
    std::uint64_t _id = 0;
    std::weak_ptr<bool> _alive;  // expires with the container
};

/// What a provider's creation function is given: reads of other providers and disposal hooks.
class ProviderRef {
public:
    /// The value of another provider; this provider depends on it, keeps it alive and is rebuilt
    /// when it is invalidated.
    template <typename T>
    std::shared_ptr<T> watch(const Provider<T>& provider);
    /// The value of another provider without depending on it.
    template <typename T>
    std::shared_ptr<T> read(const Provider<T>& provider);
    /// Runs when this provider's value is disposed (in reverse order of registration).
    void onDispose(std::function<void()> callback);
    ProviderContainer& container() { return _container; }

private:
    friend class ProviderContainer;
    ProviderRef(ProviderContainer& container, void* entry) : _container(container), _entry(entry) {}

    ProviderContainer& _container;
    void* _entry;
};

class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<ProviderOverride> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    /// The provider's value, created on first use. A failed creation leaves nothing behind, so the
    /// next read tries again; the failure is thrown to the reader.
    template <typename T>
    std::shared_ptr<T> read(const Provider<T>& provider) {
        return std::static_pointer_cast<T>(readErased(provider.definition(), nullptr));
    }

    /// Keeps the value alive until the subscription closes; `onChange` hears of every rebuild.
    template <typename T>
    ProviderSubscription listen(const Provider<T>& provider,
                                std::function<void(const std::shared_ptr<T>&)> onChange = {},
                                bool fireImmediately = false) {
        std::function<void(const std::shared_ptr<void>&)> erased;
        if (onChange) {
            erased = [onChange = std::move(onChange)](const std::shared_ptr<void>& value) {
                onChange(std::static_pointer_cast<T>(value));
            };
        }
        return listenErased(provider.definition(), std::move(erased), fireImmediately);
    }

    /// Disposes the value and everything that watches it; what is still listened to is created again
    /// at once and its listeners are told. A value rebuilt here that carries over (a stream's value)
    /// starts with what the one it replaces showed, so no screen blinks empty while it loads.
    template <typename T>
    void invalidate(const Provider<T>& provider) {
        invalidateErased(provider.definition());
    }

    template <typename T>
    bool exists(const Provider<T>& provider) const {
        return existsErased(provider.definition());
    }

    /// Deferred work (disposal of values that were read but never watched) runs through the
    /// scheduler; the default holds it until `flush`. Qt layers post it to the event loop.
    void setScheduler(std::function<void(std::function<void()>)> scheduler);
    /// Runs deferred work now.
    void flush();

    /// Values alive now, for diagnostics and tests.
    std::size_t size() const;

private:
    friend class ProviderRef;
    friend class ProviderSubscription;
    struct Entry;
    using Key = std::pair<const void*, std::string>;

    std::shared_ptr<void> readErased(const std::shared_ptr<providers_detail::Definition>& definition,
                                     Entry* dependent);
    ProviderSubscription listenErased(const std::shared_ptr<providers_detail::Definition>& definition,
                                      std::function<void(const std::shared_ptr<void>&)> onChange,
                                      bool fireImmediately);
    void invalidateErased(const std::shared_ptr<providers_detail::Definition>& definition);
    bool existsErased(const std::shared_ptr<providers_detail::Definition>& definition) const;
    Entry& ensure(const std::shared_ptr<providers_detail::Definition>& definition);
    void build(Entry& entry);
    void dispose(Entry& entry, std::vector<std::shared_ptr<providers_detail::Definition>>* rebuild);
    void closeSubscription(std::uint64_t id);
    void releaseIfUnused(Entry& entry);
    void scheduleCheck(Entry& entry);
    void assertThread() const;

    std::vector<ProviderOverride> _overrides;
    std::map<Key, std::unique_ptr<Entry>> _entries;
    using Listener = std::function<void(const std::shared_ptr<void>&)>;
    std::map<std::uint64_t, Key> _subscriptions;
    std::map<Key, std::map<std::uint64_t, Listener>> _orphanedListeners;  // held across a rebuild
    std::map<Key, std::shared_ptr<void>> _replaced;  // the values an invalidation disposed, to carry over
    int _invalidating = 0;
    std::uint64_t _nextId = 1;
    std::uint64_t _creationCounter = 0;
    std::function<void(std::function<void()>)> _scheduler;
    std::vector<std::function<void()>> _pending;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::thread::id _thread = std::this_thread::get_id();
    bool _disposing = false;
};

template <typename T>
std::shared_ptr<T> ProviderRef::watch(const Provider<T>& provider) {
    return std::static_pointer_cast<T>(
        _container.readErased(provider.definition(), static_cast<ProviderContainer::Entry*>(_entry)));
}

template <typename T>
std::shared_ptr<T> ProviderRef::read(const Provider<T>& provider) {
    return _container.read(provider);
}

}  // namespace corvane
