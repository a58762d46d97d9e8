/*
 * Turns the state of a live session into list models and texts for QML. `LiveSessionViews` listens
 * to one observable at a time and passes each state to its `apply()`, which feeds both models and
 * signals the status only when it differs. The feed keeps the newest ops and changes its rows in
 * small steps, while the peer model resets as a whole. Both models ignore a list equal to the one
 * they hold, so a state that changes only the status leaves the rows alone.
 */
#include "features/tactics/presentation/live/live_session_views.h"

#include <algorithm>

#include "core/text/letter_case.h"
#include "core/text/utf16.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_Tactics_Live();

namespace corvane::tactics {
namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// "anna maria berg" becomes "AM": the loop stops after two words, so the third never counts.
std::string peerInitials(std::string_view name) {
    const std::vector<std::string> words = text::splitWords(name);
    std::string initials;
    for (std::size_t i = 0; i < words.size() && i < 2; ++i) {
        initials += text::upperFirstCharacter(words[i]);
    }
    return initials.empty() ? "?" : initials;
}

// Built in two steps: the entity, with its line kind if it has one and its count, gets its own
// phrase, which then goes into the sentence with the actor and the verb.
std::string liveOpLine(const AppLocalizations& l, const TacticLiveOp& op) {
    std::optional<std::string_view> lineKind;
    if (op.entity.lineKind) {
        lineKind = nameOf(*op.entity.lineKind);
    }
    const std::string entity =
        CatalogLabels::liveEntity(l, catalogKeyOf(op.entity.kind), lineKind, op.entity.count);
    return CatalogLabels::liveOp(l, op.actorName, entity, nameOf(op.verb));
}

LiveOpFeedModel::LiveOpFeedModel(std::shared_ptr<const AppLocalizations> localizations, QObject* parent)
    : QAbstractListModel(parent), _l(std::move(localizations)) {}

int LiveOpFeedModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(_shown.size());
}

QVariant LiveOpFeedModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const TacticLiveOp& op = _shown[static_cast<std::size_t>(index.row())];
    switch (role) {
        case OpIdRole:
            return QVariant::fromValue(static_cast<qlonglong>(op.id));
        case LineRole:
            return qs(liveOpLine(*_l, op));
        case ColorIndexRole:
            return op.colorIndex;
        default:
            return {};
    }
}

QHash<int, QByteArray> LiveOpFeedModel::roleNames() const {
    return {{OpIdRole, "opId"}, {LineRole, "line"}, {ColorIndexRole, "colorIndex"}};
}

void LiveOpFeedModel::setMaxVisible(int maxVisible) {
    if (maxVisible == _maxVisible) {
        return;
    }
    _maxVisible = maxVisible;
    // Cuts again from `_all`, so a higher limit brings back older ops at once, without waiting for
    // a new session state.
    apply();
    Q_EMIT maxVisibleChanged();
}

void LiveOpFeedModel::setOps(const std::vector<TacticLiveOp>& ops) {
    if (ops == _all) {
        return;
    }
    _all = ops;
    apply();
}

void LiveOpFeedModel::apply() {
    // A negative limit counts as zero and empties the feed.
    const std::size_t keep = static_cast<std::size_t>(std::max(0, _maxVisible));
    // Takes the tail of the list: with five ops and a limit of 3 it starts at index 2 and keeps
    // the last three.
    const std::vector<TacticLiveOp> next(
        _all.size() > keep ? _all.end() - static_cast<std::ptrdiff_t>(keep) : _all.begin(), _all.end());
    const int before = rowCount();
    // Entries leave at the top and arrive at the bottom; the rows between keep their delegates.
    while (!_shown.empty() && std::none_of(next.begin(), next.end(), [&](const TacticLiveOp& op) {
        return op.id == _shown.front().id;
    })) {
        // With rows 1, 2, 3 and `next` 2, 3, 4, row 1 leaves here and row 4 is appended below.
        // Each erase needs its own begin and end call, so that views stay in step with `_shown`.
        beginRemoveRows({}, 0, 0);
        _shown.erase(_shown.begin());
        endRemoveRows();
    }
    // The remaining rows must be the start of `next`. They are not when a higher limit brings an
    // older op back on top, as with rows 4, 5 and `next` 3, 4, 5; then the model resets. The size
    // is tested first because this form of `std::equal` would read past the end of a shorter
    // `next`.
    if (_shown.size() > next.size() ||
        !std::equal(_shown.begin(), _shown.end(), next.begin(),
                    [](const TacticLiveOp& a, const TacticLiveOp& b) { return a.id == b.id; })) {
        beginResetModel();
        _shown = next;
        endResetModel();
    } else if (_shown.size() < next.size()) {
        // Both row numbers are inclusive: going from two rows to three inserts from 2 to 2.
        beginInsertRows({}, static_cast<int>(_shown.size()), static_cast<int>(next.size()) - 1);
        _shown = next;
        endInsertRows();
    }
    // Compared once after all steps, so one row leaving and one arriving (3, 2, 3) gives no
    // signal.
    if (rowCount() != before) {
        Q_EMIT countChanged();
    }
}

