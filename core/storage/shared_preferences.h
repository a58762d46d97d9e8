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

    /// Each write returns whether the value was saved; the value stays in memory either way.
    bool setString(const std::string& key, std::string value);
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, std::int64_t value);
    bool setDouble(const std::string& key, double value);
    bool setStringList(const std::string& key, std::vector<std::string> value);
    bool remove(const std::string& key);
    bool clear();

    const std::string& filePath() const { return _filePath; }

private:
    explicit SharedPreferences(std::string filePath) : _filePath(std::move(filePath)) {}
    bool set(const std::string& key, Value value);
    bool save() const;

    std::string _filePath;  // empty: in memory only
    std::map<std::string, Value> _values;
};

/// The opened preferences store; fails until the bootstrap overrides it.
extern const Provider<SharedPreferences> sharedPreferencesProvider;

}  // namespace corvane
