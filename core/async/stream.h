#pragma once

// Streams of values between threads. A subscriber receives values, errors and the end of a stream on
// the thread it listened on (which must run a Qt event loop), always through that loop, and never
// again once its `Subscription` is destroyed. Producers may add from any thread.
#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

namespace corvane {

namespace stream_detail {

/// Reports a callback's escaping exception instead of letting it leave the event loop.
void reportCallbackFailure(const std::exception_ptr& error);

/// What delivery needs of a listening, whatever its value type.
struct ListenerCore {
    std::atomic<bool> cancelled{false};
    bool direct = false;         // deliver at once on the producer's side (stream adapters)
    QPointer<QObject> receiver;  // lives on the subscriber's thread
    // Held while a producer posts to the receiver and while the listening is cancelled: a post
    // from another thread can then never reach a receiver that is being deleted.
    std::mutex posting;
};

class DeliveryBatch;

/// Runs `work` for the listener on its thread (at once when it is direct; held when a delivery batch
/// is open on this thread), unless the listening is cancelled first. Failures of `work` are
/// reported, not thrown.
void postWork(std::shared_ptr<ListenerCore> listener, std::function<void()> work);

template <typename T>
struct Listener : ListenerCore {
    std::function<void(const T&)> onData;
    std::function<void(const std::exception_ptr&)> onError;
    std::function<void()> onDone;
};

// The queueing is one function for every value type; only the small call of the callback is made
// per type.
template <typename T, typename F>
void post(const std::shared_ptr<Listener<T>>& listener, F work) {
    if (listener->cancelled.load()) {
        return;
    }
    Listener<T>* target = listener.get();  // kept alive by postWork's hold on the listener
    if constexpr (std::is_copy_constructible_v<F>) {
        postWork(listener, [target, work = std::move(work)] { work(*target); });
    } else {
        auto held = std::make_shared<F>(std::move(work));
        postWork(listener, [target, held] { (*held)(*target); });
    }
}

}  // namespace stream_detail

/// While one is open, what producers on this thread add to streams is held back; when it closes,
/// each listening thread receives all of it in one turn of its event loop, in the order it was
/// added. A listener thus never sees part of a group of changes that belong together (the stream
/// queries of one commit) and then, a turn later, the rest. Scoped; batches opened inside one join
/// it.
class StreamDeliveryBatch {
public:
    StreamDeliveryBatch();
    ~StreamDeliveryBatch();
    StreamDeliveryBatch(const StreamDeliveryBatch&) = delete;
    StreamDeliveryBatch& operator=(const StreamDeliveryBatch&) = delete;

private:
    std::unique_ptr<stream_detail::DeliveryBatch> _batch;
};

/// Ends a listening when destroyed (or cancelled). Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            _cancel = std::exchange(other._cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto cancel = std::exchange(_cancel, nullptr)) {
            cancel();
        }
    }
    bool active() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

/// The producer's end of one listening. Thread-safe; copies share the listener.
template <typename T>
class StreamSink {
public:
    explicit StreamSink(std::shared_ptr<stream_detail::Listener<T>> listener)
        : _listener(std::move(listener)) {}

    void add(T value) const {
        stream_detail::post(_listener, [value = std::move(value)](stream_detail::Listener<T>& l) {
            if (l.onData) {
                l.onData(value);
            }
        });
    }
    void addError(std::exception_ptr error) const {
        stream_detail::post(_listener, [error = std::move(error)](stream_detail::Listener<T>& l) {
            if (l.onError) {
                l.onError(error);
            }
        });
    }
    void close() const {
        stream_detail::post(_listener, [](stream_detail::Listener<T>& l) {
            if (l.onDone) {
                l.onDone();
            }
        });
    }
    bool cancelled() const { return _listener->cancelled.load(); }

private:
    std::shared_ptr<stream_detail::Listener<T>> _listener;
};

/// A recipe for a stream: each `listen` starts the producer with a sink of its own; the producer
/// returns what to do when that listener cancels.
template <typename T>
class Stream {
public:
    using Start = std::function<std::function<void()>(StreamSink<T>)>;

    Stream() : _start([](StreamSink<T>) { return std::function<void()>{}; }) {}
    explicit Stream(Start start) : _start(std::move(start)) {}

