#pragma once

// The tactic photo screen for QML: one view value rebuilt from the state after every change (and
// whenever the workspace access changes), the players as a list, and the actions. QML lays it out;
// the painted items read the photo, the scene and the selections from here.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/tactics/presentation/photo_import/tactic_photo_screen_state.h"
#include "shared/widgets/board/camera_value.h"

namespace corvane::tactics {

/// Everything the screen shows that is not a list; rebuilt as a whole, compared as a whole.
struct TacticPhotoScreenView {
    Q_GADGET
    /// 0 upload, 1 preview, 2 review.
    Q_PROPERTY(int stage MEMBER stage)
    Q_PROPERTY(bool busy MEMBER busy)
    Q_PROPERTY(bool creating MEMBER creating)
    Q_PROPERTY(bool scanning MEMBER scanning)
    Q_PROPERTY(QString error MEMBER error)
    Q_PROPERTY(bool canChoose MEMBER canChoose)
    Q_PROPERTY(bool canAnalyze MEMBER canAnalyze)
    Q_PROPERTY(bool canCreate MEMBER canCreate)
    Q_PROPERTY(double photoAspect MEMBER photoAspect)
    /// Raised with every new photo, so a canvas resets its zoom.
    Q_PROPERTY(int photoRevision MEMBER photoRevision)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString photoHint MEMBER photoHint)
    Q_PROPERTY(bool snapped MEMBER snapped)
    Q_PROPERTY(bool moveMode MEMBER moveMode)
    Q_PROPERTY(bool addingPlayer MEMBER addingPlayer)
    Q_PROPERTY(bool canAddPlayer MEMBER canAddPlayer)
    Q_PROPERTY(QString newPlayerTeam MEMBER newPlayerTeam)
    Q_PROPERTY(bool newPlayerGoalkeeper MEMBER newPlayerGoalkeeper)
    Q_PROPERTY(QString createStatus MEMBER createStatus)
    Q_PROPERTY(bool checklistReady MEMBER checklistReady)
    Q_PROPERTY(QString checklistTitle MEMBER checklistTitle)
    Q_PROPERTY(QStringList checklistLines MEMBER checklistLines)
    /// "✓ Field positions mapped · n", empty without a mapping.
    Q_PROPERTY(QString mappedLine MEMBER mappedLine)
    /// Landmarks the fit flags: "L<n> · <name>" with their codes beside.
    Q_PROPERTY(QStringList flaggedLabels MEMBER flaggedLabels)
    Q_PROPERTY(QStringList flaggedCodes MEMBER flaggedCodes)
    Q_PROPERTY(bool approximateCamera MEMBER approximateCamera)
    Q_PROPERTY(bool checkingCamera MEMBER checkingCamera)
    Q_PROPERTY(bool hasMapping MEMBER hasMapping)
    Q_PROPERTY(bool hasCamera MEMBER hasCamera)
    Q_PROPERTY(QString selectedLandmark MEMBER selectedLandmark)
    Q_PROPERTY(QString selectedLandmarkName MEMBER selectedLandmarkName)
    Q_PROPERTY(bool selectedLandmarkPlaced MEMBER selectedLandmarkPlaced)
    /// "L<n>" of the selected landmark, "+" when it is not placed.
    Q_PROPERTY(QString selectedLandmarkPill MEMBER selectedLandmarkPill)
    /// "1 selected", the inspector's header beside the pill on wide screens.
    Q_PROPERTY(QString selectedCountText MEMBER selectedCountText)
    Q_PROPERTY(QString selectedPlayer MEMBER selectedPlayer)
    Q_PROPERTY(QString selectedPlayerTitle MEMBER selectedPlayerTitle)
    Q_PROPERTY(QString selectedPlayerSide MEMBER selectedPlayerSide)
    /// The placed landmarks as "L<n>" chips, with their codes and names, grouped by where they lie
    /// on the pitch (end A first): each chip's group index into `landmarkGroupLabels`.
    Q_PROPERTY(QStringList landmarkGroupLabels MEMBER landmarkGroupLabels)
    Q_PROPERTY(QList<int> landmarkChipGroups MEMBER landmarkChipGroups)
    Q_PROPERTY(QStringList landmarkChips MEMBER landmarkChips)
    Q_PROPERTY(QStringList landmarkChipCodes MEMBER landmarkChipCodes)
    Q_PROPERTY(QStringList landmarkChipNames MEMBER landmarkChipNames)
    /// Every landmark of the sport, for the landmark choice, grouped the same way: a heading entry
    /// (its code empty) before each group's landmarks.
    Q_PROPERTY(QStringList landmarkChoiceCodes MEMBER landmarkChoiceCodes)
    Q_PROPERTY(QStringList landmarkChoiceNames MEMBER landmarkChoiceNames)
    Q_PROPERTY(QString markersSubtitle MEMBER markersSubtitle)
    Q_PROPERTY(QString playersTitle MEMBER playersTitle)
    Q_PROPERTY(bool playersExpanded MEMBER playersExpanded)
    Q_PROPERTY(QString ownTeam MEMBER ownTeam)
    Q_PROPERTY(QStringList ownTeamChoices MEMBER ownTeamChoices)
    Q_PROPERTY(bool includeAnnotations MEMBER includeAnnotations)
    Q_PROPERTY(bool includeBall MEMBER includeBall)
    Q_PROPERTY(bool hasBall MEMBER hasBall)
    Q_PROPERTY(QStringList observations MEMBER observations)
    Q_PROPERTY(QString sportId MEMBER sportId)
    /// The side labels of the review: "Assign team", "Team A", "Team B" (German keeps the English).
    Q_PROPERTY(QStringList sideLabels MEMBER sideLabels)
    /// The selected blocking zone's links: "" for none.
    Q_PROPERTY(QString blockSource MEMBER blockSource)
    Q_PROPERTY(QString blockTarget MEMBER blockTarget)
    Q_PROPERTY(double blockCoverRadius MEMBER blockCoverRadius)
    /// The zone's player choices: "Unattached", then every player as "P<n> · <label>".
    Q_PROPERTY(QStringList blockPlayerLabels MEMBER blockPlayerLabels)
    Q_PROPERTY(QStringList blockPlayerIds MEMBER blockPlayerIds)
    /// The camera preview: the coach's camera framed around the players and the ball.
    Q_PROPERTY(corvane::board::CameraValue previewCamera MEMBER previewCamera)
    /// The sliders: azimuth modulo 360, elevation within 15..88, distance within the sport's range.
    Q_PROPERTY(double sliderAzimuth MEMBER sliderAzimuth)
    Q_PROPERTY(double sliderElevation MEMBER sliderElevation)
    Q_PROPERTY(double sliderDistance MEMBER sliderDistance)
    Q_PROPERTY(double minDistance MEMBER minDistance)
    Q_PROPERTY(double maxDistance MEMBER maxDistance)

public:
    int stage = 0;
    bool busy = false;
    bool creating = false;
    bool scanning = false;
    QString error;
    bool canChoose = true;
    bool canAnalyze = false;
    bool canCreate = false;
    double photoAspect = 1.5;
    int photoRevision = 0;
    QString name;
    QString photoHint;
    bool snapped = false;
    bool moveMode = false;
    bool addingPlayer = false;
    bool canAddPlayer = false;
    QString newPlayerTeam;
    bool newPlayerGoalkeeper = false;
    QString createStatus;
    bool checklistReady = false;
    QString checklistTitle;
    QStringList checklistLines;
    QString mappedLine;
    QStringList flaggedLabels;
    QStringList flaggedCodes;
    bool approximateCamera = false;
    bool checkingCamera = false;
    bool hasMapping = false;
    bool hasCamera = false;
    QString selectedLandmark;
    QString selectedLandmarkName;
    bool selectedLandmarkPlaced = false;
    QString selectedLandmarkPill;
    QString selectedCountText;
    QString selectedPlayer;
    QString selectedPlayerTitle;
    QString selectedPlayerSide;
    QStringList landmarkGroupLabels;
    QList<int> landmarkChipGroups;
    QStringList landmarkChips;
    QStringList landmarkChipCodes;
    QStringList landmarkChipNames;
    QStringList landmarkChoiceCodes;
    QStringList landmarkChoiceNames;
    QString markersSubtitle;
    QString playersTitle;
    bool playersExpanded = false;
    QString ownTeam;
    QStringList ownTeamChoices;
    bool includeAnnotations = true;
    bool includeBall = true;
    bool hasBall = false;
    QStringList observations;
    QString sportId;
    QStringList sideLabels;
    QString blockSource;
    QString blockTarget;
    double blockCoverRadius = 0.045;
    QStringList blockPlayerLabels;
    QStringList blockPlayerIds;
    board::CameraValue previewCamera;
    double sliderAzimuth = 0.0;
    double sliderElevation = 15.0;
    double sliderDistance = 0.0;
    double minDistance = 0.0;
    double maxDistance = 1.0;

