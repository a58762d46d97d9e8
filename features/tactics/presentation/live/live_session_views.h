#pragma once

// The view models of the live session outside the board: the activity feed, the peer avatars and
// the status pill, each over the session state; texts come from the catalog, names stay plain.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "features/tactics/domain/collaboration/live_session_state.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {

/// Up to two capitalised first letters of the first two words; "?" when there are none.
std::string peerInitials(std::string_view name);

/// The feed line of one remote op.
std::string liveOpLine(const AppLocalizations& l, const TacticLiveOp& op);

/// The last `maxVisible` recent ops, oldest first; each row keyed by its op id.
class LiveOpFeedModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int maxVisible READ maxVisible WRITE setMaxVisible NOTIFY maxVisibleChanged)

public:
    enum Role { OpIdRole = Qt::UserRole + 1, LineRole, ColorIndexRole };

    explicit LiveOpFeedModel(std::shared_ptr<const AppLocalizations> localizations,
                             QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int maxVisible() const { return _maxVisible; }
    void setMaxVisible(int maxVisible);
    /// Rows that stay keep their place: only entries that came or went are inserted or removed.
    void setOps(const std::vector<TacticLiveOp>& ops);

Q_SIGNALS:
    void countChanged();
    void maxVisibleChanged();

private:
    void apply();

    std::shared_ptr<const AppLocalizations> _l;
    std::vector<TacticLiveOp> _all;
    std::vector<TacticLiveOp> _shown;
    int _maxVisible = 3;
};

/// The present peers in list order, with their looks and texts.
class LivePeersModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY countChanged)

public:
    enum Role { UserIdRole = Qt::UserRole + 1, InitialsRole, ColorIndexRole, CanWriteRole, TooltipRole };

    explicit LivePeersModel(std::shared_ptr<const AppLocalizations> localizations, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString accessibleLabel() const;
    /// "+" and the number of peers not shown.
    Q_INVOKABLE QString moreText(int hidden) const;
    void setPeers(const std::vector<TacticPeer>& peers);

Q_SIGNALS:
    void countChanged();

private:
    std::shared_ptr<const AppLocalizations> _l;
    std::vector<TacticPeer> _peers;
};

/// The live session for the editor's chrome: the feed, the avatars and the status pill.
class LiveSessionViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor")
    Q_PROPERTY(LiveOpFeedModel* feed READ feed CONSTANT)
    Q_PROPERTY(LivePeersModel* peers READ peers CONSTANT)
    Q_PROPERTY(bool statusShown READ statusShown NOTIFY statusChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY statusChanged)
    Q_PROPERTY(QString statusHint READ statusHint NOTIFY statusChanged)
    Q_PROPERTY(QString retryLabel READ retryLabel CONSTANT)
    Q_PROPERTY(bool canRetry READ canRetry CONSTANT)

public:
    LiveSessionViews(Observable<TacticLiveSessionState>& state, std::function<void()> retry,
                     std::shared_ptr<const AppLocalizations> localizations, QObject* parent = nullptr);

    LiveOpFeedModel* feed() { return &_feed; }
    LivePeersModel* peers() { return &_peers; }
    /// Only while joining or failed.
    bool statusShown() const;
    bool failed() const { return _status == TacticSessionStatus::failed; }
    QString statusLabel() const;
    QString statusHint() const;
    QString retryLabel() const;
    bool canRetry() const { return static_cast<bool>(_retry); }
    Q_INVOKABLE void retry();
    /// Shows another session's state from now on.
    void follow(Observable<TacticLiveSessionState>& state);

Q_SIGNALS:
    void statusChanged();

private:
    void apply(const TacticLiveSessionState& state);

    std::shared_ptr<const AppLocalizations> _l;
    LiveOpFeedModel _feed;
    LivePeersModel _peers;
    TacticSessionStatus _status = TacticSessionStatus::idle;
    std::function<void()> _retry;
    Subscription _subscription;
};

}  // namespace corvane::tactics

namespace corvane::tactics {

/// Registers the "Corvane.Tactics.Live" types once; engines that show the live views call it.
void registerLiveSessionViews();

}  // namespace corvane::tactics
