/*
 * Reads the outbox summary, sorts its rows into three list models and runs the repairs offered on
 * them through the functions in `Ports`. Each repair raises its own busy flag, awaits the port,
 * lowers the flag and reads the summary again; a sync and a reset then check the cloud as well.
 * Flags change through `setFlag`, so `busy` is published with them. The constructor starts the
 * first read, while the first cloud check waits for `start`. Every flow keeps a copy of `_alive`
 * and stops after an await once the model is closed or destroyed.
 */
#include "features/settings/presentation/sync_diagnostics_model.h"

#include "core/coroutines/future_task.h"
#include "features/settings/domain/settings_texts.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::settings {

namespace {

QString diagnosticsText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The first match wins: a rejected row that also carries an error appears only among the rejected.
// An error that is present but empty still makes a row failed, because only its presence is
// tested.
OutboxRowGroups groupOutboxRows(const std::vector<db::SyncOutboxData>& rows) {
    OutboxRowGroups groups;
    for (const db::SyncOutboxData& row : rows) {
        if (row.status == "rejected") {
            groups.rejected.push_back(row);
        } else if (row.lastError) {
            groups.failed.push_back(row);
        } else {
            groups.pending.push_back(row);
        }
    }
    return groups;
}

// An unknown table name gives no root, and `retryItem` and `discardItem` then do nothing.
std::optional<SyncRoot> outboxRowRoot(const db::SyncOutboxData& row) {
    const std::optional<SyncRootTable> table = syncRootTableFromWireName(row.rootTable);
    if (!table) {
        return std::nullopt;
    }
    return SyncRoot{*table, row.rootId};
}

int SyncChangeListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent reports none.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant SyncChangeListModel::data(const QModelIndex& index, int role) const {
    // A valid index has a row of at least 0, so only the upper end needs testing before the cast.
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const Row& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case RootTableRole:
            return row.rootTable;
        case RootIdRole:
            return row.rootId;
        case TitleRole:
            return row.title;
        case SummaryRole:
            return row.summary;
        case ErrorRole:
            return row.error;
        default:
            return {};
    }
}

QHash<int, QByteArray> SyncChangeListModel::roleNames() const {
    return {{RootTableRole, "rootTable"},
            {RootIdRole, "rootId"},
            {TitleRole, "title"},
            {SummaryRole, "summary"},
            {ErrorRole, "error"}};
}

