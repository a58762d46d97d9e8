/*
 * Drives a provider container through creation, sharing, overriding, invalidation, disposal and
 * failure. The providers form a chain: a session watches the repository, which watches the
 * database, and each logs its creation and disposal to one shared list. A test reads or listens
 * through a container, then compares that list with the exact sequence it expects, so order and
 * repetition are both checked. The fixture empties the list before each test, because it lives as
 * long as the process.
 */
#include "core/providers/provider_container.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace corvane {
namespace {

// A log shared by the providers below, so tests can see creation and disposal order.
std::vector<std::string>& events() {
    // Built on the first call, so providers and tests can reach the log without depending on the
    // initialisation order of globals.
    static std::vector<std::string> log;
    return log;
}

struct Service {
    explicit Service(std::string n) : name(std::move(n)) {}
    std::string name;
};

const Provider<int> counterSeedProvider{"counterSeedProvider", [](ProviderRef&) {
                                            return 40;
                                        }};

const Provider<Service> databaseProvider{"databaseProvider", [](ProviderRef& ref) {
                                             events().push_back("create database");
                                             // The callback is registered while the value is being
                                             // created and runs when that value is disposed.
                                             ref.onDispose([] { events().push_back("dispose database"); });
                                             return Service("db");
                                         }};

const Provider<Service> repositoryProvider{
    "repositoryProvider", [](ProviderRef& ref) {
        // Watching comes before the log entry, so a database that has to be created logs itself
        // first. It also records the dependency that makes the repository go down and come back
        // with the database.
        auto database = ref.watch(databaseProvider);
        events().push_back("create repository");
        ref.onDispose([] { events().push_back("dispose repository"); });
        // The database's name is carried into the result, so a test can tell which database was
        // used: "repo on db" normally, "repo on fake" under an override.
        return Service("repo on " + database->name);
    }};

// One creation function serves all ids, and each id gets its own value. Sessions are
// auto-disposed, while the repository they watch is not, which lets a test tell the two lifetimes
// apart.
const ProviderFamily<Service, std::string> sessionProvider{
    "sessionProvider",
    [](ProviderRef& ref, const std::string& id) {
        // The result is dropped on purpose: the call is here for the dependency, which also brings
        // the repository into existence.
        ref.watch(repositoryProvider);
        events().push_back("create session " + id);
        // The id is captured by value because the callback runs long after this function, and its
        // reference parameter, are gone.
        ref.onDispose([id] { events().push_back("dispose session " + id); });
        return Service("session " + id);
    },
    ProviderOptions{.autoDispose = true}};

class ProviderContainerTest : public ::testing::Test {
protected:
    void SetUp() override { events().clear(); }
};

TEST_F(ProviderContainerTest, CreatesLazilyAndOnce) {
    ProviderContainer container;
    EXPECT_TRUE(events().empty());
    auto first = container.read(repositoryProvider);
    auto second = container.read(repositoryProvider);
    // Service has no equality operator, so this compares the shared pointers: both reads must
    // return the same object.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name, "repo on db");
    EXPECT_EQ(events(), (std::vector<std::string>{"create database", "create repository"}));
    EXPECT_EQ(*container.read(counterSeedProvider), 40);
}

TEST_F(ProviderContainerTest, DisposesNewestFirstWithTheContainer) {
    {
        ProviderContainer container;
        container.read(repositoryProvider);
    }
    // The inner scope has destroyed the container by now. The repository goes before the database
    // it was built on, so a dependent never outlives its dependency.
    EXPECT_EQ(events(), (std::vector<std::string>{"create database", "create repository",
                                                  "dispose repository", "dispose database"}));
}

// An auto-disposed value watched by another: disposing it disposes the watcher first, whose
// release must not dispose the value a second time from inside the first disposal.
const Provider<Service> watchedAutoProvider{"watchedAutoProvider",
                                            [](ProviderRef& ref) {
                                                ref.onDispose([] { events().push_back("dispose watched"); });
                                                return Service("watched");
                                            },
                                            {.autoDispose = true}};
const Provider<Service> watcherProvider{"watcherProvider", [](ProviderRef& ref) {
                                            // The watcher is not auto-disposed, so its hold on the
                                            // watched value lasts until the container goes.
                                            auto watched = ref.watch(watchedAutoProvider);
                                            ref.onDispose([] { events().push_back("dispose watcher"); });
                                            return Service("on " + watched->name);
                                        }};

TEST_F(ProviderContainerTest, AnAutoDisposedValueWatchedByAnotherIsDisposedOnceWithTheContainer) {
    {
        ProviderContainer container;
        EXPECT_EQ(container.read(watcherProvider)->name, "on watched");
    }
    // The whole log is compared, so a second disposal of the watched value would show up as a
    // third entry.
    EXPECT_EQ(events(), (std::vector<std::string>{"dispose watcher", "dispose watched"}));
}

TEST_F(ProviderContainerTest, OverridesReplaceCreation) {
    // The repository is not overridden: its own creation function runs and picks up the replaced
    // database through watch.
    ProviderContainer container({databaseProvider.overrideWith([](ProviderRef&) { return Service("fake"); }),
                                 counterSeedProvider.overrideWithValue(7)});
    EXPECT_EQ(container.read(repositoryProvider)->name, "repo on fake");
    EXPECT_EQ(*container.read(counterSeedProvider), 7);
    // Another container is not affected.
    ProviderContainer plain;
    EXPECT_EQ(*plain.read(counterSeedProvider), 40);
}

TEST_F(ProviderContainerTest, FamiliesAreKeyedAndDisposedWhenUnwatched) {
    ProviderContainer container;
    {
        // Key "a" gets two listeners and "b" one. Closing the handle for "b" therefore removes its
        // value at once, without a flush, while closing the first handle for "a" changes nothing.
        auto a = container.listen(sessionProvider("a"));
        auto b = container.listen(sessionProvider("b"));
        auto again = container.listen(sessionProvider("a"));
        EXPECT_EQ(container.read(sessionProvider("a"))->name, "session a");
        EXPECT_TRUE(container.exists(sessionProvider("b")));
        b.close();
        EXPECT_FALSE(container.exists(sessionProvider("b")));
        a.close();
        EXPECT_TRUE(container.exists(sessionProvider("a"))) << "still listened to by `again`";
    }
    // Leaving the scope destroyed `again`, and with it the last listener for "a".
    EXPECT_FALSE(container.exists(sessionProvider("a")));
    // The repository is not auto-disposed: it stays.
    EXPECT_TRUE(container.exists(repositoryProvider));
    // Two listens and a read asked for "a", and all three shared one creation.
    EXPECT_EQ(std::count(events().begin(), events().end(), "create session a"), 1);
}

TEST_F(ProviderContainerTest, FamilyOverridesSeeTheArgument) {
    ProviderContainer container({sessionProvider.overrideWith(
        [](ProviderRef&, const std::string& id) { return Service("fake " + id); })});
    auto keep = container.listen(sessionProvider("x"));
    EXPECT_EQ(container.read(sessionProvider("x"))->name, "fake x");
}

TEST_F(ProviderContainerTest, ReadOnlyValuesOfAutoDisposeProvidersGoAtTheNextFlush) {
    ProviderContainer container;
    // A read registers no listener, so this value is already due for disposal, but it stays until
    // the flush.
    auto value = container.read(sessionProvider("once"));
    EXPECT_TRUE(container.exists(sessionProvider("once")));
    container.flush();
    EXPECT_FALSE(container.exists(sessionProvider("once")));
    // The shared pointer held here keeps the object alive after the container has let go of it.
    EXPECT_EQ(value->name, "session once") << "the caller's copy stays valid";

    // A listener that arrives before the flush keeps it.
    container.read(sessionProvider("kept"));
    auto keep = container.listen(sessionProvider("kept"));
    container.flush();
    EXPECT_TRUE(container.exists(sessionProvider("kept")));
}

TEST_F(ProviderContainerTest, InvalidationRebuildsWhatIsListenedTo) {
    ProviderContainer container;
    std::vector<std::string> heard;
    auto subscription = container.listen<Service>(
        repositoryProvider, [&](const std::shared_ptr<Service>& s) { heard.push_back(s->name); });
    // Drops the entries of the first build, so the next comparison covers the invalidation alone.
    events().clear();
    container.invalidate(databaseProvider);
    // Disposal runs from the dependent down and creation from the dependency up. The rebuild is
    // finished when invalidate returns, with no flush needed.
    EXPECT_EQ(events(), (std::vector<std::string>{"dispose repository", "dispose database", "create database",
                                                  "create repository"}));
    // The repository has been built twice by now, once for the listen and once for the
    // invalidation, yet the listener was called a single time.
    EXPECT_EQ(heard, (std::vector<std::string>{"repo on db"}));
    subscription.close();
    container.invalidate(databaseProvider);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ProviderContainerTest, FailedCreationLeavesNothingAndIsRetried) {
    int attempts = 0;
    // The counter is captured by reference, so it must be declared before the provider and outlive
    // it. The first read raises it to 1 and throws, the second raises it to 2 and returns 2.
    const Provider<int> flaky{"flakyProvider", [&attempts](ProviderRef&) -> int {
                                  if (++attempts == 1) {
                                      throw std::runtime_error("not yet");
                                  }
                                  return attempts;
                              }};
    ProviderContainer container;
    EXPECT_THROW(container.read(flaky), std::runtime_error);
    // A failed creation must not be stored, or the next read would find a broken entry instead of
    // trying again.
    EXPECT_FALSE(container.exists(flaky));
    EXPECT_EQ(*container.read(flaky), 2);
}

TEST_F(ProviderContainerTest, CyclesAreRefused) {
    // The two providers refer to each other, so one link has to be filled in later. The pointer is
    // followed when the value is created, not when the provider is defined, so setting it before
    // the read is enough.
    static const Provider<int>* closing = nullptr;
    static const Provider<int> first{"first", [](ProviderRef& ref) {
                                         return *ref.watch(*closing) + 1;
                                     }};
    static const Provider<int> second{"second", [](ProviderRef& ref) {
                                          return *ref.watch(first) + 1;
                                      }};
    closing = &second;
    ProviderContainer container;
    // Reading first watches second, which watches first again while it is still being created.
    // That must end in a logic_error instead of endless recursion.
    EXPECT_THROW(container.read(first), std::logic_error);
    // Both half-made values are gone after the failure.
    EXPECT_EQ(container.size(), 0u);
}

TEST_F(ProviderContainerTest, SubscriptionsOutlivingTheContainerAreHarmless) {
    ProviderSubscription late;
    {
        ProviderContainer container;
        late = container.listen(sessionProvider("late"));
    }
    // The container is already destroyed here, so closing must cope with having nothing left to
    // unregister from.
    late.close();
    EXPECT_FALSE(late.active());
}

}  // namespace

}  // namespace corvane
