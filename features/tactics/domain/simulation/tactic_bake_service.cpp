/*
 * Takes a bake request from debounce to delivery: the timer shot makes the document, `run` hashes
 * it and asks the cache, `bakeOnWorker` bakes a miss through the runner, and the outcome returns
 * through the UI executor. `runNow` joins that path after the timer and skips the latest-key
 * check. Callbacks hold the shared `State` weakly, so an outcome that arrives after the service is
 * destroyed is dropped.
 */
#include "features/tactics/domain/simulation/tactic_bake_service.h"

#include <iostream>
#include <stdexcept>
#include <thread>

#include "core/crypto/sha256.h"
#include "core/json/json_read.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/simulation/simulation_engine.h"

namespace corvane::tactics {

struct TacticBakeService::State {
    std::shared_ptr<UiExecutor> ui;
    BakeWorkerRunner runner;
    ErrorHandler onError;
    BakeCache cache;
    // Key of the last document whose timer fired, empty before the first shot. `runNow` does not
    // write it.
    std::optional<std::string> latestKey;
};

BakeWorkerRunner threadWorkerRunner() {
    return [](std::function<void()> work) {
        // Nobody joins the thread, so the work must own its data, and an exception leaving it
        // would end the process.
        std::thread(std::move(work)).detach();
    };
}

namespace {

void reportToStderr(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "bake failed: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "bake failed\n";
    }
}

}  // namespace

// An empty runner or handler is replaced by its default here, so later calls use both without a
// check.
TacticBakeService::TacticBakeService(std::unique_ptr<BakeTimer> timer, std::shared_ptr<UiExecutor> ui,
                                     BakeWorkerRunner runner, ErrorHandler onError,
                                     BakeCache::Limits cacheLimits)
    : _timer(std::move(timer))
    , _state(std::make_shared<State>(State{std::move(ui), runner ? std::move(runner) : threadWorkerRunner(),
                                           onError ? std::move(onError) : ErrorHandler(reportToStderr),
                                           BakeCache(cacheLimits), std::nullopt})) {}

TacticBakeService::~TacticBakeService() {
    dispose();
}

void TacticBakeService::schedule(TacticDocument document, ResultCallback onResult) {
    schedule([document = std::move(document)] { return document; },
             [onResult = std::move(onResult)](const BakeResultPtr& result, const TacticDocument&) {
                 onResult(result);
             });
}

void TacticBakeService::schedule(std::function<TacticDocument()> makeDocument,
                                 std::function<void(const BakeResultPtr&, const TacticDocument&)> onResult) {
    _timer->cancel();
    // The timer lives no longer than the service, so the shot may reach it through `this`.
    _timer->start(
        kDebounceMs, [this, makeDocument = std::move(makeDocument), onResult = std::move(onResult)] {
            const TacticDocument document = makeDocument();
            // The callback gets the very document that was baked; calling the maker again could
            // give a newer one.
            run(document, [onResult, document](const BakeResultPtr& result) { onResult(result, document); });
        });
}

void TacticBakeService::run(const TacticDocument& document, const ResultCallback& onResult) {
    std::string key = hashOf(document);
    // Set before the cache lookup, so that a cached answer also outdates a bake still running: if
    // A is baking and B is found in the cache, A's result is stored but not delivered.
    _state->latestKey = key;
    if (BakeResultPtr cached = _state->cache.find(key)) {
        onResult(cached);
        return;
    }
    std::weak_ptr<State> weak = _state;
    bakeOnWorker(_state, document, key, [weak, key, onResult](BakeOutcome outcome) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) {
            return;
        }
        // Errors are reported even when a newer request has replaced this one; the key filters
        // results only.
        if (outcome.error) {
            state->onError(outcome.error);
            return;
        }
        // Compares content, not requests: after A, B and A again, a result of either bake of A is
        // delivered.
        if (state->latestKey == key && onResult) {
            onResult(outcome.result);
        }
    });
}

// A hit calls `done` before returning. A miss calls it through the executor, with any error in the
// outcome instead of going to `onError`.
void TacticBakeService::runNow(TacticDocument document, std::function<void(BakeOutcome)> done) {
    std::string key = hashOf(document);
    if (BakeResultPtr cached = _state->cache.find(key)) {
        done({std::move(cached), nullptr});
        return;
    }
    bakeOnWorker(_state, std::move(document), std::move(key), std::move(done));
}

void TacticBakeService::bakeOnWorker(const std::shared_ptr<State>& state, TacticDocument document,
                                     std::string key, std::function<void(BakeOutcome)> done) {
    std::weak_ptr<State> weak = state;
    // Held strongly, since the worker must still be able to post when the state is gone.
    std::shared_ptr<UiExecutor> ui = state->ui;
    // The worker owns its copy of the document and hands back a JSON tree; nothing is shared.
    state->runner(
        [ui, weak, document = std::move(document), key = std::move(key), done = std::move(done)]() mutable {
            BakeOutcome outcome;
            // A failure on the worker travels as an exception_ptr, so that it can be handled on
            // the UI thread.
            try {
                outcome.result = std::make_shared<const BakeResult>(bakeDocumentJson(document.toJson()));
            } catch (...) {
                outcome.error = std::current_exception();
            }
            ui->post(
                [weak, key = std::move(key), done = std::move(done), outcome = std::move(outcome)]() mutable {
                    const std::shared_ptr<State> owner = weak.lock();
                    if (!owner) {
                        return;
                    }
                    // Stored before `done` runs and without regard to the latest key, so going
                    // back to this content is a hit. Failures are not stored, so the same document
                    // is baked again next time.
                    if (outcome.result) {
                        owner->cache.put(key, outcome.result);
                    }
                    done(std::move(outcome));
                });
        });
}

void TacticBakeService::dispose() {
    if (_timer) {
        _timer->cancel();
    }
}

std::string TacticBakeService::hashOf(const TacticDocument& document) {
    OrderedJson keyed = OrderedJson::object();
    // Part of the hashed text, so changing this tag gives each document a new key.
    keyed["engine"] = "sport-motion-2.5";
    keyed["document"] = document.toJson();
    return crypto::sha256Hex(json::compact(keyed));
}

BakeResult TacticBakeService::bakeDocumentJson(const OrderedJson& documentJson) {
    json::ReadResult<TacticDocument> document = TacticDocument::fromJson(documentJson);
    if (!document) {
        throw std::runtime_error("tactic document: " + document.error());
    }
    // The lookup reads `sportId`, so it must come before the document is moved out. The plan keeps
    // only a pointer to the profile.
    const sports::SportProfile& profile = sports::SportRegistry::require(document->sportId);
    return SimulationEngine::bake(TacticCompiler::compile(std::move(document).value(), profile));
}

OrderedJson TacticBakeService::bakeMap(const OrderedJson& documentJson) {
    return BakeResultJson::toJson(bakeDocumentJson(documentJson));
}

bool TacticBakeService::hasPendingTimer() const {
    return _timer && _timer->isActive();
}

const std::optional<std::string>& TacticBakeService::latestKey() const {
    return _state->latestKey;
}

const BakeCache& TacticBakeService::cache() const {
    return _state->cache;
}

}  // namespace corvane::tactics
