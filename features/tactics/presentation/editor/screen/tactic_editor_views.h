#pragma once

// The value groups and lists the tactic editor screen binds to: the layout and chrome values, the
// toolbar's inputs, the timeline bar, the player selection bar, the note style panel and the arrow
// menu, each worked out in C++ on every rebuild; and the lists of field views and catalog entries.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvane::tactics {

/// Where the chrome goes and what it leaves free.
struct EditorChromeView {
    Q_GADGET
    QML_VALUE_TYPE(editorChromeView)
    Q_PROPERTY(bool phone MEMBER phone)
    Q_PROPERTY(bool landscapeChrome MEMBER landscapeChrome)
    Q_PROPERTY(bool dockLeft MEMBER dockLeft)
    Q_PROPERTY(double dockInset MEMBER dockInset)
    Q_PROPERTY(double timelineInset MEMBER timelineInset)
    Q_PROPERTY(double timelineHeight MEMBER timelineHeight)
    Q_PROPERTY(bool timelineCompact MEMBER timelineCompact)
    Q_PROPERTY(double selectionSideInset MEMBER selectionSideInset)
    Q_PROPERTY(double panelTop MEMBER panelTop)
    Q_PROPERTY(double panelRight MEMBER panelRight)
    Q_PROPERTY(double panelWidth MEMBER panelWidth)
    Q_PROPERTY(bool chromeHidden MEMBER chromeHidden)
    Q_PROPERTY(bool tapToReveal MEMBER tapToReveal)
    Q_PROPERTY(bool focusMode MEMBER focusMode)
    Q_PROPERTY(bool topBarCompact MEMBER topBarCompact)
    Q_PROPERTY(bool modeLabels MEMBER modeLabels)
    /// The pitch view cluster without labels: the compact width class.
    Q_PROPERTY(bool clusterCompact MEMBER clusterCompact)
    /// 0 none, 1 the player selection bar, 2 the timeline bar.
    Q_PROPERTY(int bottomBar MEMBER bottomBar)
    Q_PROPERTY(bool appearanceOpen MEMBER appearanceOpen)
    Q_PROPERTY(bool cameraOpen MEMBER cameraOpen)
    /// -1 none, 0 players, 1 objects.
    Q_PROPERTY(int openPane MEMBER openPane)
    Q_PROPERTY(bool noteStyleShown MEMBER noteStyleShown)
    Q_PROPERTY(bool absorbing MEMBER absorbing)
    /// The sport whose pitch and camera limits the board's camera widgets use.
    Q_PROPERTY(QString sportId MEMBER sportId)
    /// A phone with the orbit tool on a 3-D view: the look-at mark shows on the board.
    Q_PROPERTY(bool phoneCamera MEMBER phoneCamera)
    /// The phone camera panel and its gesture hint: a phone camera while the chrome shows.
    Q_PROPERTY(bool phoneCameraPanel MEMBER phoneCameraPanel)
    Q_PROPERTY(bool phoneCameraExpanded MEMBER phoneCameraExpanded)
    /// "position" or "angle".
    Q_PROPERTY(QString phoneCameraTab MEMBER phoneCameraTab)

public:
    bool phone = false;
    bool landscapeChrome = false;
    bool dockLeft = true;
    double dockInset = 0;
    double timelineInset = 0;
    double timelineHeight = 0;
    bool timelineCompact = false;
    double selectionSideInset = 0;
    double panelTop = 0;
    double panelRight = 0;
    double panelWidth = 0;
    bool chromeHidden = false;
    bool tapToReveal = false;
    bool focusMode = false;
    bool topBarCompact = false;
    bool modeLabels = false;
    bool clusterCompact = false;
    int bottomBar = 0;
    bool appearanceOpen = false;
    bool cameraOpen = false;
    int openPane = -1;
    bool noteStyleShown = false;
    bool absorbing = false;
    QString sportId = QStringLiteral("football");
    bool phoneCamera = false;
    bool phoneCameraPanel = false;
    bool phoneCameraExpanded = true;
    QString phoneCameraTab = QStringLiteral("position");

