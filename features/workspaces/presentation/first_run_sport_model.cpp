/*
 * Holds the state of the first-run sport screen: the choices, the selection, the busy flag, the
 * error and the continue button. The setters skip unchanged values, and a new selection or busy
 * state ends in refreshContinue, which derives the button's text and whether it can be pressed.
 * submit passes the selected sport to the ensurePersonal port and watches the returned future; a
 * failure shows its text and ends the busy state. A change of language rebuilds the cards and the
 * button text.
 */
#include "features/workspaces/presentation/first_run_sport_model.h"

#include <QColor>
#include <QFutureWatcher>
#include <QPointer>

#include "features/workspaces/presentation/first_run_layout.h"

namespace corvane {

int SportChoiceListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is itself a card and has no children.
    return parent.isValid() ? 0 : count();
}

QVariant SportChoiceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const SportChoice& sport = _sports[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole:
            return QString::fromStdString(sport.id);
        case NameRole:
            return QString::fromStdString(sport.name);
        case DetailRole:
            return QString::fromStdString(sport.detail);
        case IconColorRole:
            return QColor::fromRgba(sport.iconColor);
        case RailColorRole:
            return QColor::fromRgba(sport.railColor);
        case EnabledRole:
            return true;  // every registered sport may start the first workspace
        default:
            return {};
    }
}

QHash<int, QByteArray> SportChoiceListModel::roleNames() const {
    return {{IdRole, "id"},
            {NameRole, "name"},
            {DetailRole, "detail"},
            {IconColorRole, "iconColor"},
            {RailColorRole, "railColor"},
            {EnabledRole, "enabled"}};
}

void SportChoiceListModel::setSports(std::vector<SportChoice> sports) {
    // Only the number of cards is compared, not their ids; dataChanged without a role list makes
    // views read every role again.
    const bool sameRows = sports.size() == _sports.size();
    if (sameRows) {
        // A new language renames the cards in place, so their delegates (and a running animation)
        // stay.
        _sports = std::move(sports);
        // An empty list has no first or last row to report.
        if (!_sports.empty()) {
            Q_EMIT dataChanged(index(0), index(count() - 1));
        }
        return;
    }
    // The swap stays between begin and end, so views drop their old rows first; countChanged
    // follows once the new count can be read.
    beginResetModel();
    _sports = std::move(sports);
    endResetModel();
    Q_EMIT countChanged();
}

FirstRunSportModel::FirstRunSportModel(Ports ports, const LocalizationScope& texts, QObject* textSource,
                                       QObject* parent)
    : QObject(parent), _ports(std::move(ports)), _texts(texts) {
    // The initial values are set directly rather than through refreshTexts, since nothing can be
    // connected to this object's signals yet.
    _sports.setSports(sportChoices(*_texts.localizations()));
    _continueText =
        QString::fromStdString(firstRunContinueText(*_texts.localizations(), _selectedSportId, _busy));
    // The source is a plain QObject, so the connection goes by signal name and is checked only at
    // run time: the object must have a stringsChanged() signal.
    if (textSource != nullptr) {
        connect(textSource, SIGNAL(stringsChanged()), this, SLOT(refreshTexts()));
    }
}

QString FirstRunSportModel::selectedSportId() const {
    return _selectedSportId ? QString::fromStdString(*_selectedSportId) : QString();
}

QStringList FirstRunSportModel::enabledSportIds() const {
    QStringList ids;
    for (const SportChoice& sport : _sports.sports()) {
        ids.push_back(QString::fromStdString(sport.id));
    }
    return ids;
}

void FirstRunSportModel::refreshTexts() {
    // Taken before setSports replaces the cards, so that the two id lists can be compared.
    const QStringList enabledBefore = enabledSportIds();
    _sports.setSports(sportChoices(*_texts.localizations()));
    if (enabledSportIds() != enabledBefore) {
        Q_EMIT enabledSportIdsChanged();
    }
    refreshContinue();
}

void FirstRunSportModel::refreshContinue() {
    const QString text =
        QString::fromStdString(firstRunContinueText(*_texts.localizations(), _selectedSportId, _busy));
    // The text and the flag are compared separately, because one may change without the other:
    // picking another sport leaves canContinue true.
    if (text != _continueText) {
        _continueText = text;
        Q_EMIT continueTextChanged();
    }
    const bool can = _selectedSportId.has_value() && !_busy;
    if (can != _canContinue) {
        _canContinue = can;
        Q_EMIT canContinueChanged();
    }
}

