#pragma once

// The match workspace for QML: it owns the state of one open match, turns each rebuild into the
// typed values the screen's layers bind to, configures the board canvas, and answers the state's
// asks (messages, confirmations, navigation).
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "features/sharing/presentation/cloud_features_watch.h"
#include "features/matches/presentation/workspace/match_workspace_state.h"
#include "features/matches/presentation/workspace/views/match_assign_drawer_model.h"
#include "features/matches/presentation/workspace/views/match_catalog_picker_model.h"
#include "features/matches/presentation/workspace/views/match_view_values.h"

namespace corvane::matches {

/// Everything the layers show, worked out on each rebuild.
struct MatchWorkspaceView {
    Q_GADGET
    Q_PROPERTY(int page MEMBER page)
    Q_PROPERTY(bool chromeVisible MEMBER chromeVisible)
    Q_PROPERTY(bool capturing MEMBER capturing)
    Q_PROPERTY(bool inputBlocked MEMBER inputBlocked)
    Q_PROPERTY(QString coverLabel MEMBER coverLabel)
    Q_PROPERTY(QString coverSupporting MEMBER coverSupporting)
    Q_PROPERTY(bool assignOpen MEMBER assignOpen)
    Q_PROPERTY(bool replaceOpen MEMBER replaceOpen)
    Q_PROPERTY(bool overviewOpen MEMBER overviewOpen)
    Q_PROPERTY(bool catalogOpen MEMBER catalogOpen)
    Q_PROPERTY(bool preferencesShown MEMBER preferencesShown)
    Q_PROPERTY(bool exportOpen MEMBER exportOpen)
    Q_PROPERTY(bool exporting MEMBER exporting)
    Q_PROPERTY(int exportDone MEMBER exportDone)
    Q_PROPERTY(int exportTotal MEMBER exportTotal)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString eyebrow MEMBER eyebrow)
    Q_PROPERTY(QString pageLabel MEMBER pageLabel)
    Q_PROPERTY(QString playType MEMBER playType)
    Q_PROPERTY(QString currentTacticLabel MEMBER currentTacticLabel)
    Q_PROPERTY(QString sourceTacticId MEMBER sourceTacticId)
    Q_PROPERTY(QString tacticId MEMBER tacticId)
    Q_PROPERTY(int tacticCount MEMBER tacticCount)
    Q_PROPERTY(int categoryCount MEMBER categoryCount)
    Q_PROPERTY(bool canEdit MEMBER canEdit)
    Q_PROPERTY(bool canShare MEMBER canShare)
    Q_PROPERTY(bool canComment MEMBER canComment)
    Q_PROPERTY(bool viewOnly MEMBER viewOnly)
    Q_PROPERTY(bool showSwipeHint MEMBER showSwipeHint)
    Q_PROPERTY(bool showTypeRail MEMBER showTypeRail)
    Q_PROPERTY(bool hasTactic MEMBER hasTactic)
    Q_PROPERTY(bool hasPreviousTactic MEMBER hasPreviousTactic)
    Q_PROPERTY(bool hasNextTactic MEMBER hasNextTactic)
    Q_PROPERTY(bool hasPreviousType MEMBER hasPreviousType)
    Q_PROPERTY(bool hasNextType MEMBER hasNextType)
    Q_PROPERTY(bool hasAnimation MEMBER hasAnimation)
    Q_PROPERTY(bool playing MEMBER playing)
    Q_PROPERTY(int elapsedMs MEMBER elapsedMs)
    Q_PROPERTY(int totalMs MEMBER totalMs)
    Q_PROPERTY(QVariantList frameStartsMs MEMBER frameStartsMs)
    Q_PROPERTY(bool loop MEMBER loop)
    Q_PROPERTY(int unreadComments MEMBER unreadComments)
    Q_PROPERTY(QString ourTeam MEMBER ourTeam)
    /// The own team's logo: its copy on this device while it exists, else the stored path.
    Q_PROPERTY(QString ourTeamLogo MEMBER ourTeamLogo)
    Q_PROPERTY(QString gateSportId MEMBER gateSportId)
    /// Cloud features may be used now; else the share control is disabled with this reason.
    Q_PROPERTY(bool cloudAvailable MEMBER cloudAvailable)
    Q_PROPERTY(QString cloudReason MEMBER cloudReason)
    Q_PROPERTY(QString opponent MEMBER opponent)

public:
    /// 0 loading, 1 unavailable, 2 share unavailable, 3 shared sport, 4 the workspace.
    int page = 0;
    /// The match's sport while the shared-sport page stands in for the workspace.
    QString gateSportId;
    bool cloudAvailable = false;
    QString cloudReason;
    bool chromeVisible = true;
    bool capturing = false;
    bool inputBlocked = false;
    QString coverLabel;
    QString coverSupporting;
    bool assignOpen = false;
    bool replaceOpen = false;
    bool overviewOpen = false;
    bool catalogOpen = false;
    bool preferencesShown = false;
    bool exportOpen = false;
    bool exporting = false;
    int exportDone = 0;
    int exportTotal = 0;
    QString title;
    QString eyebrow;
    QString pageLabel;
    QString playType;
    QString currentTacticLabel;
    /// The shown tactic's library tactic, whose look the preferences panel edits.
    QString sourceTacticId;
    /// The shown tactic's id; empty without one.
    QString tacticId;
    int tacticCount = 0;
    int categoryCount = 0;
    bool canEdit = false;
    bool canShare = false;
    bool canComment = false;
    bool viewOnly = false;
    bool showSwipeHint = false;
    bool showTypeRail = false;
    bool hasTactic = false;
    bool hasPreviousTactic = false;
    bool hasNextTactic = false;
    bool hasPreviousType = false;
    bool hasNextType = false;
    bool hasAnimation = false;
    bool playing = false;
    int elapsedMs = 0;
    int totalMs = 0;
    QVariantList frameStartsMs;
    bool loop = false;
    int unreadComments = 0;
    QString ourTeam;
    QString ourTeamLogo;
    QString opponent;

