/*
 * Connects the photo import's state object to QML. Calls from QML are converted, clamped where
 * they carry photo positions, and passed to the state; the state reports back through its
 * `changed` callback, which runs rebuild(). That reads the whole state afresh into a view value,
 * two row models and a few lists, and then signals what QML has to read again. The nested picker
 * works the other way round: the state asks for an image, QML shows the dialog and answerPick()
 * completes the waiting future.
 */
#include "features/tactics/presentation/photo_import/tactic_photo_screen_model.h"

#include <QColor>
#include <QPromise>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"
#include "features/field_views/presentation/rules/field_reference_groups.h"
#include "features/tactics/presentation/photo_import/tactic_photo_messages.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::tactics {

namespace detail_photo_model {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Takes the label from the sport's pitch where the code is listed there, and otherwise leaves the
// name to a lookup by code alone.
std::string landmarkName(const AppLocalizations& l, const std::string& sportId, const std::string& code) {
    for (const sports::SportLandmark& landmark : sports::SportRegistry::require(sportId).pitch().landmarks) {
        if (landmark.code == code) {
            return CatalogLabels::landmark(l, code, landmark.label);
        }
    }
    return CatalogLabels::landmark(l, code);
}

}  // namespace detail_photo_model

using detail_photo_model::qt;

// Zooms about the point (cx, cy), which stays where it is on screen. From scale 1 and x 0, a
// factor of 2 at cx 100 gives x = 100 - 2 * 100 = -100, so the content at 100 is drawn at 2 * 100
// - 100 = 100 again. The ratio uses the clamped scale; with the raw factor the picture would keep
// sliding at the limits.
PhotoZoom PhotoZoom::zoomed(double factor, double cx, double cy) const {
    const double t = std::clamp(scale * factor, kMin, kMax);
    // Back at scale 1 the pan is dropped too, so the photo returns to its default place.
    if (t == 1.0) {
        return {};
    }
    const double ratio = t / scale;
    return {t, cx - ratio * (cx - x), cy - ratio * (cy - y)};
}

// Whatever is neither "a" nor "b" gets the label for an unknown side.
std::string photoSideLabel(const AppLocalizations& l, const std::string& team) {
    // German keeps the English side names.
    const bool german = l.localeName().starts_with("de");
    if (team == "a") {
        return german ? "Team A" : std::string(l.matchesTeamA());
    }
    if (team == "b") {
        return german ? "Team B" : std::string(l.matchesTeamB());
    }
    return std::string(l.aiPhotoUnknown());
}

QVariant TacticPhotoPlayerRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const TacticPhotoPlayerRow& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole:
            return qt(row.id);
        case TextRole:
            return qt(row.text);
        case TeamRole:
            return qt(row.team);
        case IncludedRole:
            return row.included;
        case SelectedRole:
            return row.selected;
        default:
            return {};
    }
}

// QML delegates bind to these names, so renaming one here breaks its bindings there without a
// compile error.
QHash<int, QByteArray> TacticPhotoPlayerRows::roleNames() const {
    return {{IdRole, "playerId"},
            {TextRole, "text"},
            {TeamRole, "team"},
            {IncludedRole, "included"},
            {SelectedRole, "selected"}};
}

void TacticPhotoPlayerRows::setRows(std::vector<TacticPhotoPlayerRow> rows) {
    // Rows of the same count keep their delegates, so an open side choice stays open.
    replace(_rows, std::move(rows), [](const auto&, const auto&) { return true; });
}

QVariant TacticPhotoMarkerRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const TacticPhotoMarkerRow& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case KeyRole:
            return qt(row.key);
        case KindRole:
            return static_cast<int>(row.kind);
        case TargetRole:
            return qt(row.target);
        case LabelRole:
            return qt(row.label);
        case DescriptionRole:
            return qt(row.description);
        case XRole:
            return row.x;
        case YRole:
            return row.y;
        case ColorRole:
            // The packed colour is 0xAARRGGBB; fromRgba keeps the alpha byte, which the QColor
            // constructor for a QRgb would ignore.
            return QColor::fromRgba(row.color);
        case SelectedRole:
            return row.selected;
        default:
            return {};
    }
}

