#include "core/database/database_worker.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/async/stream.h"

namespace corvane::db {

namespace {

std::exception_ptr closedError() {
    return std::make_exception_ptr(std::runtime_error("The database is closed"));
}

void setTemporaryFolderOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        const QByteArray folder = QDir::tempPath().toUtf8();
        if (!folder.isEmpty() && sqlite3_temp_directory == nullptr) {
            sqlite3_temp_directory = sqlite3_mprintf("%s", folder.constData());
        }
    });
}

std::string registryKey(const std::string& filePath) {
    return filePath.empty() ? filePath
                            : QFileInfo(QString::fromStdString(filePath)).absoluteFilePath().toStdString();
}

void prepareFolder(const std::string& filePath) {
    if (filePath.empty()) {
        throw std::runtime_error("The documents folder is not known, so the database cannot be opened");
    }
    const QString folder = QFileInfo(QString::fromStdString(filePath)).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error("The folder of the database cannot be created: " + folder.toStdString());
    }
}

}  // namespace

struct DatabaseWorker::Core {
    struct Watched {
        DatabaseWatcher watcher;
        std::atomic<bool> queued{false};
        std::atomic<bool> removed{false};
    };

    Options options;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<DatabaseJob> jobs;
    bool stopping = false;
    std::atomic<bool> finished{false};
    std::atomic<bool> openFailed{false};
    std::atomic<std::thread::id> threadId{};
    std::unique_ptr<DatabaseSession> session;

    std::mutex watchersMutex;
    std::map<std::uint64_t, std::shared_ptr<Watched>> watchers;
    std::uint64_t nextWatcher = 1;