    friend bool operator==(const MatchWorkspaceView&, const MatchWorkspaceView&) = default;
};

class MatchWorkspaceScreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(corvane::matches::MatchWorkspaceView view READ view NOTIFY viewChanged)
    Q_PROPERTY(QString exportFormat READ exportFormat NOTIFY exportRequestChanged)
    Q_PROPERTY(QString exportScope READ exportScope NOTIFY exportRequestChanged)
    Q_PROPERTY(corvane::matches::MatchExportRequestValue exportRequest READ exportRequestValue NOTIFY
                   exportRequestChanged)
    Q_PROPERTY(corvane::matches::MatchPositionValue position READ position NOTIFY positionChanged)
    Q_PROPERTY(corvane::matches::MatchBoardListing listing READ listing NOTIFY listingChanged)
    Q_PROPERTY(QStringList captionLines READ captionLines NOTIFY captionLinesChanged)
    Q_PROPERTY(corvane::matches::MatchAssignSquad squad READ squad NOTIFY squadChanged)
    Q_PROPERTY(QString replaceKind READ replaceKind NOTIFY replaceChanged)
    Q_PROPERTY(corvane::matches::MatchPlayerValue replaceOutgoing READ replaceOutgoing NOTIFY replaceChanged)
    Q_PROPERTY(corvane::matches::MatchPlayerValue replaceIncoming READ replaceIncoming NOTIFY replaceChanged)
    Q_PROPERTY(bool replaceWholeMatch READ replaceWholeMatch NOTIFY replaceChanged)
    Q_PROPERTY(int replaceAffectedCount READ replaceAffectedCount NOTIFY replaceChanged)
    Q_PROPERTY(
        corvane::matches::MatchCatalogSource catalogSource READ catalogSource NOTIFY catalogSourceChanged)