    friend bool operator==(const EditorChromeView&, const EditorChromeView&) = default;
};

/// The toolbar's inputs; an action not offered is false.
struct EditorToolbarView {
    Q_GADGET
    QML_VALUE_TYPE(editorToolbarView)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(QString playType MEMBER playType)
    Q_PROPERTY(bool canEdit MEMBER canEdit)
    Q_PROPERTY(bool hasUnsavedDraft MEMBER hasUnsavedDraft)
    /// select, draw, animate or playsage.
    Q_PROPERTY(QString mode MEMBER mode)
    /// players, arrows, eraser or camera: the tool in force.
    Q_PROPERTY(QString tool MEMBER tool)
    Q_PROPERTY(bool modeOffered MEMBER modeOffered)
    Q_PROPERTY(bool animateAllowed MEMBER animateAllowed)
    Q_PROPERTY(bool canUndo MEMBER canUndo)
    Q_PROPERTY(bool canRedo MEMBER canRedo)
    Q_PROPERTY(bool paneOffered MEMBER paneOffered)
    Q_PROPERTY(bool procedural MEMBER procedural)
    Q_PROPERTY(bool orbitOn MEMBER orbitOn)
    Q_PROPERTY(bool topDownOffered MEMBER topDownOffered)
    Q_PROPERTY(bool resetOffered MEMBER resetOffered)
    Q_PROPERTY(bool animateToggleOffered MEMBER animateToggleOffered)
    Q_PROPERTY(bool animateMode MEMBER animateMode)
    Q_PROPERTY(bool deleteOffered MEMBER deleteOffered)
    /// `SyncStatusKind` by position.
    Q_PROPERTY(int syncStatus MEMBER syncStatus)
    Q_PROPERTY(bool shareOffered MEMBER shareOffered)
    /// Cloud features may be used now; else the share control is disabled with this reason.
    Q_PROPERTY(bool cloudAvailable MEMBER cloudAvailable)
    Q_PROPERTY(QString cloudReason MEMBER cloudReason)
    Q_PROPERTY(bool commentsOffered MEMBER commentsOffered)
    Q_PROPERTY(int unreadComments MEMBER unreadComments)
    Q_PROPERTY(bool hideChromeOffered MEMBER hideChromeOffered)
    /// The shown view's stored name, else empty.
    Q_PROPERTY(QString viewName MEMBER viewName)
    /// The live session's peers and status are another part's: none shows with no peers.
    Q_PROPERTY(int peerCount MEMBER peerCount)

public:
    QString title;
    QString badge;
    QString playType;
    bool canEdit = false;
    bool hasUnsavedDraft = false;
    QString mode = QStringLiteral("select");
    QString tool = QStringLiteral("players");
    bool modeOffered = false;
    bool animateAllowed = false;
    bool canUndo = false;
    bool canRedo = false;
    bool paneOffered = false;
    bool procedural = false;
    bool orbitOn = false;
    bool topDownOffered = false;
    bool resetOffered = false;
    bool animateToggleOffered = false;
    bool animateMode = false;
    bool deleteOffered = false;
    int syncStatus = 3;
    bool shareOffered = false;
    bool cloudAvailable = false;
    QString cloudReason;
    bool commentsOffered = false;
    int unreadComments = 0;
    bool hideChromeOffered = false;
    QString viewName;
    int peerCount = 0;

    friend bool operator==(const EditorToolbarView&, const EditorToolbarView&) = default;
};