QHash<int, QByteArray> TacticPhotoMarkerRows::roleNames() const {
    return {
        {KeyRole, "markerKey"},           {KindRole, "kind"}, {TargetRole, "target"}, {LabelRole, "label"},
        {DescriptionRole, "description"}, {XRole, "markerX"}, {YRole, "markerY"},     {ColorRole, "color"},
        {SelectedRole, "selected"}};
}

void TacticPhotoMarkerRows::setRows(std::vector<TacticPhotoMarkerRow> rows) {
    // Same keys in the same order: the delegates (and a drag under way) stay.
    replace(_rows, std::move(rows), [](const auto& old, const auto& next) {
        // Only the keys are compared, so a marker that has moved or changed its colour still
        // counts as the same row.
        return std::equal(old.begin(), old.end(), next.begin(),
                          [](const auto& a, const auto& b) { return a.key == b.key; });
    });
}

// Lists the selected zone's corners first, then the landmarks, then the included players.
// Positions are passed on in the scene's own photo coordinates.
std::vector<TacticPhotoMarkerRow> photoMarkerRows(const AppLocalizations& l, const PhotoScene& scene,
                                                  const std::optional<int>& selectedBlock,
                                                  const std::optional<std::string>& selectedLandmark,
                                                  const std::optional<std::string>& selectedPlayer) {
    using Kind = TacticPhotoMarkerRow::Kind;
    std::vector<TacticPhotoMarkerRow> rows;
    // A selection that no longer matches a note simply yields no corners.
    if (selectedBlock && *selectedBlock >= 0 &&
        static_cast<std::size_t>(*selectedBlock) < scene.notes.size()) {
        try {
            const std::vector<geometry::Point2> corners =
                scene.blockVertices(scene.notes[static_cast<std::size_t>(*selectedBlock)]);
            for (std::size_t i = 0; i < corners.size(); ++i) {
                const std::string index = std::to_string(i);
                const std::string label = std::to_string(i + 1);
                const std::string description(i == 0 ? l.aiPhotoBlockApex() : l.aiPhotoBlockBase());
                // The key and target count from 0, as moveBlockVertex() does with its index, while
                // the visible label counts from 1: the first corner is "block-0" and reads "1".
                rows.push_back({Kind::corner, "block-" + index, index, label, label + " · " + description,
                                corners[i].x, corners[i].y, 0xFF69F0AE, true});
            }
        } catch (...) {
            // A malformed zone shows no corners.
        }
    }
    // The codes with an issue are gathered once, so that each landmark below can be looked up
    // among them and coloured red instead of purple.
    std::vector<std::string> flagged;
    for (const auto& issue : scene.landmarkIssues()) {
        flagged.push_back(issue.first);
    }
    for (std::size_t k = 0; k < scene.landmarks.size(); ++k) {
        const mapping::ReferencePoint& landmark = scene.landmarks[k];
        const std::string label = "L" + std::to_string(k + 1);
        const bool isFlagged =
            std::find(flagged.begin(), flagged.end(), landmark.landmarkCode) != flagged.end();
        rows.push_back({Kind::landmark, "landmark-" + landmark.landmarkCode, landmark.landmarkCode, label,
                        label + " · " + CatalogLabels::landmark(l, landmark.landmarkCode), landmark.image.x,
                        landmark.image.y, isFlagged ? 0xFFFF5252u : 0xFFE040FBu,
                        selectedLandmark == landmark.landmarkCode});
    }
    // Numbers come from the position among all players, so leaving out P2 still shows P1 and P3,
    // in line with photoPlayerNumber() in the checklist.
    for (std::size_t k = 0; k < scene.players.size(); ++k) {
        const PhotoPlayer& player = scene.players[k];
        if (!player.included) {
            continue;
        }
        const std::string label = "P" + std::to_string(k + 1);
        // Blue for side "a", orange for "b", grey for a side not settled yet.
        const std::uint32_t color = player.team == "a"   ? 0xFF40C4FFu
                                    : player.team == "b" ? 0xFFFFAB40u
                                                         : 0xFF9E9E9Eu;
        // The description starts with the short label again, so the tooltip holds it twice.
        const std::string description = label + " · " + player.label + " · " + photoSideLabel(l, player.team);
        rows.push_back({Kind::player, "player-" + player.id, player.id, label, label + " · " + description,
                        player.image.x, player.image.y, color, selectedPlayer == player.id});
    }
    return rows;
}