void FirstRunSportModel::setSelected(std::string sportId) {
    if (_selectedSportId == sportId) {
        return;
    }
    // Stored before the signal, so a handler that reads the selection sees the new id.
    _selectedSportId = std::move(sportId);
    Q_EMIT selectedSportIdChanged();
    refreshContinue();
}

void FirstRunSportModel::setBusy(bool busy) {
    if (busy == _busy) {
        return;
    }
    _busy = busy;
    Q_EMIT busyChanged();
    refreshContinue();
}

void FirstRunSportModel::setError(std::optional<std::string> error) {
    if (error == _error) {
        return;
    }
    _error = std::move(error);
    Q_EMIT errorChanged();
}

void FirstRunSportModel::select(const QString& sportId) {
    const std::string id = sportId.toStdString();
    bool known = false;
    for (const SportChoice& sport : _sports.sports()) {
        known = known || sport.id == id;
    }
    // An id that is not among the cards is ignored and the present selection stays.
    if (known) {
        setSelected(id);
    }
}

void FirstRunSportModel::submit() {
    // Read once, so the name and the user id passed on come from the same session state.
    const SessionState session = _ports.session();
    // The busy test keeps a second press from starting another run while one is under way.
    if (!_selectedSportId || !session.userId() || _busy) {
        return;
    }
    // The old error goes and busy is set before the port is called, so the screen already shows
    // the new attempt when the run starts.
    setError(std::nullopt);
    setBusy(true);
    QFuture<void> run = _ports.ensurePersonal(session.displayName(), *session.userId(), *_selectedSportId);
    // On success the busy look stays until the router replaces the screen.
    auto* watcher = new QFutureWatcher<void>(this);
    QPointer<FirstRunSportModel> self = this;
    // The model is both the watcher's parent and the connection's context, so the handler does not
    // run once the model is gone.
    connect(watcher, &QFutureWatcherBase::finished, this, [self, watcher] {
        // Deleted later, because this handler runs inside the watcher's own signal.
        watcher->deleteLater();
        try {
            // The future has finished, so this does not block; it is called to rethrow an
            // exception stored by the run.
            watcher->future().waitForFinished();
        } catch (...) {
            if (self) {
                self->setError(failureText(*self->_texts.localizations(), std::current_exception()));
                // The selection is kept, so ending the busy state enables the button again for
                // another try.
                self->setBusy(false);
            }
        }
    });
    // Set after connecting, so that a future that has already finished still reaches the handler.
    watcher->setFuture(run);
}

FirstRunFrame FirstRunSportModel::layout(qreal width, qreal height, qreal stripHeight) const {
    const FirstRunLayout layout = FirstRunLayout::of(width, height, stripHeight);
    FirstRunFrame frame;
    frame.split = layout.split;
    frame.cardWidth = layout.cardWidth;
    frame.cardHeight = layout.cardHeight;
    frame.panelWidth = layout.panelWidth;
    frame.chooserWidth = layout.chooserWidth;
    frame.chooserHeight = layout.chooserHeight;
    frame.shortChooser = layout.shortChooser;
    frame.narrowFooter = layout.narrowFooter;
    frame.columns = layout.columns;
    frame.tileHeight = layout.tileHeight.value_or(SportChoiceGridLayout::kDefaultTileHeight);
    // Uses the same limit of 640 as FirstRunLayout::of, which takes this padding off the chooser's
    // height in the split layout; change both together. In the stacked layout cardHeight stays 0,
    // which gives 16.
    frame.chooserPaddingV = layout.cardHeight < 640 ? 16 : 32;
    frame.dividerSpacing = layout.shortChooser ? 12 : 16;
    return frame;
}

SportGridCells FirstRunSportModel::gridLayout(qreal width, int columns, qreal tileHeight) const {
    // A negative width or tile height stands for "not given": the grid then assumes an unbounded
    // width or its default tile height.
    const SportChoiceGridLayout grid =
        SportChoiceGridLayout::of(width < 0 ? std::nullopt : std::optional<double>(width), columns,
                                  tileHeight < 0 ? std::nullopt : std::optional<double>(tileHeight));
    return {grid.cardWidth, grid.cardHeight, grid.rows, grid.height};
}

}  // namespace corvane

#include "moc_first_run_sport_model.cpp"