struct EditorTimelineView {
    Q_GADGET
    QML_VALUE_TYPE(editorTimelineView)
    Q_PROPERTY(int selectedFrame MEMBER selectedFrame)
    Q_PROPERTY(int frameCount MEMBER frameCount)
    Q_PROPERTY(bool playing MEMBER playing)
    Q_PROPERTY(bool moving MEMBER moving)
    Q_PROPERTY(int totalMs MEMBER totalMs)
    Q_PROPERTY(QList<int> frameStartsMs MEMBER frameStartsMs)
    Q_PROPERTY(QList<int> cameraChanges MEMBER cameraChanges)
    Q_PROPERTY(bool frameEditing MEMBER frameEditing)
    Q_PROPERTY(bool deleteOffered MEMBER deleteOffered)
    Q_PROPERTY(bool hasAnimation MEMBER hasAnimation)
    Q_PROPERTY(bool loop MEMBER loop)
    /// slower, standard or faster.
    Q_PROPERTY(QString speed MEMBER speed)
    Q_PROPERTY(QString totalText MEMBER totalText)

public:
    int selectedFrame = 0;
    int frameCount = 0;
    bool playing = false;
    bool moving = false;
    int totalMs = 0;
    QList<int> frameStartsMs;
    QList<int> cameraChanges;
    bool frameEditing = false;
    bool deleteOffered = false;
    bool hasAnimation = false;
    bool loop = false;
    QString speed = QStringLiteral("standard");
    QString totalText;

    friend bool operator==(const EditorTimelineView&, const EditorTimelineView&) = default;
};

/// Where the timeline's clock stands. Kept apart from the bar, as it alone changes on every frame of
/// playback: the bar's other bindings stay still while it plays.
struct EditorTimelineClockView {
    Q_GADGET
    QML_VALUE_TYPE(editorTimelineClockView)
    Q_PROPERTY(int elapsedMs MEMBER elapsedMs)
    Q_PROPERTY(QString elapsedText MEMBER elapsedText)

public:
    int elapsedMs = 0;
    QString elapsedText;

    friend bool operator==(const EditorTimelineClockView&, const EditorTimelineClockView&) = default;
};

struct EditorSelectionBarView {
    Q_GADGET
    QML_VALUE_TYPE(editorSelectionBarView)
    Q_PROPERTY(bool selectMode MEMBER selectMode)
    Q_PROPERTY(int selectedCount MEMBER selectedCount)
    Q_PROPERTY(bool copyOffered MEMBER copyOffered)
    Q_PROPERTY(bool pasteOffered MEMBER pasteOffered)
    Q_PROPERTY(bool duplicateOffered MEMBER duplicateOffered)
    Q_PROPERTY(bool clearOffered MEMBER clearOffered)

public:
    bool selectMode = false;
    int selectedCount = 0;
    bool copyOffered = false;
    bool pasteOffered = false;
    bool duplicateOffered = false;
    bool clearOffered = false;

    friend bool operator==(const EditorSelectionBarView&, const EditorSelectionBarView&) = default;
};

/// The selected note's style as the note style panel shows it.
struct EditorNoteView {
    Q_GADGET
    QML_VALUE_TYPE(editorNoteView)
    Q_PROPERTY(QString noteId MEMBER noteId)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString body MEMBER body)
    /// The sheet's sections in order: preview, presets, body, font, size, orientation, paper, ink,
    /// widthHeight, thisFrame, firstFrame.
    Q_PROPERTY(QStringList sections MEMBER sections)
    Q_PROPERTY(QString bodyLabel MEMBER bodyLabel)
    Q_PROPERTY(int minBodyLines MEMBER minBodyLines)
    Q_PROPERTY(int maxBodyLines MEMBER maxBodyLines)
    /// clean, focus, contrast or empty.
    Q_PROPERTY(QString preset MEMBER preset)
    Q_PROPERTY(int font MEMBER font)
    Q_PROPERTY(int orientation MEMBER orientation)
    Q_PROPERTY(double sizeFactor MEMBER sizeFactor)
    Q_PROPERTY(int sizePoints MEMBER sizePoints)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double widthMax MEMBER widthMax)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(bool thisFrameOn MEMBER thisFrameOn)
    Q_PROPERTY(bool firstFrameOn MEMBER firstFrameOn)
    Q_PROPERTY(bool collapsed MEMBER collapsed)
    /// Paper and ink as #AARRGGBB, with the swatches the kind offers for each.
    Q_PROPERTY(QString paper MEMBER paper)
    Q_PROPERTY(QString ink MEMBER ink)
    Q_PROPERTY(QStringList paperSwatches MEMBER paperSwatches)
    Q_PROPERTY(QStringList inkSwatches MEMBER inkSwatches)
    /// "Colour" for the zone kinds, else "Paper".
    Q_PROPERTY(QString paperLabel MEMBER paperLabel)
    /// The preview card: the stored names of the font, the size and the orientation, the card's
    /// width and (callouts and headlines) height in logical pixels, 0 for the content's height.
    Q_PROPERTY(QString fontName MEMBER fontName)
    Q_PROPERTY(QString sizeStored MEMBER sizeStored)
    Q_PROPERTY(QString orientationName MEMBER orientationName)
    Q_PROPERTY(double previewWidth MEMBER previewWidth)
    Q_PROPERTY(double previewHeight MEMBER previewHeight)