/// Hands the state's question to QML and waits for `answerPick`.
class TacticPhotoScreenModel::Picker final : public TacticPhotoImagePicker {
public:
    explicit Picker(TacticPhotoScreenModel& model) : _model(&model) {}
    // The returned future finishes when answer() is called: with a path, or with nothing if the
    // question was cancelled or replaced by a newer one.
    QFuture<std::optional<std::string>> pickImage() override {
        answer(std::nullopt);  // an unanswered earlier question counts as cancelled
        _promise.emplace();
        _promise->start();
        // The future is taken before the signal goes out, because a directly connected handler may
        // answer at once, and answer() empties `_promise`.
        QFuture<std::optional<std::string>> future = _promise->future();
        if (_model != nullptr) {
            Q_EMIT _model->pickRequested();
        }
        return future;
    }
    // The promise is moved out and the slot cleared before the result is delivered, so code that
    // runs on the result can ask for another image without meeting the old promise. With no
    // question open, the answer is ignored.
    void answer(std::optional<std::string> path) {
        if (_promise) {
            auto promise = std::move(*_promise);
            _promise.reset();
            promise.addResult(std::move(path));
            promise.finish();
        }
    }
    // Cuts the link to the model, since others may share this picker and outlive it. A later
    // pickImage() then emits nothing, and an open question ends as cancelled.
    void detach() {
        _model = nullptr;
        answer(std::nullopt);
    }

private:
    TacticPhotoScreenModel* _model;
    std::optional<QPromise<std::optional<std::string>>> _promise;
};

TacticPhotoScreenModel::TacticPhotoScreenModel(TacticPhotoScreenState::Ports ports,
                                               TacticPhotoScreenInputs inputs, QObject* parent)
    : QObject(parent), _picker(std::make_shared<Picker>(*this)), _players(this) {
    // A picker passed in from outside takes precedence; answerPick() then reaches only the unused
    // built-in one.
    if (!ports.picker) {
        ports.picker = _picker;
    }
    // The callback has to be in place before the ports are moved into the state.
    ports.changed = [this] {
        rebuild();
    };
    _state = std::make_unique<TacticPhotoScreenState>(std::move(ports), std::move(inputs));
    // Fills the view for the first time, so QML finds complete values before the state reports its
    // first change.
    rebuild();
}

TacticPhotoScreenModel::~TacticPhotoScreenModel() {
    // Runs before the members are destroyed, so a pending question is settled while the state
    // still exists.
    _picker->detach();
}

void TacticPhotoScreenModel::choose() {
    if (!_state->busy()) {
        _state->choose();
    }
}

void TacticPhotoScreenModel::analyze() {
    if (_view.canAnalyze || (!_state->busy() && _state->photo())) {
        _state->analyze();
    }
}

void TacticPhotoScreenModel::create() {
    if (_state->canCreate()) {
        _state->create();
    }
}

void TacticPhotoScreenModel::answerPick(const QString& path) {
    // The file dialog answers with a file URL.
    const QString local = path.startsWith(QStringLiteral("file:")) ? QUrl(path).toLocalFile() : path;
    _picker->answer(local.isEmpty() ? std::nullopt : std::optional(local.toStdString()));
}

// A tap counts only while a marker is being moved or a player added; otherwise it changes nothing.
// Positions are fractions of the photo, so a tap at 1.04, just past the edge, lands on 1.
void TacticPhotoScreenModel::tapPhoto(double x, double y) {
    if (_state->busy() || !_state->scene() || !(_state->moveMode() || _state->addingPlayer())) {
        return;
    }
    _state->movePoint({std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)});
}

void TacticPhotoScreenModel::selectLandmark(const QString& code) {
    _state->selectLandmark(code.toStdString());
}

void TacticPhotoScreenModel::selectPlayer(const QString& id) {
    _state->selectPlayer(id.toStdString());
}

void TacticPhotoScreenModel::selectBlock(int noteIndex) {
    _state->selectBlock(noteIndex);
}

void TacticPhotoScreenModel::moveBlockVertex(int index, double x, double y) {
    _state->moveBlockVertex(index, {std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)});
}

