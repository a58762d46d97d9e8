/*
 * Turns the picker's state into Qt values for the sheet and passes the sheet's actions back to
 * that state. The state calls back on each change it reports; `refresh` then rebuilds the result
 * rows and emits `changed`, on which the bound properties are read again. Countries, leagues and
 * results are addressed by their position in the state's current lists, so each action checks the
 * index first. The caller's callback is moved out before it is called, so a choice and the
 * destructor's dismissal cannot both reach it.
 */
#include "features/import/presentation/sports_catalog_picker_model.h"

#include "core/text/utf16.h"
#include "l10n/app_localizations.h"

namespace corvane::import {

namespace {

// The size is passed along because a string_view need not end in a null character.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A missing or null member gives an empty text. A value that is not a text is written as JSON, so
// a number 39 reads "39".
std::string optionalText(const OrderedJson& row, const char* key) {
    const auto found = row.find(key);
    if (found == row.end() || found->is_null()) {
        return {};
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// Shirt number 9, position "GK" and subtitle "Rovers" give "#9 · GK · Rovers". Without a number
// the line starts at "GK".
SportsCatalogResultsModel::Row rowOf(const SportsCatalogItem& item, bool selected) {
    SportsCatalogResultsModel::Row row;
    row.externalId = QString::fromStdString(item.externalId);
    row.name = QString::fromStdString(item.name);
    std::vector<std::string> parts;
    if (item.shirtNumber) {
        parts.push_back("#" + std::to_string(*item.shirtNumber));
    }
    // Blank parts are left out here, so the joined line never shows a separator with nothing
    // beside it.
    for (const std::optional<std::string>& part : {item.positionCode, item.subtitle}) {
        if (const auto trimmed = text::trimmedOrNone(part)) {
            parts.push_back(*trimmed);
        }
    }
    std::string subtitle;
    for (const std::string& part : parts) {
        subtitle += (subtitle.empty() ? "" : " · ") + part;
    }
    row.subtitle = QString::fromStdString(subtitle);
    const bool player = item.level == SportsCatalogLevel::player;
    const std::optional<std::string> photo = text::trimmedOrNone(item.photoUrl);
    // Set only for a player with a photo text. A team item may still show its photo as the image
    // below, but this flag then stays false.
    row.photo = player && photo.has_value();
    // A player's photo comes first, then the crest; a photo on a team item is used only when there
    // is no crest.
    const std::optional<std::string> image =
        row.photo ? photo : (text::trimmedOrNone(item.logoUrl) ? text::trimmedOrNone(item.logoUrl) : photo);
    row.image = QString::fromStdString(image.value_or(""));
    row.selected = selected;
    return row;
}

}  // namespace

QVariant SportsCatalogResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case ExternalIdRole:
            return row.externalId;
        case NameRole:
            return row.name;
        case SubtitleRole:
            return row.subtitle;
        case ImageRole:
            return row.image;
        case PhotoRole:
            return row.photo;
        case SelectedRole:
            return row.selected;
        default:
            return {};
    }
}

QHash<int, QByteArray> SportsCatalogResultsModel::roleNames() const {
    return {{ExternalIdRole, "externalId"}, {NameRole, "name"},   {SubtitleRole, "subtitle"},
            {ImageRole, "image"},           {PhotoRole, "photo"}, {SelectedRole, "selected"}};
}

// Identical rows send no signal, which matters because `refresh` runs on every state change,
// including those that touch only the loading flag or the error.
void SportsCatalogResultsModel::setRows(std::vector<Row> rows) {
    if (rows == _rows) {
        return;
    }
    // With an equal count the rows are updated in place, so views keep their delegates, as when
    // one item is ticked. Two empty lists have already returned as equal, so row 0 exists here.
    if (rows.size() == _rows.size()) {
        _rows = std::move(rows);
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

// `_options` is copied before `changed` is replaced and the options are moved into the state. The
// model's own copy therefore stays complete for the labels, while the state reports to `refresh`.
SportsCatalogPickerModel::SportsCatalogPickerModel(SportsCatalogPickerState::Options options, Closed closed,
                                                   QObject* parent)
    : QObject(parent), _options(options), _closed(std::move(closed)) {
    options.changed = [this] {
        refresh();
    };
    _state = std::make_shared<SportsCatalogPickerState>(std::move(options));
    refresh();
}

SportsCatalogPickerModel::~SportsCatalogPickerModel() {
    if (_closed) {
        // The state may outlive the model, since a running request holds a shared pointer to it,
        // and its `changed` callback points at this model. It is therefore closed before the
        // caller hears of the dismissal.
        _state->close();
        std::exchange(_closed, {})(std::nullopt);
    }
}

bool SportsCatalogPickerModel::hasSport() const {
    return !text::trim(_options.sportId).empty();
}

QString SportsCatalogPickerModel::title() const {
    const AppLocalizations& l = *_options.localizations;
    if (_options.level == SportsCatalogLevel::team) {
        return qs(l.rosterSearchApiSports());
    }
    return qs(_options.allowMultiple ? l.importSquadPlayers() : l.importFindPlayer());
}

QString SportsCatalogPickerModel::teamName() const {
    return _state->teamScoped() ? QString::fromStdString(text::trimmedOrNone(_options.teamName).value_or(""))
                                : QString();
}

QString SportsCatalogPickerModel::fieldLabel() const {
    const AppLocalizations& l = *_options.localizations;
    return qs(_options.level == SportsCatalogLevel::team ? l.teamsTeamName() : l.importPlayerName());
}

QString SportsCatalogPickerModel::fieldHint() const {
    const AppLocalizations& l = *_options.localizations;
    return qs(_state->teamScoped() ? l.importFilterSquad() : l.importAtLeastThree());
}

// The order of the tests decides which case wins. Browsing runs from countries (none chosen yet)
// to leagues (country chosen, no results) to results. A league that yields no teams ends at
// "prompt", because the state empties the league list after loading it.
QString SportsCatalogPickerModel::body() const {
    if (!hasSport()) {
        return QStringLiteral("noSport");
    }
    if (!_state->country() && !_state->countries().empty()) {
        return QStringLiteral("countries");
    }
    if (_state->country() && _state->results().empty() && !_state->leagues().empty()) {
        return QStringLiteral("leagues");
    }
    if (!_state->results().empty()) {
        return QStringLiteral("results");
    }
    if (_state->teamScoped() && _state->squadLoaded() && _state->squadEmpty()) {
        return QStringLiteral("noSquad");
    }
    return QStringLiteral("prompt");
}

QString SportsCatalogPickerModel::prompt() const {
    const AppLocalizations& l = *_options.localizations;
    if (!hasSport()) {
        return qs(l.importChooseSport());
    }
    if (body() == QStringLiteral("noSquad")) {
        return qs(l.importNoSquad());
    }
    if (_state->teamScoped()) {
        return qs(_state->loading() ? l.importLoadingSquad() : l.importTypeToFilter());
    }
    return qs(l.importSearchByName());
}

QStringList SportsCatalogPickerModel::countries() const {
    QStringList names;
    for (const OrderedJson& row : _state->countries()) {
        names.append(QString::fromStdString(optionalText(row, "name")));
    }
    return names;
}

// The name comes from the row's nested `league` object, else from the row itself. A row with
// neither still adds an empty text, so positions keep matching the index `selectLeague` receives.
QStringList SportsCatalogPickerModel::leagues() const {
    QStringList names;
    for (const OrderedJson& row : _state->leagues()) {
        const auto league = row.find("league");
        std::string name = league != row.end() && league->is_object() ? optionalText(*league, "name") : "";
        names.append(QString::fromStdString(name.empty() ? optionalText(row, "name") : name));
    }
    return names;
}

// Runs parallel to `leagues`, one season per row in the same order. Without a year source the
// fallback season is 0.
QStringList SportsCatalogPickerModel::leagueSeasons() const {
    QStringList seasons;
    const int year = _options.currentYear ? _options.currentYear() : 0;
    for (const OrderedJson& row : _state->leagues()) {
        seasons.append(QString::number(SportsCatalogPickerState::seasonOf(row, year)));
    }
    return seasons;
}

// Asks the same question as `toggleSelectAll`, so label and action agree.
QString SportsCatalogPickerModel::selectAllLabel() const {
    const AppLocalizations& l = *_options.localizations;
    return qs(_state->allVisibleSelected() ? l.importClearVisible() : l.importSelectAll());
}

QString SportsCatalogPickerModel::selectedCountLabel() const {
    return QString::fromStdString(
        _options.localizations->importSelectedCount(static_cast<std::int64_t>(_state->selected().size())));
}

// A blank query means the whole list is offered ("add all"); with a query the label speaks of the
// visible items.
QString SportsCatalogPickerModel::addListedLabel() const {
    const auto count = static_cast<std::int64_t>(_state->results().size());
    const AppLocalizations& l = *_options.localizations;
    return QString::fromStdString(text::trim(_state->query()).empty() ? l.importAddAll(count)
                                                                      : l.importAddVisible(count));
}

QString SportsCatalogPickerModel::addSelectedLabel() const {
    return QString::fromStdString(
        _options.localizations->importAddSelected(static_cast<std::int64_t>(_state->selected().size())));
}

// The returned future is dropped here and in the actions below: results and errors arrive through
// the state's `changed` callback.
void SportsCatalogPickerModel::opened() {
    (void)_state->opened();
}
void SportsCatalogPickerModel::search() {
    (void)_state->search();
}
void SportsCatalogPickerModel::browseCountries() {
    (void)_state->loadCountries();
}

// The name is read from the same row and member that `countries` shows. An index outside the
// current list is ignored.
void SportsCatalogPickerModel::selectCountry(int index) {
    if (index >= 0 && index < static_cast<int>(_state->countries().size())) {
        (void)_state->selectCountry(
            optionalText(_state->countries()[static_cast<std::size_t>(index)], "name"));
    }
}

void SportsCatalogPickerModel::selectLeague(int index) {
    if (index >= 0 && index < static_cast<int>(_state->leagues().size())) {
        (void)_state->selectLeague(_state->leagues()[static_cast<std::size_t>(index)]);
    }
}

void SportsCatalogPickerModel::toggle(int row) {
    if (row >= 0 && row < static_cast<int>(_state->results().size())) {
        _state->toggle(_state->results()[static_cast<std::size_t>(row)]);
    }
}

void SportsCatalogPickerModel::toggleSelectAll() {
    if (_state->allVisibleSelected()) {
        _state->clearVisibleSelection();
    } else {
        _state->selectAllVisible();
    }
}

// The item is copied into a new list before closing, so what the caller receives does not depend
// on the state's results.
void SportsCatalogPickerModel::pick(int row) {
    if (row >= 0 && row < static_cast<int>(_state->results().size())) {
        close(std::vector<SportsCatalogItem>{_state->results()[static_cast<std::size_t>(row)]});
    }
}

// The rows are replaced before `changed` is emitted, so whoever reacts to the signal finds list
// and labels matching.
void SportsCatalogPickerModel::refresh() {
    std::vector<SportsCatalogResultsModel::Row> rows;
    rows.reserve(_state->results().size());
    for (const SportsCatalogItem& item : _state->results()) {
        rows.push_back(rowOf(item, _state->isSelected(item.externalId)));
    }
    _results.setRows(std::move(rows));
    Q_EMIT changed();
}

// The order matters: the state is closed first, then the callback is taken out of `_closed`, and
// only then called. A second close from inside the callback finds `_closed` empty and returns, and
// the destructor later reports no dismissal.
void SportsCatalogPickerModel::close(std::optional<std::vector<SportsCatalogItem>> items) {
    if (!_closed) {
        return;  // closed once already
    }
    _state->close();
    Closed closed = std::exchange(_closed, {});
    closed(std::move(items));
    Q_EMIT finished();
}

}  // namespace corvane::import

#include "moc_sports_catalog_picker_model.cpp"