    friend bool operator==(const TacticPhotoScreenView&, const TacticPhotoScreenView&) = default;
};

/// The base of the screen's lists: rows replaced as a whole, in place (delegates kept) when the
/// new rows keep the old ones' identities, else by a reset.
class TacticPhotoRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    virtual int count() const = 0;

Q_SIGNALS:
    void countChanged();

protected:
    template <typename Row, typename SameIdentities>
    void replace(std::vector<Row>& rows, std::vector<Row> next, SameIdentities sameIdentities) {
        if (next == rows) {
            return;
        }
        if (next.size() == rows.size() && sameIdentities(rows, next)) {
            rows = std::move(next);
            Q_EMIT dataChanged(index(0), index(count() - 1));
            return;
        }
        beginResetModel();
        rows = std::move(next);
        endResetModel();
        Q_EMIT countChanged();
    }
};

/// One row of the players panel.
struct TacticPhotoPlayerRow {
    std::string id;
    /// "P<n> · <label> (<confidence>%)".
    std::string text;
    std::string team;
    bool included = true;
    bool selected = false;

    friend bool operator==(const TacticPhotoPlayerRow&, const TacticPhotoPlayerRow&) = default;
};

class TacticPhotoPlayerRows : public corvane::tactics::TacticPhotoRows {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { IdRole = Qt::UserRole + 1, TextRole, TeamRole, IncludedRole, SelectedRole };

