/*
 * The navigation shell and the launch screen get their texts and state from these Qt models, which
 * listen to the string catalog, the session and the launch progress. Each change is compared with
 * what is already held, and signals go out only for real differences, after the new value is
 * stored. The shell keeps two destination lists filled from the same rows, the shorter one being
 * the beginning of the longer.
 */
#include "app/shell/shell_model.h"

#include <utility>

namespace corvane {

// The list is flat: a valid parent is a row, and rows have no children.
int ShellDestinationModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ShellDestinationModel::data(const QModelIndex& index, int role) const {
    // A row beyond the end gives an empty value, which covers an index kept from before the list
    // shrank.
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const ShellDestination& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdentifierRole:
            return QString::fromStdString(row.identifier);
        case LabelRole:
            return QString::fromStdString(row.label);
        case IconRole:
            return QString::fromStdString(row.icon);
        default:
            return {};
    }
}

// These names are what QML delegates use to read a row, so renaming one breaks its bindings.
QHash<int, QByteArray> ShellDestinationModel::roleNames() const {
    return {{IdentifierRole, "identifier"}, {LabelRole, "label"}, {IconRole, "icon"}};
}

// Equal rows cause no signal. With the same number of rows, as when the language changes, only
// `dataChanged` goes out and views can keep their delegates. A different number, such as the first
// fill from 0, resets the model.
void ShellDestinationModel::setRows(std::vector<ShellDestination> rows) {
    if (rows == _rows) {
        return;
    }
    if (rows.size() == _rows.size()) {
        _rows = std::move(rows);
        // `count() - 1` is at least 0 here: two empty lists are equal and have already returned.
        Q_EMIT dataChanged(index(0), index(count() - 1));
        return;
    }
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

// The labels are filled before the constructor returns, so the first reader finds complete lists.
// The catalog is held by reference and must outlive this model.
ShellModel::ShellModel(AppCatalog& catalog, std::shared_ptr<Observable<StartupSession>> session,
                       QObject* parent)
    : QObject(parent)
    , _catalog(catalog)
    , _session(std::move(session))
    , _localMode(_session->state().localMode) {
    relabel();
    connect(&_catalog, &AppCatalog::stringsChanged, this, &ShellModel::relabel);
    _listening = _session->listen([this](const StartupSession& next) {
        // The session can change in other ways, such as signing in, so the flag is compared before
        // signalling.
        if (next.localMode != _localMode) {
            _localMode = next.localMode;
            Q_EMIT localModeChanged();
        }
    });
}

void ShellModel::relabel() {
    const AppLocalizations* l = _catalog.localizations();
    const auto text = [](std::string_view value) {
        return std::string(value);
    };
    std::vector<ShellDestination> rows{{"nav-matches", text(l->navMatches()), "ball"},
                                       {"nav-tactics", text(l->navTactics()), "grid"},
                                       {"nav-teams", text(l->teamsTitle()), "group"},
                                       {"nav-field-views", text(l->navFieldViews()), "map"},
                                       {"nav-settings", text(l->navSettings()), "gear"}};
    // The bar's rows are copied first because the next call moves `rows` away. The full list must
    // have at least `kBarDestinationCount` entries.
    _barDestinations.setRows({rows.begin(), rows.begin() + kBarDestinationCount});
    _destinations.setRows(std::move(rows));
    const std::string_view local = l->commonLocal();
    // The size is passed along because a string view need not end in a null character.
    const QString label = QString::fromUtf8(local.data(), static_cast<qsizetype>(local.size()));
    if (label != _localLabel) {
        _localLabel = label;
        Q_EMIT localLabelChanged();
    }
}

// Detail screens take the title of their section, so "roster" reads as teams. The names must equal
// those in the route table; one that is not listed, such as "launch" or "onboardingSport", falls
// through to the application's name.
QString ShellModel::titleFor(const QString& routeName) const {
    const AppLocalizations* l = _catalog.localizations();
    const auto text = [](std::string_view value) {
        return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    };
    if (routeName == "matchesLibrary" || routeName == "matchWorkspace")
        return text(l->navMatches());
    if (routeName == "tacticsLibrary" || routeName == "tacticEditor" || routeName == "tacticDetails")
        return text(l->navTactics());
    if (routeName == "teamsLibrary" || routeName == "roster" || routeName == "playerEditor" ||
        routeName == "playerEditorNew")
        return text(l->teamsTitle());
    if (routeName == "fieldViews" || routeName == "fieldViewEditor")
        return text(l->navFieldViews());
    if (routeName == "settings" || routeName == "peopleSettings" || routeName == "syncDiagnostics")
        return text(l->navSettings());
    if (routeName == "notifications")
        return text(l->notificationsTitle());
    if (routeName == "auth")
        return text(l->authSignIn());
    return QStringLiteral("Corvane");
}

// The catalog may be null here, in which case the copy is made without localizations. Phase and
// texts are set directly, with no signals during construction.
LaunchScreenModel::LaunchScreenModel(std::shared_ptr<LaunchProgressNotifier> progress, AppCatalog* catalog,
                                     QObject* parent)
    : QObject(parent), _progress(std::move(progress)), _catalog(catalog) {
    _listening = _progress->listen([this](const LaunchProgress&, const LaunchProgress&) { update(); });
    if (_catalog != nullptr) {
        connect(_catalog, &AppCatalog::stringsChanged, this, &LaunchScreenModel::update);
    }
    _phase = static_cast<int>(_progress->state().phase);
    _copy = launchCopy(_progress->state(), _catalog != nullptr ? _catalog->localizations() : nullptr);
}

void LaunchScreenModel::update() {
    // Both exchanges finish before the first signal, so a handler of `phaseChanged` already reads
    // the texts of the new phase.
    const int previousPhase = std::exchange(_phase, static_cast<int>(_progress->state().phase));
    const LaunchCopy previous = std::exchange(
        _copy, launchCopy(_progress->state(), _catalog != nullptr ? _catalog->localizations() : nullptr));
    if (_phase != previousPhase) {
        Q_EMIT phaseChanged();
    }
    using Text = std::string LaunchCopy::*;
    // Pairs each text with its own signal, so a step that alters only the progress value leaves
    // bindings to the title alone. A new text in `LaunchCopy` needs a row here to be announced.
    const std::pair<Text, void (LaunchScreenModel::*)()> texts[] = {
        {&LaunchCopy::eyebrow, &LaunchScreenModel::eyebrowChanged},
        {&LaunchCopy::title, &LaunchScreenModel::titleChanged},
        {&LaunchCopy::detail, &LaunchScreenModel::detailChanged},
        {&LaunchCopy::progressLabel, &LaunchScreenModel::progressLabelChanged},
        {&LaunchCopy::progressValue, &LaunchScreenModel::progressValueChanged},
    };
    for (const auto& [text, signal] : texts) {
        if (_copy.*text != previous.*text) {
            Q_EMIT(this->*signal)();
        }
    }
    if (_copy.fraction != previous.fraction) {
        Q_EMIT fractionChanged();
    }
}

}  // namespace corvane

#include "moc_shell_model.cpp"
