/*
 * The state of the local database is turned into the texts and flags of a QML page. Data changes
 * and language changes both lead to `update`, which rebuilds the whole copy and signals once if
 * anything differs. Retry and dismissal go the other way, to the callback and the notifier.
 */
#include "app/shell/local_data_model.h"

#include "shared/l10n/app_catalog.h"

namespace corvane {

LocalDataModel::LocalDataModel(std::shared_ptr<StartupDataNotifier> data, std::function<void()> retry,
                               std::function<std::string()> filePath, AppCatalog* catalog, QObject* parent)
    : QObject(parent),
      _data(std::move(data)),
      _retry(std::move(retry)),
      _filePathOf(std::move(filePath)),
      _catalog(catalog) {
    _listening = _data->listen([this](const StartupData&, const StartupData&) { update(); });
    if (_catalog != nullptr) {
        connect(_catalog, &AppCatalog::stringsChanged, this, &LocalDataModel::update);
    }
    // The first values are set without a signal.
    _retrying = _data->state().retrying;
    _copy = localDataCopy(_data->state(), _catalog != nullptr ? _catalog->localizations() : nullptr);
}

void LocalDataModel::update() {
    LocalDataCopy next = localDataCopy(_data->state(), _catalog != nullptr ? _catalog->localizations() : nullptr);
    const bool retrying = _data->state().retrying;
    // The path is asked for at the first update that shows a failure, then kept, even after a
    // recovery; an empty answer is asked for again.
    const QString filePath = next.failed && _filePath.isEmpty() && _filePathOf ? QString::fromStdString(_filePathOf())
                                                                               : _filePath;
    if (next == _copy && retrying == _retrying && filePath == _filePath) {
        return;
    }
    // All fields are stored before the signal, so its handlers read one consistent state.
    _filePath = filePath;
    _copy = std::move(next);
    _retrying = retrying;
    Q_EMIT changed();
}

void LocalDataModel::retry() {
    if (_retry) {
        _retry();
    }
}

void LocalDataModel::dismissKeptAside() { _data->dismissKeptAside(); }

}  // namespace corvane

#include "moc_local_data_model.cpp"
