#pragma once

// The sync diagnostics view's model: the outbox summary read again after each action, its rows
// grouped into rejected, failed and pending cards, the cloud check, the busy flags, the overflow
// menu's items and the repairs, each run through the sync engine, and the report for the clipboard.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/async/stream.h"
#include "core/database/tables/outbox_diagnostics.h"
#include "core/sync_codec/sync_root.h"
#include "core/time/clock.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane::settings {

/// The three card groups, each row in the order of the summary.
struct OutboxRowGroups {
    std::vector<db::SyncOutboxData> rejected;
    std::vector<db::SyncOutboxData> failed;
    std::vector<db::SyncOutboxData> pending;
};
/// Rejected by status; else failed with an error; else pending.
OutboxRowGroups groupOutboxRows(const std::vector<db::SyncOutboxData>& rows);
/// The root of a row of one of the six synchronised tables; none for any other table.
std::optional<SyncRoot> outboxRowRoot(const db::SyncOutboxData& row);

/// Change cards: `rootTable`, `rootId`, `title`, `summary`, `error` (empty without one).
class SyncChangeListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RootTableRole = Qt::UserRole + 1, RootIdRole, TitleRole, SummaryRole, ErrorRole };
    struct Row {
        QString rootTable;
        QString rootId;
        QString title;
        QString summary;
        QString error;
        bool operator==(const Row&) const = default;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }
    const std::vector<Row>& rows() const { return _rows; }
    void setRows(std::vector<Row> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<Row> _rows;
};

class SyncDiagnosticsModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SyncDiagnosticsModel)
    QML_UNCREATABLE("Made by SettingsScreens.diagnostics()")
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY summaryChanged)
    Q_PROPERTY(int failedCount READ failedCount NOTIFY summaryChanged)
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY summaryChanged)
    Q_PROPERTY(QString failedText READ failedText NOTIFY summaryChanged)
    Q_PROPERTY(QString incomingText READ incomingText NOTIFY stateChanged)
    Q_PROPERTY(int remoteAhead READ remoteAhead NOTIFY stateChanged)
    Q_PROPERTY(bool checkingCloud READ checkingCloud NOTIFY stateChanged)
    Q_PROPERTY(bool showCloudHint READ showCloudHint NOTIFY stateChanged)
    Q_PROPERTY(QString lastSyncedText READ lastSyncedText NOTIFY summaryChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool canSync READ canSync NOTIFY stateChanged)
    Q_PROPERTY(bool showBanner READ showBanner NOTIFY summaryChanged)
    Q_PROPERTY(QString bannerMessage READ bannerMessage NOTIFY summaryChanged)
    Q_PROPERTY(bool hasMenu READ hasMenu NOTIFY stateChanged)
    Q_PROPERTY(bool menuDiscardFailed READ menuDiscardFailed NOTIFY summaryChanged)
    Q_PROPERTY(bool menuDiscardPending READ menuDiscardPending NOTIFY summaryChanged)
    Q_PROPERTY(bool menuReset READ canSync NOTIFY stateChanged)
    /// The overflow menu's items in order: "discard-failed", "discard-pending", "reset-local".
    Q_PROPERTY(QStringList menuValues READ menuValues NOTIFY stateChanged)
    Q_PROPERTY(QString resetBody READ resetBody NOTIFY summaryChanged)
    Q_PROPERTY(int schemaVersion READ schemaVersion CONSTANT)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(corvane::settings::SyncChangeListModel* rejected READ rejected CONSTANT)
    Q_PROPERTY(corvane::settings::SyncChangeListModel* failed READ failed CONSTANT)
    Q_PROPERTY(corvane::settings::SyncChangeListModel* pending READ pending CONSTANT)

