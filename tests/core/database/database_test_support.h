#pragma once

// Helpers for tests that use a real database file in a temporary folder.
#include <QFuture>
#include <QTemporaryDir>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/database/app_database.h"
#include "core/errors/app_exception.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qt_wait.h"

namespace corvane::testing {

/// The error text of a future that is expected to fail; empty when it succeeded.
template <typename T>
std::string failureOf(QFuture<T> future) {
    try {
        await(std::move(future));
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

/// The code of the AppException a future fails with (its message when it has none), "(no failure)",
/// or "other: " and the text of any other error.
template <typename T>
std::string failureCode(QFuture<T> future) {
    try {
        await(std::move(future));
    } catch (const AppException& error) {
        return error.code().value_or(error.message());
    } catch (const std::exception& error) {
        return std::string("other: ") + error.what();
    }
    return "(no failure)";
}

/// What a stream delivered, in order.
template <typename T>
struct Recorded {
    std::vector<T> values;
    std::vector<std::string> errors;
    bool done = false;
    Subscription subscription;
};

template <typename T>
std::shared_ptr<Recorded<T>> record(const Stream<T>& stream) {
    auto recorded = std::make_shared<Recorded<T>>();
    Recorded<T>* raw = recorded.get();
    recorded->subscription = stream.listen([raw](const T& value) { raw->values.push_back(value); },
                                           [raw](const std::exception_ptr& error) {
                                               try {
                                                   std::rethrow_exception(error);
                                               } catch (const std::exception& e) {
                                                   raw->errors.emplace_back(e.what());
                                               }
                                           },
                                           [raw] { raw->done = true; });
    return recorded;
}

/// Keeps the database's worker busy until released (or destroyed): what is queued behind it, such
/// as the first read of a stream made again after a sync pass, waits meanwhile.
class HeldWorker {
public:
    explicit HeldWorker(AppDatabase& database)
        : _held(database.run([gate = _release.get_future().share()](db::DatabaseSession&) {
            gate.wait();
            return 0;
        })) {}
    ~HeldWorker() { release(); }
    HeldWorker(const HeldWorker&) = delete;
    HeldWorker& operator=(const HeldWorker&) = delete;

    void release() {
        if (!_released) {
            _released = true;
            _release.set_value();
            await(_held);
        }
    }

private:
    std::promise<void> _release;
    QFuture<int> _held;
    bool _released = false;
};

/// A database over a new file in a temporary folder.
class TempDatabase {
public:
    explicit TempDatabase(const char* name = "corvanes.sqlite")
        : _path(_folder.filePath(QString::fromUtf8(name)).toStdString()) {}

    const std::string& path() const { return _path; }
    std::string pathOf(const char* name) const {
        return _folder.filePath(QString::fromUtf8(name)).toStdString();
    }

    std::shared_ptr<AppDatabase> open(std::optional<MigrationStrategy> migration = std::nullopt,
                                      std::shared_ptr<const Clock> clock = SystemClock::shared()) const {
        return std::make_shared<AppDatabase>(
            AppDatabase::Options{_path, std::move(clock), std::move(migration)});
    }

private:
    QTemporaryDir _folder;
    std::string _path;
};

}  // namespace corvane::testing