void TacticPhotoScreenModel::moveLandmark(const QString& code, double x, double y) {
    // movePoint() is given no marker, so the dragged one is selected first; in the other order the
    // move would go to the earlier selection. The marker stays selected after the drag.
    _state->selectLandmark(code.toStdString());
    _state->movePoint({std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)});
}

void TacticPhotoScreenModel::movePlayer(const QString& id, double x, double y) {
    _state->selectPlayer(id.toStdString());
    _state->movePoint({std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)});
}

void TacticPhotoScreenModel::toggleMoveMode() {
    _state->setMoveMode(!_state->moveMode());
}

void TacticPhotoScreenModel::toggleAddingPlayer() {
    _state->setAddingPlayer(!_state->addingPlayer());
}

void TacticPhotoScreenModel::removeSelectedLandmark() {
    _state->removeSelectedLandmark();
}

void TacticPhotoScreenModel::setName(const QString& name) {
    _state->setName(name.toStdString());
}

void TacticPhotoScreenModel::setOwnTeam(const QString& team) {
    _state->setOwnTeam(team.toStdString());
}

void TacticPhotoScreenModel::setNewPlayerTeam(const QString& team) {
    _state->setNewPlayerTeam(team.toStdString());
}

void TacticPhotoScreenModel::setNewPlayerGoalkeeper(bool goalkeeper) {
    _state->setNewPlayerGoalkeeper(goalkeeper);
}

void TacticPhotoScreenModel::setIncludeAnnotations(bool on) {
    _state->setIncludeAnnotations(on);
}

void TacticPhotoScreenModel::setIncludeBall(bool on) {
    _state->setIncludeBall(on);
}

void TacticPhotoScreenModel::setPlayerIncluded(const QString& id, bool included) {
    _state->setPlayerIncluded(id.toStdString(), included);
}

void TacticPhotoScreenModel::setPlayerTeam(const QString& id, const QString& team) {
    _state->setPlayerTeam(id.toStdString(), team.toStdString());
}

namespace detail_photo_model {

// The list of players for a zone starts with an entry whose id is empty, and choosing it has to
// remove the link.
std::optional<std::string> playerOrNone(const QString& id) {
    return id.isEmpty() ? std::nullopt : std::optional(id.toStdString());
}

// A link that is absent or not a string reads as empty, which is the id of the unattached entry.
QString linkOf(const OrderedJson& note, const char* key) {
    const auto found = note.find(key);
    return found != note.end() && found->is_string() ? qt(found->get<std::string>()) : QString();
}

}  // namespace detail_photo_model

void TacticPhotoScreenModel::setBlockSource(const QString& playerId) {
    _state->setBlockSource(detail_photo_model::playerOrNone(playerId));
}

void TacticPhotoScreenModel::setBlockTarget(const QString& playerId) {
    _state->setBlockTarget(detail_photo_model::playerOrNone(playerId));
}

void TacticPhotoScreenModel::setBlockCoverRadius(double radius) {
    _state->setBlockCoverRadius(radius);
}

void TacticPhotoScreenModel::rotateBlockTip() {
    _state->rotateBlockTip();
}

void TacticPhotoScreenModel::setCameraAzimuth(double degrees) {
    // Works on a copy of the camera: one value is changed and the whole camera handed back, so the
    // other two keep their exact values. Without a camera the slider has no effect.
    if (auto camera = _state->camera()) {
        camera->azimuthDeg = degrees;
        _state->setCamera(*camera);
    }
}

void TacticPhotoScreenModel::setCameraElevation(double degrees) {
    if (auto camera = _state->camera()) {
        camera->elevationDeg = degrees;
        _state->setCamera(*camera);
    }
}

void TacticPhotoScreenModel::setCameraDistance(double metres) {
    if (auto camera = _state->camera()) {
        camera->distanceM = metres;
        _state->setCamera(*camera);
    }
}

void TacticPhotoScreenModel::refresh() {
    rebuild();
}