    using TacticPhotoRows::TacticPhotoRows;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const override { return static_cast<int>(_rows.size()); }
    void setRows(std::vector<TacticPhotoPlayerRow> rows);

private:
    std::vector<TacticPhotoPlayerRow> _rows;
};

/// One marker over the photo: a corner of the selected zone, a landmark or an included player, in
/// stacking order (corners, then landmarks, then players).
struct TacticPhotoMarkerRow {
    enum class Kind { corner, landmark, player };
    Kind kind = Kind::landmark;
    /// "block-<i>", "landmark-<code>" or "player-<id>".
    std::string key;
    /// The landmark code, player id or corner index.
    std::string target;
    std::string label;
    std::string description;
    double x = 0.0;
    double y = 0.0;
    /// 0xAARRGGBB.
    std::uint32_t color = 0;
    bool selected = false;

    friend bool operator==(const TacticPhotoMarkerRow&, const TacticPhotoMarkerRow&) = default;
};

class TacticPhotoMarkerRows : public corvane::tactics::TacticPhotoRows {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        KindRole,
        TargetRole,
        LabelRole,
        DescriptionRole,
        XRole,
        YRole,
        ColorRole,
        SelectedRole
    };

    using TacticPhotoRows::TacticPhotoRows;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const override { return static_cast<int>(_rows.size()); }
    const std::vector<TacticPhotoMarkerRow>& rows() const { return _rows; }
    void setRows(std::vector<TacticPhotoMarkerRow> rows);

private:
    std::vector<TacticPhotoMarkerRow> _rows;
};

/// The markers of the scene with its selections and flagged landmarks.
std::vector<TacticPhotoMarkerRow> photoMarkerRows(const AppLocalizations& l, const PhotoScene& scene,
                                                  const std::optional<int>& selectedBlock,
                                                  const std::optional<std::string>& selectedLandmark,
                                                  const std::optional<std::string>& selectedPlayer);

/// A zoom button's step of the photo canvas: the scale `s` times `factor` within 1..6, the point
/// under the area's centre (cx, cy) kept in place; back to the identity at scale 1.
struct PhotoZoom {
    double scale = 1.0;
    double x = 0.0;
    double y = 0.0;

    static constexpr double kMin = 1.0;
    static constexpr double kMax = 6.0;
    static constexpr double kInFactor = 1.25;
    static constexpr double kOutFactor = 0.8;

    PhotoZoom zoomed(double factor, double cx, double cy) const;
    friend bool operator==(const PhotoZoom&, const PhotoZoom&) = default;
};

/// The side labels of the photo review: "Team A", "Team B", or "Assign team" for any other side.
std::string photoSideLabel(const AppLocalizations& l, const std::string& team);

class TacticPhotoScreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(corvane::tactics::TacticPhotoScreenView view READ view NOTIFY viewChanged)
    Q_PROPERTY(QObject* players READ players CONSTANT)
    Q_PROPERTY(QObject* markers READ markers CONSTANT)
    /// The selected zone's outline as x0, y0, x1, y1, x2, y2 (photo fractions); empty without one.
    Q_PROPERTY(QList<double> blockOutline READ blockOutline NOTIFY sceneChanged)
    /// The zones as "B1", "B2", … with their note indexes.
    Q_PROPERTY(QStringList blockChips READ blockChips NOTIFY sceneChanged)
    Q_PROPERTY(QList<int> blockNotes READ blockNotes NOTIFY sceneChanged)
    Q_PROPERTY(int selectedBlock READ selectedBlock NOTIFY sceneChanged)