LivePeersModel::LivePeersModel(std::shared_ptr<const AppLocalizations> localizations, QObject* parent)
    : QAbstractListModel(parent), _l(std::move(localizations)) {}

int LivePeersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_peers.size());
}

QVariant LivePeersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const TacticPeer& peer = _peers[static_cast<std::size_t>(index.row())];
    switch (role) {
        case UserIdRole:
            return qs(peer.userId);
        case InitialsRole:
            return qs(peerInitials(peer.displayName));
        case ColorIndexRole:
            // Taken from the user id and not from the row, so it does not depend on who else is
            // present.
            return PeerPalette::indexFor(peer.userId);
        case CanWriteRole:
            return peer.canWrite;
        case TooltipRole:
            return qs(peer.canWrite ? _l->livePeerEditing(peer.displayName)
                                    : _l->livePeerViewing(peer.displayName));
        default:
            return {};
    }
}

QHash<int, QByteArray> LivePeersModel::roleNames() const {
    return {{UserIdRole, "userId"},
            {InitialsRole, "initials"},
            {ColorIndexRole, "colorIndex"},
            {CanWriteRole, "canWrite"},
            {TooltipRole, "tooltip"}};
}

// The text depends only on the number of peers, which is why `countChanged` is enough to notify
// it.
QString LivePeersModel::accessibleLabel() const {
    return qs(_l->livePeersInSession(static_cast<std::int64_t>(_peers.size())));
}

QString LivePeersModel::moreText(int hidden) const {
    return qs(_l->liveMorePeers(hidden));
}

void LivePeersModel::setPeers(const std::vector<TacticPeer>& peers) {
    if (peers == _peers) {
        return;
    }
    // Worked out before the assignment, while the old size is still there. A change within the
    // same number of peers resets the rows without `countChanged`.
    const bool countChange = peers.size() != _peers.size();
    beginResetModel();
    _peers = peers;
    endResetModel();
    if (countChange) {
        Q_EMIT countChanged();
    }
}

LiveSessionViews::LiveSessionViews(Observable<TacticLiveSessionState>& state, std::function<void()> retry,
                                   std::shared_ptr<const AppLocalizations> localizations, QObject* parent)
    : QObject(parent)
    , _l(localizations)
    , _feed(localizations)
    , _peers(localizations)
    , _retry(std::move(retry)) {
    follow(state);
}

void LiveSessionViews::follow(Observable<TacticLiveSessionState>& state) {
    // The current state is shown at once, since the listener serves the later ones. Storing the
    // new subscription replaces that of the session followed before.
    apply(state.state());
    _subscription = state.listen([this](const TacticLiveSessionState& next) { apply(next); });
}

void LiveSessionViews::apply(const TacticLiveSessionState& state) {
    _feed.setOps(state.recentOps);
    _peers.setPeers(state.peers);
    if (state.status != _status) {
        // Stored before the signal, because the notified properties are computed from `_status`.
        _status = state.status;
        Q_EMIT statusChanged();
    }
}

bool LiveSessionViews::statusShown() const {
    return _status == TacticSessionStatus::joining || _status == TacticSessionStatus::failed;
}

// Every status but failed gives the connecting text, so the label fits only while `statusShown()`
// is true.
QString LiveSessionViews::statusLabel() const {
    return qs(failed() ? _l->liveUnavailable() : _l->liveConnecting());
}

QString LiveSessionViews::statusHint() const {
    return qs(failed() ? _l->liveUnavailableHint() : _l->liveConnecting());
}

QString LiveSessionViews::retryLabel() const {
    return qs(_l->commonRetry());
}

void LiveSessionViews::retry() {
    // Does nothing without a callback or outside the failed state, so a repeated tap after the
    // status has moved on is ignored.
    if (_retry && failed()) {
        _retry();
    }
}

void registerLiveSessionViews() {
    // The initializer of a local static runs once, even when first calls meet on several threads,
    // so each engine may call this.
    static const bool registered = [] {
        qml_register_types_Corvane_Tactics_Live();
        return true;
    }();
    (void)registered;
}

}  // namespace corvane::tactics

#include "moc_live_session_views.cpp"