void SyncChangeListModel::setRows(std::vector<Row> rows) {
    // A reset makes views rebuild their delegates, so a reload that brings equal rows leaves them
    // alone.
    if (rows == _rows) {
        return;
    }
    // Compared before the move replaces `_rows`. Three rows replaced by three others reset the
    // model without `countChanged`.
    const bool countChanges = rows.size() != _rows.size();
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

SyncDiagnosticsModel::SyncDiagnosticsModel(const LocalizationScope& texts, Ports ports,
                                           std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent), _texts(texts), _ports(std::move(ports)), _clock(std::move(clock)) {
    if (_ports.watchCloud) {
        _watching = _ports.watchCloud([this] { refreshCloud(); });
    }
    // Set directly, without a signal; later changes come through `refreshCloud`.
    _canSync = _ports.cloudAvailable && _ports.cloudAvailable();
    reload();
}

SyncDiagnosticsModel::~SyncDiagnosticsModel() {
    *_alive = false;
}

// Closing is final: nothing sets `_alive` back to true, so a read that finishes later no longer
// reaches the summary.
void SyncDiagnosticsModel::close() {
    *_alive = false;
    _watching.clear();
}

void SyncDiagnosticsModel::refreshCloud() {
    const bool next = _ports.cloudAvailable && _ports.cloudAvailable();
    if (next != _canSync) {
        _canSync = next;
        Q_EMIT stateChanged();
    }
}

// `flag` refers to one of the model's own busy members, so a flow may call this after an await
// only once `_alive` has been tested.
void SyncDiagnosticsModel::setFlag(bool& flag, bool value) {
    if (flag != value) {
        flag = value;
        Q_EMIT stateChanged();
    }
}

void SyncDiagnosticsModel::setSummary(OutboxDiagnostics summary) {
    const AppLocalizations& l = texts();
    _summary = std::move(summary);
    _groups = groupOutboxRows(_summary.rows);
    const auto cards = [&l](const std::vector<db::SyncOutboxData>& rows) {
        std::vector<SyncChangeListModel::Row> out;
        out.reserve(rows.size());
        for (const db::SyncOutboxData& row : rows) {
            out.push_back({QString::fromStdString(row.rootTable), QString::fromStdString(row.rootId),
                           QString::fromStdString(syncChangeTitle(l, row)),
                           QString::fromStdString(syncChangeSummary(l, row)),
                           QString::fromStdString(row.lastError.value_or(""))});
        }
        return out;
    };
    // The three lists are filled before the signals go out, so a handler that reads them finds
    // rows matching the new summary.
    _rejected.setRows(cards(_groups.rejected));
    _failed.setRows(cards(_groups.failed));
    _pending.setRows(cards(_groups.pending));
    Q_EMIT summaryChanged();
    // `hasMenu` and `menuValues` also depend on the summary but are announced by `stateChanged`,
    // so both signals are needed.
    Q_EMIT stateChanged();
}

QString SyncDiagnosticsModel::pendingText() const {
    return QString::fromStdString(texts().settingsSyncChanges(_summary.pendingCount));
}

QString SyncDiagnosticsModel::failedText() const {
    return QString::fromStdString(texts().settingsSyncChanges(_summary.failedCount));
}

QString SyncDiagnosticsModel::incomingText() const {
    return _checkingCloud ? diagnosticsText(texts().settingsCheckingCloud())
                          : QString::fromStdString(texts().settingsSyncChanges(_remoteAhead));
}

QString SyncDiagnosticsModel::lastSyncedText() const {
    return QString::fromStdString(lastSyncedLabel(texts(), _summary.lastSyncAt, _clock->now()));
}

// Failures take precedence: with 2 failed and 5 pending changes the text speaks of the 2. With
// none of either it returns the hint, but `showBanner` is then false.
QString SyncDiagnosticsModel::bannerMessage() const {
    return _summary.failedCount >= 1
               ? QString::fromStdString(texts().settingsSyncFailedCount(_summary.failedCount))
               : diagnosticsText(texts().settingsPendingChangeHint());
}

QStringList SyncDiagnosticsModel::menuValues() const {
    QStringList values;
    // Follows the rejected group; rows that only carry an error do not bring up this item.
    if (menuDiscardFailed()) {
        values.push_back(QStringLiteral("discard-failed"));
    }
    if (menuDiscardPending()) {
        values.push_back(QStringLiteral("discard-pending"));
    }
    if (_canSync) {
        values.push_back(QStringLiteral("reset-local"));
    }
    return values;
}

QString SyncDiagnosticsModel::resetBody() const {
    QString body = diagnosticsText(texts().settingsResetLocalDataBody());
    // Counts the rows of all three groups: 1 rejected, 2 failed and 3 pending give 6.
    const auto queued = static_cast<std::int64_t>(_summary.rows.size());
    if (queued >= 1) {
        body +=
            QStringLiteral("\n\n") + QString::fromStdString(texts().settingsResetLocalDataPending(queued));
    }
    return body;
}

QString SyncDiagnosticsModel::appVersion() const {
    return diagnosticsText(kAppVersionLabel);
}

QString SyncDiagnosticsModel::report() const {
    return QString::fromStdString(diagnosticsClipboard(_summary, _remoteAhead, schemaVersion()));
}

void SyncDiagnosticsModel::copyReport() {
    if (_ports.setClipboard) {
        _ports.setClipboard(report());
    }
}

void SyncDiagnosticsModel::start() {
    if (_ports.cloudAvailable && _ports.cloudAvailable()) {
        checkCloud();
    }
}

void SyncDiagnosticsModel::reload() {
    (void)reloadFlow();
}

QFuture<void> SyncDiagnosticsModel::reloadFlow() {
    const std::shared_ptr<bool> alive = _alive;
    // Numbers the reads so that only the newest is shown. If reads 4 and 5 overlap and 5 finishes
    // first, 4 finds `_reloadNonce` at 5 and drops its answer.
    const std::uint64_t nonce = ++_reloadNonce;
    OutboxDiagnostics read;
    try {
        read = co_await awaitFuture(_ports.readDiagnostics());
    } catch (...) {
        // The empty summary stands in for one that cannot be read.
    }
    // A later read started meanwhile: its answer is the one to show.
    if (*alive && nonce == _reloadNonce) {
        setSummary(std::move(read));
    }
}

void SyncDiagnosticsModel::checkCloud() {
    // The guard sits here and not in the flow, because `manualSyncFlow` and `resetFlow` await the
    // flow directly as their last step.
    if (!busy()) {
        (void)checkCloudFlow();
    }
}

QFuture<void> SyncDiagnosticsModel::checkCloudFlow() {
    const std::shared_ptr<bool> alive = _alive;
    setFlag(_checkingCloud, true);
    std::int64_t ahead = 0;
    try {
        ahead = co_await awaitFuture(_ports.inspectRemote());
    } catch (...) {
        // A failed check counts as nothing incoming, which also hides the cloud hint.
        ahead = 0;
    }
    if (!*alive) {
        co_return;
    }
    // Stored before the flag drops, because `setFlag` emits at once and `incomingText` then
    // switches from the checking text to this count.
    _remoteAhead = ahead;
    setFlag(_checkingCloud, false);
    Q_EMIT stateChanged();
}

void SyncDiagnosticsModel::manualSync() {
    if (!busy()) {
        (void)manualSyncFlow(false);
    }
}

void SyncDiagnosticsModel::retrySync() {
    if (!busy()) {
        (void)manualSyncFlow(true);
    }
}

QFuture<void> SyncDiagnosticsModel::manualSyncFlow(bool retry) {
    const std::shared_ptr<bool> alive = _alive;
    setFlag(_syncing, true);
    try {
        // Chosen before the await: GCC 12 evaluates both arms of a conditional inside co_await.
        QFuture<void> run = retry ? _ports.retryNow() : _ports.syncNow();
        co_await awaitFuture(std::move(run));
    } catch (...) {
        // Engine failures are not shown; the summary tells what is left.
    }
    if (!*alive) {
        co_return;
    }
    // Lowered before the reload, so the controls tied to `busy` do not wait for the summary to be
    // read.
    setFlag(_syncing, false);
    co_await awaitFuture(reloadFlow());
    // The model may have been closed during the reload, so the flag is tested again before another
    // member flow starts.
    if (*alive) {
        co_await awaitFuture(checkCloudFlow());
    }
}

void SyncDiagnosticsModel::retryItem(const QString& rootTable, const QString& rootId) {
    // A row with only the two fields that `outboxRowRoot` reads, so that cards and outbox rows
    // share one table lookup.
    db::SyncOutboxData row;
    row.rootTable = rootTable.toStdString();
    row.rootId = rootId.toStdString();
    if (const auto root = outboxRowRoot(row); root && !busy()) {
        (void)itemFlow(*root, false);
    }
}

void SyncDiagnosticsModel::discardItem(const QString& rootTable, const QString& rootId) {
    db::SyncOutboxData row;
    row.rootTable = rootTable.toStdString();
    row.rootId = rootId.toStdString();
    if (const auto root = outboxRowRoot(row); root && !busy()) {
        (void)itemFlow(*root, true);
    }
}

QFuture<void> SyncDiagnosticsModel::itemFlow(SyncRoot rootParameter, bool discard) {
    const SyncRoot root = rootParameter;
    const std::shared_ptr<bool> alive = _alive;
    // One flow serves both actions; the reference makes sure that the flag raised here is the one
    // lowered after the await.
    bool& flag = discard ? _discarding : _syncing;
    setFlag(flag, true);
    try {
        QFuture<void> run = discard ? _ports.discardRejected(root) : _ports.retryRejected(root);
        co_await awaitFuture(std::move(run));
    } catch (...) {
    }
    if (!*alive) {
        co_return;
    }
    setFlag(flag, false);
    // Runs after a failure as well, so the cards show what the outbox really holds.
    co_await awaitFuture(reloadFlow());
}

void SyncDiagnosticsModel::discardRejected() {
    (void)discardAllFlow(true);
}

void SyncDiagnosticsModel::discardRemaining() {
    (void)discardAllFlow(false);
}

QFuture<void> SyncDiagnosticsModel::discardAllFlow(bool rejectedOnly) {
    const std::shared_ptr<bool> alive = _alive;
    setFlag(_discarding, true);
    try {
        // `rejectedOnly` goes to the port unchanged: true from `discardRejected`, false from
        // `discardRemaining`.
        co_await awaitFuture(_ports.discardAll(rejectedOnly));
    } catch (...) {
    }
    if (!*alive) {
        co_return;
    }
    setFlag(_discarding, false);
    co_await awaitFuture(reloadFlow());
}

void SyncDiagnosticsModel::resetLocal() {
    (void)resetFlow();
}

QFuture<void> SyncDiagnosticsModel::resetFlow() {
    const std::shared_ptr<bool> alive = _alive;
    setFlag(_resetting, true);
    std::exception_ptr failure;
    try {
        co_await awaitFuture(_ports.resetAndResync());
    } catch (...) {
        // Kept for later, because the message may be built only after `_alive` has been tested.
        failure = std::current_exception();
    }
    if (!*alive) {
        co_return;
    }
    const AppLocalizations& l = texts();
    // Asked for after a failed reset too, so the user learns where the exported work lies in
    // either case; an unset port counts as no export.
    const std::optional<std::filesystem::path> exported =
        _ports.lastExportPath ? _ports.lastExportPath() : std::nullopt;
    // A reset whose download failed has emptied the device: say so, never "re-downloaded".
    QString message = failure ? QString::fromStdString(CatalogLabels::uiError(l, failure))
                              : diagnosticsText(l.settingsResetLocalDataDone());
    if (exported) {
        message +=
            QLatin1Char(' ') + QString::fromStdString(l.settingsResetLocalDataExported(exported->string()));
    }
    Q_EMIT snackbar(message);
    setFlag(_resetting, false);
    // The reset may have changed both the outbox and the distance to the cloud, so the summary is
    // read again first and the cloud checked after it.
    co_await awaitFuture(reloadFlow());
    if (*alive) {
        co_await awaitFuture(checkCloudFlow());
    }
}

}  // namespace corvane::settings

#include "moc_sync_diagnostics_model.cpp"