public:
    struct Ports {
        std::function<QFuture<OutboxDiagnostics>()> readDiagnostics;
        std::function<QFuture<void>()> syncNow;
        std::function<QFuture<void>()> retryNow;
        std::function<QFuture<void>(SyncRoot)> retryRejected;
        std::function<QFuture<void>(SyncRoot)> discardRejected;
        std::function<QFuture<void>(bool rejectedOnly)> discardAll;
        std::function<QFuture<void>()> resetAndResync;
        std::function<QFuture<std::int64_t>()> inspectRemote;
        /// The file of the last pending-work export, if one was written.
        std::function<std::optional<std::filesystem::path>()> lastExportPath;
        std::function<bool()> cloudAvailable;
        /// Calls `changed` whenever the online-features condition may have changed.
        std::function<std::vector<Subscription>(std::function<void()> changed)> watchCloud;
        std::function<void(QString)> setClipboard;
    };

    SyncDiagnosticsModel(const LocalizationScope& texts, Ports ports,
                         std::shared_ptr<const Clock> clock = SystemClock::shared(),
                         QObject* parent = nullptr);
    ~SyncDiagnosticsModel() override;

    int pendingCount() const { return static_cast<int>(_summary.pendingCount); }
    int failedCount() const { return static_cast<int>(_summary.failedCount); }
    QString pendingText() const;
    QString failedText() const;
    QString incomingText() const;
    int remoteAhead() const { return static_cast<int>(_remoteAhead); }
    bool checkingCloud() const { return _checkingCloud; }
    bool showCloudHint() const { return _remoteAhead > 0 && !_checkingCloud; }
    QString lastSyncedText() const;
    bool busy() const { return _syncing || _discarding || _resetting || _checkingCloud; }
    bool canSync() const { return _canSync; }
    bool showBanner() const { return _summary.pendingCount > 0 || _summary.failedCount > 0; }
    QString bannerMessage() const;
    bool hasMenu() const { return menuDiscardFailed() || menuDiscardPending() || _canSync; }
    bool menuDiscardFailed() const { return !_groups.rejected.empty(); }
    bool menuDiscardPending() const { return _summary.pendingCount > 0; }
    QStringList menuValues() const;
    /// The reset's confirmation text, with the pending sentence when the outbox holds rows.
    QString resetBody() const;
    int schemaVersion() const { return 38; }
    QString appVersion() const;
    SyncChangeListModel* rejected() { return &_rejected; }
    SyncChangeListModel* failed() { return &_failed; }
    SyncChangeListModel* pending() { return &_pending; }
    const OutboxDiagnostics& summary() const { return _summary; }

    /// The first frame: a cloud check when cloud features are available.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void checkCloud();
    Q_INVOKABLE void manualSync();
    Q_INVOKABLE void retrySync();
    Q_INVOKABLE void retryItem(const QString& rootTable, const QString& rootId);
    /// The per-row and menu discards and the reset run after their confirmation said yes.
    Q_INVOKABLE void discardItem(const QString& rootTable, const QString& rootId);
    Q_INVOKABLE void discardRejected();
    Q_INVOKABLE void discardRemaining();
    Q_INVOKABLE void resetLocal();
    Q_INVOKABLE void copyReport();
    Q_INVOKABLE QString report() const;
    Q_INVOKABLE void close();

    QFuture<void> reloadFlow();
    QFuture<void> checkCloudFlow();
    QFuture<void> manualSyncFlow(bool retry);
    QFuture<void> itemFlow(SyncRoot root, bool discard);
    QFuture<void> discardAllFlow(bool rejectedOnly);
    QFuture<void> resetFlow();

Q_SIGNALS:
    void summaryChanged();
    void stateChanged();
    void snackbar(const QString& message);

private:
    void setSummary(OutboxDiagnostics summary);
    void setFlag(bool& flag, bool value);
    void refreshCloud();
    const AppLocalizations& texts() const { return *_texts.localizations(); }

    const LocalizationScope& _texts;
    Ports _ports;
    std::shared_ptr<const Clock> _clock;
    std::vector<Subscription> _watching;
    OutboxDiagnostics _summary;
    OutboxRowGroups _groups;
    bool _syncing = false;
    bool _discarding = false;
    bool _resetting = false;
    bool _checkingCloud = false;
    bool _canSync = false;
    std::int64_t _remoteAhead = 0;
    std::uint64_t _reloadNonce = 0;
    SyncChangeListModel _rejected;
    SyncChangeListModel _failed;
    SyncChangeListModel _pending;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::settings