public:
    struct Navigation {
        std::function<void(std::string)> go;
        std::function<bool()> ensureOnline;
    };

    MatchWorkspaceScreenModel(MatchWorkspaceState::Dependencies dependencies, Navigation navigation,
                              std::string matchId, bool openComments, QObject* parent = nullptr);
    ~MatchWorkspaceScreenModel() override;
    /// Keeps the catalog the state reads for the screen's life (the app's may be replaced while it
    /// is shown); the offline reason follows `scope` when the language changes.
    void holdTexts(std::shared_ptr<const AppLocalizations> texts, const LocalizationScope& scope);

    MatchWorkspaceState& state() { return *_state; }
    const MatchWorkspaceView& view() const { return _view; }
    QString exportFormat() const;
    QString exportScope() const;
    MatchExportRequestValue exportRequestValue() const {
        return MatchExportRequestValue(_state->exportRequest());
    }
    const MatchPositionValue& position() const { return _position; }
    const MatchBoardListing& listing() const { return _listing; }
    const QStringList& captionLines() const { return _captionLines; }
    const MatchAssignSquad& squad() const { return _squad; }
    QString replaceKind() const;
    MatchPlayerValue replaceOutgoing() const;
    MatchPlayerValue replaceIncoming() const;
    bool replaceWholeMatch() const;
    int replaceAffectedCount() const;
    const MatchCatalogSource& catalogSource() const { return _catalogSource; }

    /// The board canvas of the screen; the model gives it the stage's inputs on every rebuild.
    Q_INVOKABLE void attachCanvas(QQuickItem* canvas);
    Q_INVOKABLE void setBoardSize(double width, double height);
    Q_INVOKABLE bool allowBack();
    Q_INVOKABLE void back();
    Q_INVOKABLE void revealChrome();
    Q_INVOKABLE void hideChrome();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void stepPrevious();
    Q_INVOKABLE void stepNext();
    Q_INVOKABLE void seek(int ms);
    Q_INVOKABLE void toggleLoop();
    /// Snaps to the frame at the time.
    Q_INVOKABLE void snapToFrame(int ms);
    Q_INVOKABLE void dismissCover();
    Q_INVOKABLE void dismissSwipeHint();
    Q_INVOKABLE void swipeHorizontal(int direction);
    Q_INVOKABLE void swipeVertical(int direction);
    Q_INVOKABLE void previousTactic();
    Q_INVOKABLE void nextTactic();
    Q_INVOKABLE void previousType();
    Q_INVOKABLE void nextType();
    Q_INVOKABLE void selectPlayType(const QString& playType);
    Q_INVOKABLE void openOverview();
    Q_INVOKABLE void closeOverview();
    Q_INVOKABLE void selectTactic(const QString& tacticId);
    Q_INVOKABLE void openCatalog();
    Q_INVOKABLE void closeCatalog();
    Q_INVOKABLE void togglePreferences();
    Q_INVOKABLE void closePreferences();
    Q_INVOKABLE void openExport();
    Q_INVOKABLE void closeExport();
    /// "png", "pdf" or "mp4"; "current" or "all".
    Q_INVOKABLE void setExportFormat(const QString& format);
    Q_INVOKABLE void setExportScope(const QString& scope);
    /// The export overlay's new request (a `matchExportRequest`).
    Q_INVOKABLE void changeExportRequest(const QVariant& request);
    /// The catalog picker's chosen tactic ids, in its order.
    Q_INVOKABLE void addCatalogTactics(const QVariant& tacticIds);
    Q_INVOKABLE void startExport();
    Q_INVOKABLE void closeAssignDrawer();
    /// An empty id clears the slot.
    Q_INVOKABLE void submitAssign(const QString& playerId);
    Q_INVOKABLE void setReplaceWholeMatch(bool wholeMatch);
    Q_INVOKABLE void replaceBack();
    Q_INVOKABLE void confirmReplace();
    Q_INVOKABLE void removeShownTactic();
    Q_INVOKABLE void deleteMatch();
    Q_INVOKABLE void share();
    Q_INVOKABLE void openComments();
    /// The answer of the dialog of `confirmRequested`.
    Q_INVOKABLE void answerConfirm(bool yes);

Q_SIGNALS:
    void viewChanged();
    void exportRequestChanged();
    void positionChanged();
    void listingChanged();
    void captionLinesChanged();
    void squadChanged();
    void replaceChanged();
    void catalogSourceChanged();
    void notified(const QString& text);
    void confirmRequested(const QString& title, const QString& message, const QString& cancelLabel,
                          const QString& confirmLabel);
    /// The share dialog and the comments sheet belong to the sharing module: the hosting route
    /// opens them.
    void shareDialogRequested(const QString& matchId);
    void commentsSheetRequested(const QString& matchId, bool canComment);

private:
    class Ui;

    void onRebuilt();
    void updateViewValues();
    void applyCanvas();
    void run(QFuture<void> operation);

    Navigation _navigation;
    std::shared_ptr<Ui> _ui;
    std::unique_ptr<MatchWorkspaceState> _state;
    std::unique_ptr<sharing::CloudFeaturesWatch> _cloud;
    std::shared_ptr<const AppLocalizations> _texts;
    ProviderContainer* _container = nullptr;
    MatchWorkspaceView _view;
    MatchExportRequest _shownRequest;
    MatchPositionValue _position;
    MatchBoardListing _listing;
    /// What the listing was made of: a new one only when these change.
    std::vector<db::MatchTactic> _listingTactics;
    std::unordered_map<std::string, std::optional<std::string>> _listingTypes;
    std::optional<std::string> _listingSourceType;
    QStringList _captionLines;
    MatchAssignSquad _squad;
    std::optional<MatchAssignSquad::Data> _squadData;
    std::optional<MatchReplaceDraft> _shownDraft;
    int _shownAffected = 0;
    MatchCatalogSource _catalogSource;
    std::optional<tactics::TacticLibraryInput> _catalogInput;
    QPointer<QQuickItem> _canvas;
};

}  // namespace corvane::matches
