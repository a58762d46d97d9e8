#pragma once

// The key-value preferences store: small typed values (theme mode, locale, board switches) kept in a
// JSON file in the application's data folder. Reads come from memory; every write is saved at once
// (atomically, so a crash never leaves half a file). Used from the UI thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/errors/app_exception.h"
#include "core/providers/provider_container.h"

namespace corvane {

class SharedPreferences {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>>;

    /// Opens the store kept in `filePath`, creating its folder when missing. A file that is not a
    /// JSON object is set aside as "<file>.corrupt" and the store starts empty. Throws
    /// `AppException` when the folder cannot be created or the file cannot be read.
    static std::shared_ptr<SharedPreferences> open(const std::string& filePath);
    /// The store in the platform's application data folder ("preferences.json").
    static std::shared_ptr<SharedPreferences> openDefault();
    /// A store that keeps its values in memory only (tests, headless tools).
    static std::shared_ptr<SharedPreferences> inMemory();

    std::optional<std::string> getString(const std::string& key) const;
    std::optional<bool> getBool(const std::string& key) const;
    std::optional<std::int64_t> getInt(const std::string& key) const;
    std::optional<double> getDouble(const std::string& key) const;
    std::optional<std::vector<std::string>> getStringList(const std::string& key) const;
    bool containsKey(const std::string& key) const;
    std::vector<std::string> keys() const;

    /// Each write returns whether the value was saved. A write that fails (a full disk, a folder
    /// that refuses it) leaves the file and the value as they were before it.
    bool setString(const std::string& key, std::string value);
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, std::int64_t value);
    bool setDouble(const std::string& key, double value);
    bool setStringList(const std::string& key, std::vector<std::string> value);
    bool remove(const std::string& key);
    bool clear();

    const std::string& filePath() const { return _filePath; }
    /// What the coach is told when the last write was not saved: the code
    /// "preferences.storage_full" when the disk was full, else "preferences.not_saved".
    AppException lastWriteFailure() const;

private:
    explicit SharedPreferences(std::string filePath) : _filePath(std::move(filePath)) {}
    bool set(const std::string& key, Value value);
    /// Writes the values into a new file beside the old one and puts it in the old one's place
    /// only when all of it reached the disk; on failure the old file stays and the values are
    /// `before` again.
    bool save(std::map<std::string, Value> before);

    std::string _filePath;  // empty: in memory only
    std::map<std::string, Value> _values;
    bool _lastWriteFoundDiskFull = false;
};

/// The opened preferences store; fails until the bootstrap overrides it.
extern const Provider<SharedPreferences> sharedPreferencesProvider;

}  // namespace corvane
