/*
 * Keeps typed settings in a map that `open` fills from a JSON file. Getters read only the map.
 * Each accepted change keeps the earlier map, alters the current one and has `save` write all of
 * it out; if that fails, the earlier map is put back, so memory and file agree. A store with an
 * empty path skips the file altogether.
 */
#include "core/storage/shared_preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>

#include "core/errors/app_exception.h"
#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane {

namespace {

// Null, objects and arrays holding anything but strings have no matching type and give nothing. An
// empty array becomes an empty string list.
std::optional<SharedPreferences::Value> fromJson(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    // Whole numbers and fractions stay apart: 2 loads as an integer and 2.0 as a double. A stored
    // double of 2 is written as 2.0, so it keeps its type across a restart.
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_array()) {
        std::vector<std::string> list;
        for (const Json& item : value) {
            if (!item.is_string()) {
                return std::nullopt;
            }
            list.push_back(item.get<std::string>());
        }
        return list;
    }
    return std::nullopt;
}

// The type must match exactly, with no conversion: a key saved with `setInt` gives nothing through
// `getDouble`, just as a missing key does.
template <typename T>
std::optional<T> typed(const std::map<std::string, SharedPreferences::Value>& values,
                       const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<SharedPreferences> SharedPreferences::open(const std::string& filePath) {
    const QString path = QString::fromStdString(filePath);
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        throw AppException("Cannot create the preferences folder " + info.absolutePath().toStdString());
    }
    // The constructor is private, so `std::make_shared` cannot reach it.
    std::shared_ptr<SharedPreferences> store(new SharedPreferences(filePath));
    QFile file(path);
    // No file yet simply means an empty store; the first successful write creates it.
    if (!file.exists()) {
        return store;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw AppException("Cannot read the preferences file " + filePath + ": " +
                           file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const auto parsed =
        json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!parsed.ok() || !parsed->is_object()) {
        // Keep the unreadable file for whoever wants to look at it, and start afresh.
        const QString aside = path + ".corrupt";
        // `QFile::rename` does not replace an existing file, so an earlier set-aside copy has to
        // go first. Only the latest one is kept.
        QFile::remove(aside);
        QFile::rename(path, aside);
        return store;
    }
    for (const auto& [key, value] : parsed->items()) {
        // Entries of an unsupported kind are skipped. Since `save` writes only the map, they are
        // gone from the file after the next write.
        if (auto converted = fromJson(value)) {
            store->_values.emplace(key, std::move(*converted));
        }
    }
    return store;
}

std::shared_ptr<SharedPreferences> SharedPreferences::openDefault() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty()) {
        throw AppException("The platform has no application data folder");
    }
    return open(QDir(folder).filePath("preferences.json").toStdString());
}

std::shared_ptr<SharedPreferences> SharedPreferences::inMemory() {
    return std::shared_ptr<SharedPreferences>(new SharedPreferences(std::string()));
}

std::optional<std::string> SharedPreferences::getString(const std::string& key) const {
    return typed<std::string>(_values, key);
}
std::optional<bool> SharedPreferences::getBool(const std::string& key) const {
    return typed<bool>(_values, key);
}
std::optional<std::int64_t> SharedPreferences::getInt(const std::string& key) const {
    return typed<std::int64_t>(_values, key);
}
std::optional<double> SharedPreferences::getDouble(const std::string& key) const {
    return typed<double>(_values, key);
}
std::optional<std::vector<std::string>> SharedPreferences::getStringList(const std::string& key) const {
    return typed<std::vector<std::string>>(_values, key);
}

bool SharedPreferences::containsKey(const std::string& key) const {
    // True whatever the value's type, so a getter for another type may still return nothing for
    // this key.
    return _values.count(key) > 0;
}

std::vector<std::string> SharedPreferences::keys() const {
    std::vector<std::string> result;
    // The map is ordered, so the keys come out sorted.
    for (const auto& [key, value] : _values) {
        result.push_back(key);
    }
    return result;
}

bool SharedPreferences::setString(const std::string& key, std::string value) {
    return set(key, std::move(value));
}
bool SharedPreferences::setBool(const std::string& key, bool value) {
    return set(key, value);
}
bool SharedPreferences::setInt(const std::string& key, std::int64_t value) {
    return set(key, value);
}
bool SharedPreferences::setDouble(const std::string& key, double value) {
    if (!std::isfinite(value)) {
        return false;  // JSON has no form for it; refuse rather than store null
    }
    return set(key, value);
}
bool SharedPreferences::setStringList(const std::string& key, std::vector<std::string> value) {
    return set(key, std::move(value));
}

bool SharedPreferences::remove(const std::string& key) {
    // The copy must be taken before the change, because `save` restores it on failure. Removing an
    // absent key changes nothing but still writes the file.
    std::map<std::string, Value> before = _values;
    _values.erase(key);
    return save(std::move(before));
}

bool SharedPreferences::clear() {
    std::map<std::string, Value> before = std::move(_values);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    _values.clear();
    return save(std::move(before));
}

bool SharedPreferences::set(const std::string& key, Value value) {
    std::map<std::string, Value> before = _values;
    _values[key] = std::move(value);
    return save(std::move(before));
}

bool SharedPreferences::save(std::map<std::string, Value> before) {
    if (_filePath.empty()) {
        return true;
    }
    Json document = Json::object();
    for (const auto& [key, value] : _values) {
        // Each value is written as its own JSON type, which is what lets `fromJson` recover the
        // type on loading.
        std::visit([&, &key = key](const auto& v) { document[key] = v; }, value);
    }
    // Invalid UTF-8 in a string is replaced by the replacement character; the default handler
    // would throw instead.
    const std::string text = document.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace);
    // Unbuffered, so that a failing write is seen here and not lost in a flush the commit ignores.
    QSaveFile file(QString::fromStdString(_filePath));
    // The steps run in order and stop at the first failure. A short write counts as failed because
    // the byte count must match the whole text.
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
        file.flush();
    // Set afresh on each attempt, so an earlier full disk does not colour a later failure.
    _lastWriteFoundDiskFull = file.error() == QFileDevice::ResourceError;
    if (written && file.commit()) {
        return true;
    }
    // The commit can be what hits the full disk, so the error is looked at again without losing
    // what the write already found.
    _lastWriteFoundDiskFull = _lastWriteFoundDiskFull || file.error() == QFileDevice::ResourceError;
    // Drops the temporary file, leaving the old one in place.
    file.cancelWriting();
    _values = std::move(before);
    return false;
}

// Describes the latest attempt only, so call it after a write returns false and before the next
// write.
AppException SharedPreferences::lastWriteFailure() const {
    return _lastWriteFoundDiskFull
               ? AppException("Not saved: the device's storage is full.", "preferences.storage_full")
               : AppException("The setting could not be saved.", "preferences.not_saved");
}

const Provider<SharedPreferences> sharedPreferencesProvider{
    "sharedPreferencesProvider", [](ProviderRef&) -> std::shared_ptr<SharedPreferences> {
        throw UnimplementedError("SharedPreferences must be overridden");
    }};

}  // namespace corvane