// Computes everything from the state instead of patching the last view, so no field can keep an
// outdated value. The price is that it runs in full at each change, which is why the photo is
// decoded only when its bytes differ.
void TacticPhotoScreenModel::rebuild() {
    const TacticPhotoScreenState& s = *_state;
    const AppLocalizations& l = s.localizations();
    TacticPhotoScreenView view;
    view.stage = static_cast<int>(s.stage());
    view.busy = s.busy();
    view.creating = s.creating();
    view.scanning = s.scanning();
    view.error = s.error() ? qt(*s.error()) : QString();
    view.canChoose = !s.busy();
    const bool allowed = s.workspaceAllowed();
    view.canAnalyze = !s.busy() && s.photo() && allowed;
    view.canCreate = s.canCreate();
    view.photoAspect = s.photo() ? s.photo()->aspect : 1.5;
    view.name = qt(s.name());
    view.snapped = s.snapped();
    view.moveMode = s.moveMode();
    view.addingPlayer = s.addingPlayer();
    view.newPlayerTeam = qt(s.newPlayerTeam());
    view.newPlayerGoalkeeper = s.newPlayerGoalkeeper();
    view.photoHint = qt(s.addingPlayer() ? l.aiPhotoPlaceMarker() : l.aiPhotoDragHint());
    view.checkingCamera = s.checkingCamera();
    view.hasCamera = s.camera().has_value();
    view.approximateCamera = s.approximateCamera();
    view.includeAnnotations = s.includeAnnotations();
    view.includeBall = s.includeBall();
    view.ownTeam = qt(s.ownTeam());
    view.selectedCountText = qt(l.commonSelectedCount(1));
    // The order gives each side its index: 0 for unknown, 1 for "a", 2 for "b".
    for (const char* side : {"unknown", "a", "b"}) {
        view.sideLabels << qt(photoSideLabel(l, side));
    }

    // The decoded photo follows the state's bytes.
    if (!s.photo()) {
        // The signal is sent only if an image was held, so rebuilding without a photo does not
        // announce a change over and over.
        if (!_photoImage.isNull()) {
            _photoImage = {};
            _shownBytes.clear();
            Q_EMIT photoChanged();
        }
    } else if (s.photo()->bytes != _shownBytes) {
        _shownBytes = s.photo()->bytes;
        _photoImage = QImage::fromData(_shownBytes);
        // Counting up gives each newly loaded photo a number of its own, which the view carries to
        // QML below.
        ++_photoRevision;
        Q_EMIT photoChanged();
    }
    view.photoRevision = _photoRevision;

    std::vector<TacticPhotoPlayerRow> rows;
    std::vector<TacticPhotoMarkerRow> markers;
    // These lists live outside the view value. They are cleared here so that a scene that has gone
    // leaves nothing behind.
    _blockOutline.clear();
    _blockChips.clear();
    _blockNotes.clear();
    if (const auto& scene = s.scene()) {
        markers = photoMarkerRows(l, *scene, s.selectedBlock(), s.selectedLandmark(), s.selectedPlayer());
        // The corners are flattened into x, y pairs: three corners give six numbers.
        for (const TacticPhotoMarkerRow& marker : markers) {
            if (marker.kind == TacticPhotoMarkerRow::Kind::corner) {
                _blockOutline << marker.x << marker.y;
            }
        }
        for (std::size_t i = 0; i < scene->notes.size(); ++i) {
            const auto kind = scene->notes[i].find("kind");
            if (kind != scene->notes[i].end() && *kind == "blocked") {
                // Chips number the blocked zones only, while this list keeps each one's index
                // among all notes, the one selectBlock() expects. If only the second and third
                // notes are blocked, the chips B1 and B2 stand for 1 and 2. The append comes
                // first, so the size starts the numbering at 1.
                _blockNotes << static_cast<int>(i);
                _blockChips << QStringLiteral("B%1").arg(_blockNotes.size());
            }
        }
        const std::string& sport = scene->sport;
        const std::optional<PhotoImportReview> review = s.review();
        const TacticPhotoChecklist checklist = tacticPhotoChecklist(
            l, {*scene, *review, s.name(), s.checkingCamera(), s.camera().has_value(), allowed});
        view.checklistReady = checklist.ready;
        view.checklistTitle = qt(checklist.ready ? l.aiPhotoReadyToCreate() : l.aiPhotoChecklist());
        for (const std::string& issue : checklist.issues) {
            view.checklistLines << qt("• " + issue);
        }
        view.hasMapping = review->calibration().has_value();
        const std::string placed = std::to_string(scene->landmarks.size());
        if (view.hasMapping) {
            view.mappedLine = qt("✓ " + std::string(l.aiPhotoPitchMapped()) + " · " + placed);
        }
        view.markersSubtitle = qt(placed + " · " + std::string(l.aiPhotoPitchMapped()));
        // Gives a landmark's place in the scene counted from 1, the same number as in its "L"
        // marker, or nothing if it has not been placed.
        const auto numberOf = [&scene](const std::string& code) -> std::optional<std::size_t> {
            for (std::size_t i = 0; i < scene->landmarks.size(); ++i) {
                if (scene->landmarks[i].landmarkCode == code) {
                    return i + 1;
                }
            }
            return std::nullopt;
        };
        // Codes and labels are parallel lists, so both must grow together.
        for (const auto& [code, residual] : scene->landmarkIssues()) {
            view.flaggedCodes << qt(code);
            view.flaggedLabels << qt("L" + std::to_string(numberOf(code).value_or(0)) + " · " +
                                     detail_photo_model::landmarkName(l, sport, code));
        }
        const auto& sportLandmarks = sports::SportRegistry::require(sport).pitch().landmarks;
        // Collected in the pitch's order, not the order of placing, so the chips may read L3
        // before L1 and still match the markers on the photo.
        std::vector<sports::SportLandmark> placedLandmarks;
        for (const sports::SportLandmark& landmark : sportLandmarks) {
            if (numberOf(landmark.code)) {
                placedLandmarks.push_back(landmark);
            }
        }
        for (const field_views::FieldReferenceGroup& group :
             field_views::groupFieldReferences(placedLandmarks)) {
            view.landmarkGroupLabels << qt(group.label(l));
            for (const sports::SportLandmark& landmark : group.landmarks) {
                // The group's label was appended just above, so the last index is this chip's
                // group. The four chip lists share one index.
                view.landmarkChipGroups << static_cast<int>(view.landmarkGroupLabels.size() - 1);
                // Only landmarks for which numberOf() found a number were put into these groups,
                // so it can be dereferenced.
                view.landmarkChips << qt("L" + std::to_string(*numberOf(landmark.code)));
                view.landmarkChipCodes << qt(landmark.code);
                view.landmarkChipNames << qt(CatalogLabels::landmark(l, landmark.code, landmark.label));
            }
        }
        for (const field_views::FieldReferenceGroup& group :
             field_views::groupFieldReferences(sportLandmarks)) {
            // An empty code marks a group heading within the flat list of choices; it keeps codes
            // and names at the same index.
            view.landmarkChoiceCodes << QString();
            view.landmarkChoiceNames << qt(group.label(l));
            for (const sports::SportLandmark& landmark : group.landmarks) {
                view.landmarkChoiceCodes << qt(landmark.code);
                view.landmarkChoiceNames << qt(CatalogLabels::landmark(l, landmark.code, landmark.label));
            }
        }
        if (const auto& code = s.selectedLandmark()) {
            view.selectedLandmark = qt(*code);
            view.selectedLandmarkName = qt(detail_photo_model::landmarkName(l, sport, *code));
            const auto number = numberOf(*code);
            view.selectedLandmarkPlaced = number.has_value();
            // A landmark can be selected before it has a position; it then has no number and shows
            // "+".
            view.selectedLandmarkPill = number ? qt("L" + std::to_string(*number)) : QStringLiteral("+");
        }
        int included = 0;
        bool anyUnknown = false;
        for (std::size_t i = 0; i < scene->players.size(); ++i) {
            const PhotoPlayer& player = scene->players[i];
            included += player.included ? 1 : 0;
            // Excluded players count here too, so one without a side is enough to keep the list
            // open.
            anyUnknown = anyUnknown || (player.team != "a" && player.team != "b");
            std::string text = "P" + std::to_string(i + 1) + " · " + player.label + " ";
            // Only detected players show how sure the detection was: 0.874 reads "(87%)". Players
            // added by hand have no such figure.
            if (!player.manual) {
                text += "(" + std::to_string(static_cast<int>(std::lround(player.confidence * 100))) + "%)";
            }
            const bool selected = s.selectedPlayer() == player.id;
            rows.push_back({player.id, text, player.team, player.included, selected});
            if (selected) {
                view.selectedPlayer = qt(player.id);
                view.selectedPlayerTitle = qt("P" + std::to_string(i + 1) + " · " + player.label);
                view.selectedPlayerSide = qt(photoSideLabel(l, player.team));
            }
        }
        view.playersTitle = qt(std::string(l.commonPlayers()) + " · " + std::to_string(included));
        view.playersExpanded = s.addingPlayer() || s.selectedPlayer().has_value() || anyUnknown;
        view.canAddPlayer = scene->players.size() < PhotoScene::kMaxPlayers && !s.busy();
        for (const char* team : {"a", "b"}) {
            const auto found = scene->teams.find(team);
            // A side without a name in the scene still gets its entry, with nothing after the
            // colon, so the choices stay in the order "a", "b".
            view.ownTeamChoices << qt(photoSideLabel(l, team) + ": " +
                                      (found == scene->teams.end() ? std::string() : found->second));
        }
        view.hasBall = scene->ball.has_value();
        view.sportId = qt(sport);
        if (const OrderedJson* zone = s.selectedBlockNote()) {
            view.blockSource = detail_photo_model::linkOf(*zone, "sourcePlayerId");
            view.blockTarget = detail_photo_model::linkOf(*zone, "targetPlayerId");
            const auto radius = zone->find("coverRadius");
            // A radius that is absent or not a number shows the default instead.
            view.blockCoverRadius = radius != zone->end() && radius->is_number()
                                        ? radius->get<double>()
                                        : PhotoScene::kDefaultCoverRadius;
            // The first choice, with an empty id, stands for no player; playerOrNone() turns it
            // into a removed link.
            view.blockPlayerLabels << qt(l.aiPhotoUnattached());
            view.blockPlayerIds << QString();
            for (std::size_t i = 0; i < scene->players.size(); ++i) {
                view.blockPlayerLabels << qt("P" + std::to_string(i + 1) + " · " + scene->players[i].label);
                view.blockPlayerIds << qt(scene->players[i].id);
            }
        }
        if (const auto framed = s.previewCamera()) {
            const geometry::CameraLimits limits = sports::SportCameraLimits::of(sport, 16.0 / 9.0);
            const geometry::OrbitCameraState& camera = *s.camera();
            view.previewCamera = board::CameraValue::of(*framed);
            // fmod keeps the sign of its input, so a full turn is added and the remainder taken
            // again. -30 becomes 330, and 725 becomes 5, then 365, then 5. The result is at least
            // 0 and below 360.
            view.sliderAzimuth = std::fmod(std::fmod(camera.azimuthDeg, 360.0) + 360.0, 360.0);
            // Only the slider's value is limited: a fitted camera at 10 degrees shows as 15 but
            // keeps its 10 until the user moves the slider.
            view.sliderElevation = std::clamp(camera.elevationDeg, 15.0, 88.0);
            view.minDistance = limits.minDistanceM;
            view.maxDistance = limits.maxDistanceM;
            view.sliderDistance = std::clamp(camera.distanceM, limits.minDistanceM, limits.maxDistanceM);
        }
        for (const std::string& warning : scene->warnings) {
            view.observations << qt(warning);
        }
    }
    // A running camera check takes precedence over the other two texts. This stands outside the
    // scene's block, so there is a status without a scene as well.
    view.createStatus = qt(s.checkingCamera() ? l.aiPhotoCameraChecking()
                           : view.canCreate   ? l.aiPhotoReadyToCreate()
                                              : l.aiPhotoChecklist());
    // Both models are set even without a scene, which empties them.
    _players.setRows(std::move(rows));
    _markers.setRows(std::move(markers));
    // Sent at each rebuild, because the zone lists are not part of the view and the comparison
    // below cannot notice that they changed.
    Q_EMIT sceneChanged();
    if (view == _view) {
        return;
    }
    // The new view is stored before the signal, since handlers read it back from the model. An
    // equal view returned above, which spares QML from evaluating its bindings again for nothing.
    _view = std::move(view);
    Q_EMIT viewChanged();
}

}  // namespace corvane::tactics

#include "moc_tactic_photo_screen_model.cpp"