public:
    /// `ports.changed` and `ports.picker` are the model's own; the picker asks QML (`pickRequested`).
    TacticPhotoScreenModel(TacticPhotoScreenState::Ports ports, TacticPhotoScreenInputs inputs,
                           QObject* parent = nullptr);
    ~TacticPhotoScreenModel() override;

    const TacticPhotoScreenView& view() const { return _view; }
    QObject* players() { return &_players; }
    QObject* markers() { return &_markers; }
    TacticPhotoMarkerRows& markerRows() { return _markers; }
    QList<double> blockOutline() const { return _blockOutline; }
    QStringList blockChips() const { return _blockChips; }
    QList<int> blockNotes() const { return _blockNotes; }
    int selectedBlock() const { return _state->selectedBlock().value_or(-1); }
    TacticPhotoScreenState& state() { return *_state; }
    /// The decoded photo, for the painted items.
    const QImage& photoImage() const { return _photoImage; }

    Q_INVOKABLE void choose();
    Q_INVOKABLE void analyze();
    Q_INVOKABLE void create();
    /// The file dialog's answer to `pickRequested` (a path or a file URL); an empty one is a cancel.
    Q_INVOKABLE void answerPick(const QString& path);
    /// A tap on the photo at a fraction of its width and height.
    Q_INVOKABLE void tapPhoto(double x, double y);
    Q_INVOKABLE void selectLandmark(const QString& code);
    Q_INVOKABLE void selectPlayer(const QString& id);
    Q_INVOKABLE void selectBlock(int noteIndex);
    Q_INVOKABLE void moveBlockVertex(int index, double x, double y);
    Q_INVOKABLE void moveLandmark(const QString& code, double x, double y);
    Q_INVOKABLE void movePlayer(const QString& id, double x, double y);
    Q_INVOKABLE void toggleMoveMode();
    Q_INVOKABLE void toggleAddingPlayer();
    Q_INVOKABLE void removeSelectedLandmark();
    Q_INVOKABLE void setName(const QString& name);
    Q_INVOKABLE void setOwnTeam(const QString& team);
    Q_INVOKABLE void setNewPlayerTeam(const QString& team);
    Q_INVOKABLE void setNewPlayerGoalkeeper(bool goalkeeper);
    Q_INVOKABLE void setIncludeAnnotations(bool on);
    Q_INVOKABLE void setIncludeBall(bool on);
    Q_INVOKABLE void setPlayerIncluded(const QString& id, bool included);
    Q_INVOKABLE void setPlayerTeam(const QString& id, const QString& team);
    /// The selected zone's players ("" for none), its wide end and its tip.
    Q_INVOKABLE void setBlockSource(const QString& playerId);
    Q_INVOKABLE void setBlockTarget(const QString& playerId);
    Q_INVOKABLE void setBlockCoverRadius(double radius);
    Q_INVOKABLE void rotateBlockTip();
    /// A slider moved: the camera takes that one value, unclamped; no refit runs.
    Q_INVOKABLE void setCameraAzimuth(double degrees);
    Q_INVOKABLE void setCameraElevation(double degrees);
    Q_INVOKABLE void setCameraDistance(double metres);
    /// False while the tactic is being created: the back button does nothing then.
    Q_INVOKABLE bool canLeave() const { return _state->canLeave(); }
    /// The back button: leaves unless the tactic is being created; true when it left.
    Q_INVOKABLE bool back() { return _state->leave(); }
    /// Rebuilds from the state (the workspace access changed).
    void refresh();

Q_SIGNALS:
    void viewChanged();
    /// The photo changed: painted items repaint.
    void photoChanged();
    /// The scene or a selection changed: the markers repaint.
    void sceneChanged();
    /// Asks QML for one image file; answered by `answerPick`.
    void pickRequested();

private:
    class Picker;
    void rebuild();

    std::shared_ptr<Picker> _picker;
    std::unique_ptr<TacticPhotoScreenState> _state;
    TacticPhotoScreenView _view;
    TacticPhotoPlayerRows _players;
    TacticPhotoMarkerRows _markers;
    QList<double> _blockOutline;
    QStringList _blockChips;
    QList<int> _blockNotes;
    QImage _photoImage;
    int _photoRevision = 0;
    QByteArray _shownBytes;
};

}  // namespace corvane::tactics