    bool enqueue(DatabaseJob job) {
        {
            std::lock_guard lock(mutex);
            if (stopping) {
                return false;
            }
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
        return true;
    }

    /// Watchers to run again in one job, back to back; the values they send reach each listening
    /// thread together, so the streams of one commit are never seen half-updated.
    struct WatcherRun {
        std::vector<std::shared_ptr<Watched>> watched;
        /// The replies of the jobs whose commits this run carries: sent after its values.
        std::vector<std::function<void()>> replies;
    };
    std::mutex runMutex;
    /// The run queued and not yet started: a later commit joins it. Runs start in the order they are
    /// queued and the newest is the open one, so a watcher still queued waits in a run no later.
    std::shared_ptr<WatcherRun> openRun;
    /// On the worker's thread: the run that carries the commits of the job running now.
    std::shared_ptr<WatcherRun> jobCarrier;

    /// Queues `affected` to run again and gives the run after which they all have run (none when
    /// none is to run). `afterQueued`: the run goes after every job queued so far (a new watcher's
    /// first run), rather than joining the open run.
    std::shared_ptr<WatcherRun> schedule(std::vector<std::shared_ptr<Watched>> affected,
                                         bool afterQueued = false) {
        std::lock_guard lock(runMutex);
        const bool any = !affected.empty();
        // A watcher with a run queued will see this commit too.
        std::erase_if(affected, [](const std::shared_ptr<Watched>& w) { return w->queued.exchange(true); });
        if (affected.empty()) {
            return any ? openRun : nullptr;
        }
        if (openRun && !afterQueued) {
            openRun->watched.insert(openRun->watched.end(), affected.begin(), affected.end());
            return openRun;
        }
        auto run = std::make_shared<WatcherRun>();
        run->watched = std::move(affected);
        // The job takes the lock before it starts, so it finds the run open only after this.
        const bool queued = enqueue(DatabaseJob{[this, run](DatabaseSession& current) {
                                                    {
                                                        std::lock_guard started(runMutex);
                                                        if (openRun == run) {
                                                            openRun.reset();
                                                        }
                                                    }
                                                    {
                                                        const StreamDeliveryBatch together;
                                                        for (const auto& w : run->watched) {
                                                            w->queued = false;
                                                            if (!w->removed) {
                                                                w->watcher.run(current);
                                                            }
                                                        }
                                                    }
                                                    std::vector<std::function<void()>> replies;
                                                    {
                                                        std::lock_guard ended(runMutex);
                                                        replies.swap(run->replies);
                                                    }
                                                    for (const auto& reply : replies) {
                                                        reply();
                                                    }
                                                },
                                                [](std::exception_ptr) {
                                                }});
        if (!queued) {
            for (const auto& w : run->watched) {
                w->queued = false;
            }
            return nullptr;
        }
        openRun = run;
        return run;
    }

    /// On the worker's thread, after each commit.
    void onCommit(const std::vector<std::string>& tables) {
        std::vector<std::shared_ptr<Watched>> affected;
        {
            std::lock_guard lock(watchersMutex);
            for (const auto& [id, watched] : watchers) {
                for (const std::string& table : watched->watcher.tables) {
                    if (std::find(tables.begin(), tables.end(), table) != tables.end()) {
                        affected.push_back(watched);
                        break;
                    }
                }
            }
        }
        // Later commits of one job join the same open run.
        if (std::shared_ptr<WatcherRun> carrier = schedule(std::move(affected))) {
            jobCarrier = std::move(carrier);
        }
    }

    /// Sends a job's reply after the values of the run that carries its commits, or now.
    void replyAfterCommits(std::function<void()> reply) {
        const std::shared_ptr<WatcherRun> carrier = std::exchange(jobCarrier, nullptr);
        if (carrier) {
            std::lock_guard lock(runMutex);
            carrier->replies.push_back(std::move(reply));
            return;
        }
        reply();
    }

    void run() {
        threadId = std::this_thread::get_id();
        session = std::make_unique<DatabaseSession>(
            [this](const std::vector<std::string>& tables) { onCommit(tables); });
        try {
            prepareFolder(options.filePath);
            session->open(options.filePath, options.busyTimeoutMs);
            if (options.setup) {
                options.setup(*session);
            }
        } catch (...) {
            // Nothing retries on its own: every job of this worker fails with the open's error.
            session->setUnavailable(std::current_exception());
            openFailed = true;
        }
        for (;;) {
            DatabaseJob job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (jobs.empty()) {
                    break;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            jobCarrier.reset();
            try {
                job.run(*session);
            } catch (...) {
                stream_detail::reportCallbackFailure(std::current_exception());
            }
            if (job.reply) {
                replyAfterCommits(std::move(job.reply));
            }
        }
        std::map<std::uint64_t, std::shared_ptr<Watched>> remaining;
        {
            std::lock_guard lock(watchersMutex);
            remaining.swap(watchers);
        }
        for (auto& [id, watched] : remaining) {
            watched->removed = true;
            if (watched->watcher.close) {
                watched->watcher.close();
            }
        }
        session->close();
        finished = true;
    }

    bool forget(std::uint64_t id) {
        std::lock_guard lock(watchersMutex);
        const auto found = watchers.find(id);
        if (found == watchers.end()) {
            return false;
        }
        found->second->removed = true;
        watchers.erase(found);
        return true;
    }

    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
    }
};

namespace {

std::mutex registryMutex;
std::map<std::string, std::weak_ptr<DatabaseWorker>>& registry() {
    static std::map<std::string, std::weak_ptr<DatabaseWorker>> workers;
    return workers;
}

}  // namespace

std::shared_ptr<DatabaseWorker> DatabaseWorker::connect(const Options& options) {
    setTemporaryFolderOnce();
    const std::string key = registryKey(options.filePath);
    std::lock_guard lock(registryMutex);
    if (const auto found = registry().find(key); found != registry().end()) {
        if (auto running = found->second.lock(); running && running->answers()) {
            return running;
        }
        registry().erase(found);  // gone, dead or failed: a fresh worker takes over
    }
    auto core = std::make_shared<Core>();
    core->options = options;
    core->options.filePath = key;
    std::shared_ptr<DatabaseWorker> worker(new DatabaseWorker(core));
    if (!key.empty()) {
        registry()[key] = worker;
    }
    return worker;
}

DatabaseWorker::DatabaseWorker(std::shared_ptr<Core> core) : _core(std::move(core)) {
    _thread = QThread::create([core = _core] { core->run(); });
    _thread->setObjectName(QStringLiteral("corvanes database"));
    _thread->start();
}

DatabaseWorker::~DatabaseWorker() {
    shutDown();
    if (isCurrentThread()) {
        // The last opener let go from inside a job: the thread ends by itself after this job.
        QObject::connect(_thread, &QThread::finished, _thread, &QObject::deleteLater);
        return;
    }
    delete _thread;
}

void DatabaseWorker::post(DatabaseJob job) {
    if (!_core->enqueue(job)) {
        if (job.fail) {
            job.fail(closedError());
        }
    }
}

bool DatabaseWorker::isCurrentThread() const {
    return _core->threadId.load() == std::this_thread::get_id();
}

DatabaseSession& DatabaseWorker::session() {
    if (!isCurrentThread()) {
        throw std::logic_error("The database session is used off its worker");
    }
    return *_core->session;
}

bool DatabaseWorker::answers() const {
    return !_core->finished && !_core->openFailed;
}

const std::string& DatabaseWorker::filePath() const {
    return _core->options.filePath;
}

std::uint64_t DatabaseWorker::addWatcher(DatabaseWatcher watcher) {
    auto watched = std::make_shared<Core::Watched>();
    watched->watcher = std::move(watcher);
    std::uint64_t id;
    {
        std::lock_guard lock(_core->watchersMutex);
        id = _core->nextWatcher++;
        _core->watchers.emplace(id, watched);
    }
    _core->schedule({watched}, true);
    {
        // A worker that has already stopped will never run it: end the stream now.
        std::lock_guard lock(_core->mutex);
        if (!_core->stopping) {
            return id;
        }
    }
    if (_core->forget(id) && watched->watcher.close) {
        watched->watcher.close();
    }
    return id;
}

void DatabaseWorker::removeWatcher(std::uint64_t id) {
    _core->forget(id);
}

void DatabaseWorker::shutDown() {
    _core->stop();
    if (!isCurrentThread()) {
        _thread->wait();
    }
}

namespace detail {

void parkUndeliveredReply(std::shared_ptr<void> reply) {
    static std::mutex guard;
    // Never freed: the process is ending, and freeing would run what the parking avoids.
    static auto* parked = new std::vector<std::shared_ptr<void>>();
    const std::lock_guard lock(guard);
    parked->push_back(std::move(reply));
}

}  // namespace detail

}  // namespace corvane::db
