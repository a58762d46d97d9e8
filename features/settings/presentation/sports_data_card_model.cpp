/*
 * Loads, edits and stores one key through the functions in `Ports`, and turns their outcomes into
 * card state, error text or a snackbar. The constructor starts the load, and `enabled` stays false
 * until that has finished, whether it succeeded or not. Saving and clearing first pass the
 * availability check, then share `storeFlow`, which holds `_saving` while the write runs. The
 * flows are coroutines that can outlive the model, so they share the `_alive` flag with it.
 */
#include "features/settings/presentation/sports_data_card_model.h"

#include "core/coroutines/future_task.h"
#include "core/text/utf16.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::settings {

namespace {

// The view need not end in a null, so its size is passed along.
QString sportsCardText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SportsDataCardModel::SportsDataCardModel(const LocalizationScope& texts, Ports ports, QObject* parent)
    : QObject(parent), _texts(texts), _ports(std::move(ports)) {
    if (_ports.watch) {
        // The callback holds a bare `this`, so the subscriptions are kept in a member that goes
        // with the model. Re-emitting is enough, because `enabled` and `explanation` ask the ports
        // on every read.
        _watching = _ports.watch([this] { Q_EMIT stateChanged(); });
    }
    (void)loadFlow();
}

SportsDataCardModel::~SportsDataCardModel() {
    *_alive = false;
}

void SportsDataCardModel::close() {
    *_alive = false;
    _watching.clear();
}

void SportsDataCardModel::setKey(const QString& key) {
    if (key != _key) {
        _key = key;
        Q_EMIT keyChanged();
    }
}

// Emits even when the text is unchanged: the flows set `_loaded` or `_saving` just before calling
// this and rely on its signal to publish them.
void SportsDataCardModel::setError(QString error) {
    _error = std::move(error);
    Q_EMIT stateChanged();
}

// An unset `localMode` counts as not local, an unset `cloudAvailable` as unavailable.
bool SportsDataCardModel::enabled() const {
    return _loaded && !(_ports.localMode && _ports.localMode()) && !_saving &&
           (_ports.cloudAvailable && _ports.cloudAvailable());
}

QString SportsDataCardModel::explanation() const {
    const AppLocalizations& l = texts();
    if (_ports.localMode && _ports.localMode()) {
        return sportsCardText(l.settingsSportsNeedCloud());
    }
    return sportsCardText(_ports.cloudAvailable && _ports.cloudAvailable() ? l.settingsApiKeyPrivacy()
                                                                           : l.onlineRequiredMessage());
}

QString SportsDataCardModel::eyeTooltip() const {
    return sportsCardText(_obscured ? texts().settingsShowKey() : texts().settingsHideKey());
}

bool SportsDataCardModel::ensureAvailable() {
    const std::optional<std::string> reason = _ports.ensureAvailable();
    if (!reason) {
        return true;
    }
    const AppLocalizations& l = texts();
    if (*reason == "onlineSignInCloud") {
        Q_EMIT snackbar(sportsCardText(l.onlineSignInCloud()));
    } else if (*reason == "onlineSignInRequired") {
        Q_EMIT snackbar(sportsCardText(l.onlineSignInRequired()));
    } else {
        // Any other reason gets the general message.
        Q_EMIT snackbar(sportsCardText(l.onlineRequiredMessage()));
    }
    return false;
}

void SportsDataCardModel::toggleObscured() {
    _obscured = !_obscured;
    Q_EMIT stateChanged();
}

void SportsDataCardModel::save() {
    (void)saveFlow();
}

void SportsDataCardModel::clear() {
    (void)clearFlow();
}

QFuture<void> SportsDataCardModel::loadFlow() {
    // The copy keeps the flag readable after the model is gone; it is tested after the await,
    // before members are touched.
    const std::shared_ptr<bool> alive = _alive;
    std::optional<std::string> stored;
    QString failure;
    try {
        stored = co_await awaitFuture(_ports.read());
    } catch (...) {
        if (*alive) {
            failure = QString::fromStdString(CatalogLabels::uiError(texts(), std::current_exception()));
        }
    }
    if (!*alive) {
        co_return;
    }
    if (failure.isEmpty()) {
        setKey(QString::fromStdString(stored.value_or("")));
    }
    // Set after a failed read too, so that a key can still be entered.
    _loaded = true;
    setError(failure);
}

QFuture<void> SportsDataCardModel::saveFlow() {
    if (!ensureAvailable()) {
        return QtFuture::makeReadyFuture();
    }
    const std::string trimmed = text::trim(_key.toStdString());
    // Counted in UTF-16 units, not bytes: seven "ä" take 14 bytes but count as 7 and are refused,
    // and so is "  abc1234 ", which trims to 7.
    if (QString::fromStdString(trimmed).size() < static_cast<qsizetype>(kMinimumKeyLength)) {
        setError(sportsCardText(texts().settingsKeyTooShort()));
        return QtFuture::makeReadyFuture();
    }
    return storeFlow(_ports.write(trimmed),
                     [this] { Q_EMIT snackbar(sportsCardText(texts().settingsApiKeySaved())); });
}

QFuture<void> SportsDataCardModel::clearFlow() {
    if (!ensureAvailable()) {
        return QtFuture::makeReadyFuture();
    }
    return storeFlow(_ports.clear(), [this] { setKey({}); });
}

QFuture<void> SportsDataCardModel::storeFlow(QFuture<void> writeParameter,
                                             std::function<void()> succeededParameter) {
    QFuture<void> write = writeParameter;
    const std::function<void()> succeeded = succeededParameter;
    const std::shared_ptr<bool> alive = _alive;
    _saving = true;
    setError({});
    QString failure;
    try {
        co_await awaitFuture(std::move(write));
        if (_ports.invalidateKey) {
            _ports.invalidateKey();
        }
        if (*alive) {
            succeeded();
        }
    } catch (...) {
        if (*alive) {
            failure = QString::fromStdString(CatalogLabels::uiError(texts(), std::current_exception()));
        }
    }
    if (!*alive) {
        co_return;
    }
    // Cleared before `setError`, whose one signal then shows both the end of the write and its
    // result.
    _saving = false;
    setError(failure);
}

}  // namespace corvane::settings

#include "moc_sports_data_card_model.cpp"