public:
    QString noteId;
    QString kind;
    QString title;
    QString body;
    QStringList sections;
    QString bodyLabel;
    int minBodyLines = 2;
    int maxBodyLines = 5;
    QString preset;
    int font = 0;
    int orientation = 0;
    double sizeFactor = 1.0;
    int sizePoints = 16;
    double width = 0.2;
    double widthMax = 0.4;
    double height = 0.12;
    bool thisFrameOn = false;
    bool firstFrameOn = false;
    bool collapsed = false;
    QString paper;
    QString ink;
    QStringList paperSwatches;
    QStringList inkSwatches;
    QString paperLabel;
    QString fontName = QStringLiteral("sans");
    QString sizeStored = QStringLiteral("md");
    QString orientationName = QStringLiteral("upright");
    double previewWidth = 180;
    double previewHeight = 0;

    friend bool operator==(const EditorNoteView&, const EditorNoteView&) = default;
};

/// The arrow menu while it is open.
struct EditorArrowMenuView {
    Q_GADGET
    QML_VALUE_TYPE(editorArrowMenuView)
    Q_PROPERTY(bool open MEMBER open)
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)
    /// The kinds offered by name, in order, with their labels.
    Q_PROPERTY(QStringList kinds MEMBER kinds)
    Q_PROPERTY(QStringList labels MEMBER labels)
    Q_PROPERTY(QString currentKind MEMBER currentKind)
    Q_PROPERTY(bool showsInMatches MEMBER showsInMatches)

public:
    bool open = false;
    double x = 0;
    double y = 0;
    QStringList kinds;
    QStringList labels;
    QString currentKind;
    bool showsInMatches = true;

    friend bool operator==(const EditorArrowMenuView&, const EditorArrowMenuView&) = default;
};

/// One row of a list shown by the chrome: a field view of the camera panel, or a catalog entry.
struct EditorListRow {
    QString id;
    QString title;
    QString subtitle;
    /// For a catalog entry: the drag payload.
    QString payload;
    /// The current view; for a catalog entry whether its preview is a shirt.
    bool marked = false;
    /// The preview's colour (a shirt) as #AARRGGBB, else empty.
    QString color;
    /// The row's entry in a menu (a view: its coverage and name).
    QString menuText;
    /// A view's stored camera for its preview; empty for none.
    QString previewCamera;
    /// A note entry's preview: its default ink as #AARRGGBB, its text, and for the club logo the
    /// active team's name and picture.
    QString ink{};
    QString body{};
    QString teamName{};
    QString teamCrest{};
    /// The sport the row's preview draws (the tactic's).
    QString sportId{};

    friend bool operator==(const EditorListRow&, const EditorListRow&) = default;
};

/// Roles `rowId`, `title`, `subtitle`, `payload`, `marked`, `tint`, `previewCamera`, `ink`, `body`,
/// `teamName`, `teamCrest`, `sportId`.
class EditorListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        PayloadRole,
        MarkedRole,
        ColorRole,
        PreviewCameraRole,
        InkRole,
        BodyRole,
        TeamNameRole,
        TeamCrestRole,
        SportIdRole
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }
    const std::vector<EditorListRow>& rows() const { return _rows; }
    Q_INVOKABLE QString idAt(int row) const;
    Q_INVOKABLE QString labelAt(int row) const;

    /// Changes rows in place when only their values changed, so delegates stay.
    void setRows(std::vector<EditorListRow> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<EditorListRow> _rows;
};

}  // namespace corvane::tactics
