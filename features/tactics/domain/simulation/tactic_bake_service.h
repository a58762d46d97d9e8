#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/json/json_fwd.h"
#include "features/tactics/domain/simulation/bake_cache.h"
#include "features/tactics/domain/simulation/tactic_document.h"

namespace corvane::tactics {

/// A one-shot timer on the UI thread. Starting it again replaces the pending shot.
class BakeTimer {
public:
    virtual ~BakeTimer() = default;
    virtual void start(int ms, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

/// Runs tasks on the UI thread; `post` may be called from any thread.
class UiExecutor {
public:
    virtual ~UiExecutor() = default;
    virtual void post(std::function<void()> task) = 0;
};

/// Runs one bake on a new short-lived worker. The work owns everything it touches.
using BakeWorkerRunner = std::function<void(std::function<void()> work)>;

/// A worker per call on a detached std::thread.
BakeWorkerRunner threadWorkerRunner();

/// The outcome of `runNow`: a result, or the error of the failed bake.
struct BakeOutcome {
    BakeResultPtr result;
    std::exception_ptr error;
};

/// Bakes for one screen: waits until changes pause, bakes each new document content once on a
/// worker, caches results by content and delivers only the latest request's result, always on the
/// UI thread. Everything but the worker's bake runs on the UI thread, so it holds no locks. The worker
/// gets its own copy of the document (through its JSON, so a document that does not read back fails
/// the bake) and hands back an immutable shared result rather than a JSON tree: writing, reading and
/// freeing the tree of a long tactic costs several times the bake itself.
class TacticBakeService {
public:
    using ResultCallback = std::function<void(const BakeResultPtr&)>;
    /// Where failed scheduled bakes are reported (the process-wide handler of asynchronous errors).
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    static constexpr int kDebounceMs = 80;

    TacticBakeService(std::unique_ptr<BakeTimer> timer, std::shared_ptr<UiExecutor> ui,
                      BakeWorkerRunner runner = threadWorkerRunner(), ErrorHandler onError = {},
                      BakeCache::Limits cacheLimits = {});
    ~TacticBakeService();
    TacticBakeService(const TacticBakeService&) = delete;
    TacticBakeService& operator=(const TacticBakeService&) = delete;

    /// Re-arms the debounce timer; when it fires the document is baked (or answered from the cache)
    /// and `onResult` gets the result, unless a newer request fired meanwhile.
    void schedule(TacticDocument document, ResultCallback onResult);
    /// The same with the document made only when the timer fires, so that a burst of changes makes
    /// one; `onResult` gets the document made too.
    void schedule(std::function<TacticDocument()> makeDocument,
                  std::function<void(const BakeResultPtr&, const TacticDocument&)> onResult);
    /// The cached result at once, else a bake on a worker whose result is cached; `done` runs on the
    /// UI thread. Leaves the timer and the latest key alone.
    void runNow(TacticDocument document, std::function<void(BakeOutcome)> done);
    /// Cancels a pending timer. Running bakes still finish, fill the cache and may deliver.
    void dispose();

    /// Lower-case hex SHA-256 of {"engine":"sport-motion-2.5","document":…} in compact JSON.
    static std::string hashOf(const TacticDocument& document);
    /// What the worker runs: the document read back, compiled for its sport and baked. Throws
    /// std::runtime_error when the document does not read back.
    static BakeResult bakeDocumentJson(const OrderedJson& documentJson);
    /// The same bake with its result as JSON, the form a result takes outside the process.
    static OrderedJson bakeMap(const OrderedJson& documentJson);

    int debounceMs() const { return kDebounceMs; }
    bool hasPendingTimer() const;
    const std::optional<std::string>& latestKey() const;
    const BakeCache& cache() const;

private:
    struct State;
    void run(const TacticDocument& document, const ResultCallback& onResult);
    static void bakeOnWorker(const std::shared_ptr<State>& state, TacticDocument document, std::string key,
                             std::function<void(BakeOutcome)> done);

    std::unique_ptr<BakeTimer> _timer;
    std::shared_ptr<State> _state;
};

}  // namespace corvane::tactics