    /// A stream of one value, then its end.
    static Stream value(T value) {
        return Stream([value](StreamSink<T> sink) {
            sink.add(value);
            sink.close();
            return std::function<void()>{};
        });
    }
    /// A stream of one error, then its end.
    static Stream error(std::exception_ptr error) {
        return Stream([error](StreamSink<T> sink) {
            sink.addError(error);
            sink.close();
            return std::function<void()>{};
        });
    }

    Subscription listen(std::function<void(const T&)> onData,
                        std::function<void(const std::exception_ptr&)> onError = {},
                        std::function<void()> onDone = {}) const {
        auto listener = std::make_shared<stream_detail::Listener<T>>();
        auto* receiver = new QObject();  // has the current thread's affinity
        listener->receiver = receiver;
        listener->onData = std::move(onData);
        listener->onError = std::move(onError);
        listener->onDone = std::move(onDone);
        std::function<void()> stop = _start(StreamSink<T>(listener));
        return Subscription([listener, receiver, stop = std::move(stop)] {
            {
                const std::lock_guard lock(listener->posting);
                listener->cancelled = true;
            }
            if (stop) {
                stop();
            }
            if (receiver->thread() == QThread::currentThread()) {
                delete receiver;  // drops whatever was still queued for it
            } else {
                receiver->deleteLater();
            }
        });
    }

    /// The stream of `transform(value)` for each value; errors and the end pass through, and a
    /// transform that throws sends its failure as an error.
    template <typename F>
    auto map(F transform) const -> Stream<std::decay_t<std::invoke_result_t<F&, const T&>>> {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        return Stream<U>([start = _start, transform](StreamSink<U> sink) -> std::function<void()> {
            auto inner = std::make_shared<stream_detail::Listener<T>>();
            inner->direct = true;
            inner->onData = [sink, transform](const T& value) {
                try {
                    sink.add(transform(value));
                } catch (...) {
                    sink.addError(std::current_exception());
                }
            };
            inner->onError = [sink](const std::exception_ptr& error) {
                sink.addError(error);
            };
            inner->onDone = [sink] {
                sink.close();
            };
            std::function<void()> stop = start(StreamSink<T>(inner));
            return [inner, stop] {
                inner->cancelled = true;
                if (stop) {
                    stop();
                }
            };
        });
    }

private:
    Start _start;
};

/// A broadcast source: every listener receives what is added after it started listening; with
/// `replayLatest`, a new listener first receives the latest value.
template <typename T>
class StreamController {
public:
    explicit StreamController(bool replayLatest = false) : _shared(std::make_shared<Shared>()) {
        _shared->replayLatest = replayLatest;
    }

    Stream<T> stream() const {
        return Stream<T>([shared = _shared](StreamSink<T> sink) -> std::function<void()> {
            std::lock_guard lock(shared->mutex);
            if (shared->closed) {
                sink.close();
                return {};
            }
            if (shared->replayLatest && shared->latest) {
                sink.add(*shared->latest);
            }
            const std::uint64_t id = shared->nextId++;
            shared->sinks.emplace_back(id, sink);
            std::weak_ptr<Shared> weak = shared;
            return [weak, id] {
                if (auto alive = weak.lock()) {
                    std::lock_guard inner(alive->mutex);
                    std::erase_if(alive->sinks, [id](const auto& entry) { return entry.first == id; });
                }
            };
        });
    }

    void add(const T& value) {
        std::lock_guard lock(_shared->mutex);
        if (_shared->replayLatest) {
            _shared->latest = value;
        }
        for (const auto& [id, sink] : _shared->sinks) {
            sink.add(value);
        }
    }
    void addError(const std::exception_ptr& error) {
        std::lock_guard lock(_shared->mutex);
        for (const auto& [id, sink] : _shared->sinks) {
            sink.addError(error);
        }
    }
    void close() {
        std::lock_guard lock(_shared->mutex);
        _shared->closed = true;
        for (const auto& [id, sink] : _shared->sinks) {
            sink.close();
        }
        _shared->sinks.clear();
    }
    std::size_t listenerCount() const {
        std::lock_guard lock(_shared->mutex);
        return _shared->sinks.size();
    }
    std::optional<T> latest() const {
        std::lock_guard lock(_shared->mutex);
        return _shared->latest;
    }

private:
    struct Shared {
        mutable std::mutex mutex;
        std::vector<std::pair<std::uint64_t, StreamSink<T>>> sinks;
        std::optional<T> latest;
        std::uint64_t nextId = 1;
        bool replayLatest = false;
        bool closed = false;
    };
    std::shared_ptr<Shared> _shared;
};

}  // namespace corvane
