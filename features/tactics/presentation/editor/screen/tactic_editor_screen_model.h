#pragma once

// The view model of the tactic editor screen: it owns the editor's state for one tactic, keeps the
// screen's own layout state (focus mode, hidden chrome, the side panels, the catalog pane, the note
// panel's collapse), works out on every rebuild the values the chrome binds to, configures the board
// canvas and the selection keys, and answers the state's asks (toasts, the unsaved question, the
// arrow menu, the board's idleness) through signals the QML turns into its pages and pop-ups.
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QQuickItem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/providers/provider_container.h"
#include "features/sharing/presentation/cloud_features_watch.h"
#include "features/tactics/presentation/editor/screen/tactic_editor_views.h"
#include "features/tactics/presentation/editor/tactic_editor_layout.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"
#include "features/tactics/presentation/live/live_session_views.h"
#include "shared/widgets/board/camera_value.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {

class FieldCanvas;
class BoardSelectionShortcuts;
struct FieldCanvasInputs;

class TacticEditorScreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    /// 0 loading, 1 the editor, 2 unavailable (removed, or a share no longer there).
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(QString unavailableMessage READ unavailableMessage NOTIFY pageChanged)
    /// The tactic's sport while the shared-sport page stands in for the editor.
    Q_PROPERTY(QString gateSportId READ gateSportId NOTIFY pageChanged)
    Q_PROPERTY(corvane::tactics::EditorChromeView chrome READ chrome NOTIFY chromeChanged)
    Q_PROPERTY(corvane::tactics::EditorToolbarView toolbar READ toolbar NOTIFY toolbarChanged)
    Q_PROPERTY(corvane::tactics::EditorTimelineView timeline READ timeline NOTIFY timelineChanged)
    Q_PROPERTY(corvane::tactics::EditorTimelineClockView timelineClock READ timelineClock NOTIFY
                   timelineClockChanged)
    Q_PROPERTY(
        corvane::tactics::EditorSelectionBarView selectionBar READ selectionBar NOTIFY selectionBarChanged)
    Q_PROPERTY(corvane::tactics::EditorNoteView note READ note NOTIFY noteChanged)
    Q_PROPERTY(corvane::tactics::EditorArrowMenuView arrowMenu READ arrowMenu NOTIFY arrowMenuChanged)
    /// The session camera the phone camera panel and the look-at mark show.
    Q_PROPERTY(corvane::board::CameraValue phoneCamera READ phoneCamera NOTIFY phoneCameraChanged)
    Q_PROPERTY(QObject* views READ views CONSTANT)
    /// The live session's feed, peers and status for the chrome.
    Q_PROPERTY(corvane::tactics::LiveSessionViews* live READ live CONSTANT)
    Q_PROPERTY(QObject* catalogPlayers READ catalogPlayers CONSTANT)
    Q_PROPERTY(QObject* catalogObjects READ catalogObjects CONSTANT)
    /// The window, in logical pixels; the QML binds them.
    Q_PROPERTY(double viewWidth READ viewWidth WRITE setViewWidth NOTIFY viewChanged)
    Q_PROPERTY(double viewHeight READ viewHeight WRITE setViewHeight NOTIFY viewChanged)
    Q_PROPERTY(double safeTop READ safeTop WRITE setSafeTop NOTIFY viewChanged)

public:
    enum Page { loading = 0, editor = 1, unavailable = 2, sharedSport = 3 };

    struct Navigation {
        std::function<void(const std::string&)> go;
        std::function<bool()> pop;
    };

    struct Dependencies {
        ProviderContainer& container;
        std::shared_ptr<const AppLocalizations> localizations;
        Navigation navigation{};
        std::function<bool()> ensureOnline{};
        /// Overrides for tests and benchmarks (tickers, timers, the bake service, the reporter).
        std::function<void(TacticEditorScreenState::Dependencies&)> adjust{};
        /// The app's catalog, which the offline reason follows when the language changes.
        const LocalizationScope* texts = nullptr;
    };

    TacticEditorScreenModel(Dependencies dependencies, std::string tacticId, bool openComments = false,
                            QObject* parent = nullptr);
    ~TacticEditorScreenModel() override;

    TacticEditorScreenState& state() { return *_state; }
    const TacticEditorScreenState& state() const { return *_state; }

    int page() const { return _page; }
    QString unavailableMessage() const { return _unavailableMessage; }
    QString gateSportId() const { return _gateSportId; }
    const EditorChromeView& chrome() const { return _chrome; }
    const EditorToolbarView& toolbar() const { return _toolbar; }
    const EditorTimelineView& timeline() const { return _timeline; }
    const EditorTimelineClockView& timelineClock() const { return _timelineClock; }
    const EditorSelectionBarView& selectionBar() const { return _selectionBar; }
    const EditorNoteView& note() const { return _note; }
    const EditorArrowMenuView& arrowMenu() const { return _arrowMenu; }
    const board::CameraValue& phoneCamera() const { return _phoneCamera; }
    QObject* views() { return &_views; }
    LiveSessionViews* live() { return _live.get(); }
    QObject* catalogPlayers() { return &_catalogPlayers; }
    QObject* catalogObjects() { return &_catalogObjects; }
    double viewWidth() const { return _context.screen.width; }
    void setViewWidth(double width);
    double viewHeight() const { return _context.screen.height; }
    void setViewHeight(double height);
    double safeTop() const { return _safeTop; }
    void setSafeTop(double inset);
    const EditorLayoutContext& layoutContext() const { return _context; }

    bool focusMode() const { return _focusMode; }
    bool chromeHiddenByUser() const { return _chromeHiddenByUser; }
    bool appearancePanelOpen() const { return _appearancePanelOpen; }
    bool cameraPanelOpen() const { return _cameraPanelOpen; }
    std::optional<TacticDockPane> openPane() const { return _openPane; }
    EditorChromeFlags chromeFlags() const;
    /// A phone showing a 3-D view with the orbit tool: the phone camera panel carries the camera.
    bool hasPhoneCamera() const;
    /// The board canvas's inputs for the current build (what `attachCanvas`'s item is given).
    FieldCanvasInputs canvasInputs();

    /// The canvas and the key item of the screen; the model configures them on every rebuild.
    Q_INVOKABLE void attachCanvas(QQuickItem* canvas);
    Q_INVOKABLE void attachShortcuts(QQuickItem* shortcuts);

    // Toolbar.
    Q_INVOKABLE void back();
    Q_INVOKABLE void save();
    Q_INVOKABLE void setMode(const QString& mode);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void togglePane(int pane);
    Q_INVOKABLE void closePane();
    Q_INVOKABLE void toggleCamera();
    Q_INVOKABLE void toggleAppearance();
    Q_INVOKABLE void toggleOrbit();
    Q_INVOKABLE void topDown();
    Q_INVOKABLE void resetView();
    Q_INVOKABLE void fitView();
    Q_INVOKABLE void toggleAnimate();
    Q_INVOKABLE void deleteSelection();
    Q_INVOKABLE void retrySync();
    Q_INVOKABLE void share();
    Q_INVOKABLE void comments();
    Q_INVOKABLE void hideChrome();
    Q_INVOKABLE void revealChrome();
    Q_INVOKABLE void showControls();
    Q_INVOKABLE void selectView(const QString& viewId);

    // Phone camera panel: both its live and its final cameras go to the board at once.
    Q_INVOKABLE void togglePhoneCameraPanel();
    Q_INVOKABLE void choosePhoneCameraTab(const QString& tab);
    Q_INVOKABLE void applyPhoneCamera(const corvane::board::CameraValue& camera);

    // Timeline.
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void stepPrevious();
    Q_INVOKABLE void stepNext();
    Q_INVOKABLE void chooseFrame(int index);
    Q_INVOKABLE void addFrame();
    Q_INVOKABLE void deleteFrame();
    Q_INVOKABLE void cycleSpeed();
    Q_INVOKABLE void toggleLoop();
    Q_INVOKABLE void seek(int ms);
    Q_INVOKABLE void seekEnd(int ms);

    // Player selection bar.
    Q_INVOKABLE void toggleSelectPlayers();
    Q_INVOKABLE void selectAllPlayers();
    Q_INVOKABLE void copyPlayers();
    Q_INVOKABLE void pastePlayers();
    Q_INVOKABLE void duplicatePlayers();
    Q_INVOKABLE void clearPlayerSelection();

    // Note style panel.
    Q_INVOKABLE void closeNote();
    Q_INVOKABLE void toggleNoteCollapsed();
    Q_INVOKABLE void setNoteBody(const QString& body, bool focused);
    Q_INVOKABLE void chooseNotePreset(const QString& preset);
    Q_INVOKABLE void setNoteFont(int font);
    Q_INVOKABLE void setNoteSize(double factor);
    Q_INVOKABLE void setNoteOrientation(int orientation);
    /// A swatch's colour as #AARRGGBB (or #RRGGBB, then opaque).
    Q_INVOKABLE void setNotePaper(const QString& color);
    Q_INVOKABLE void setNoteInk(const QString& color);
    Q_INVOKABLE void setNoteWidth(double width);
    Q_INVOKABLE void setNoteHeight(double height);
    Q_INVOKABLE void setNoteThisFrame(bool on);
    Q_INVOKABLE void toggleNoteFirstFrame();

    // Arrow menu: a kind by name, "showInMatches" or "delete"; dismissing it chooses nothing.
    Q_INVOKABLE void chooseArrowMenu(const QString& choice);
    Q_INVOKABLE void dismissArrowMenu();

    // The unsaved question: "save", "draft", "discard", or empty when dismissed.
    Q_INVOKABLE void answerUnsaved(const QString& choice);

    /// The unavailable page's way back.
    Q_INVOKABLE void leaveToLibrary();
    /// The system back action; true when the route popped.
    Q_INVOKABLE bool systemBack();
    /// The Escape key.
    Q_INVOKABLE void escape();

Q_SIGNALS:
    void pageChanged();
    void chromeChanged();
    void toolbarChanged();
    void timelineChanged();
    void timelineClockChanged();
    void selectionBarChanged();
    void noteChanged();
    void arrowMenuChanged();
    void phoneCameraChanged();
    void viewChanged();
    void toast(const QString& text, const QString& icon);
    void unsavedChoiceRequested();
    /// The share dialog and the comments sheet belong to the sharing module: the hosting route
    /// opens them.
    void shareDialogRequested(const QString& tacticId);
    void commentsSheetRequested(const QString& tacticId, bool canComment);

private:
    class ScreenUi;
    friend class ScreenUi;

    void refresh();
    void refreshViews();
    void refreshCatalog();
    void refreshNote();
    void applyCanvas();
    void closeSidePanels();
    void changed();
    void report(QFuture<void> operation);
    void editNote(const std::function<void(BoardNoteStyle&)>& edit);
    std::optional<BoardNoteStyle> selectedNoteStyle() const;
    QFuture<std::optional<ArrowMenuChoice>> openArrowMenu(const ArrowMenuRequest& request);

    Dependencies _deps;
    std::shared_ptr<ScreenUi> _ui;
    std::unique_ptr<TacticEditorScreenState> _state;
    std::unique_ptr<sharing::CloudFeaturesWatch> _cloud;
    /// The session the live views follow, kept as long as they are.
    std::shared_ptr<EditorLiveSession> _liveSession;
    std::unique_ptr<LiveSessionViews> _live;
    ProviderSubscription _liveProvider;
    EditorLayoutContext _context;
    double _safeTop = 0;

    bool _focusMode = false;
    bool _chromeHiddenByUser = false;
    bool _appearancePanelOpen = false;
    bool _cameraPanelOpen = false;
    std::optional<TacticDockPane> _openPane;
    bool _noteStylePanelCollapsed = false;
    /// The phone camera panel starts open on its first tab.
    bool _phoneCameraPanelExpanded = true;
    QString _phoneCameraTab = QStringLiteral("position");
    board::CameraValue _phoneCamera = board::CameraValue::of({});
    std::optional<std::string> _lastSelectedNoteId;
    bool _lastPlaysageOpen = false;

    /// The sheet's edited style of the selected note, and the style it was last given.
    std::optional<BoardNoteStyle> _noteEdited;
    std::optional<BoardNoteStyle> _noteInput;
    bool _noteBodyFocused = false;

    int _page = loading;
    QString _unavailableMessage;
    QString _gateSportId;
    EditorChromeView _chrome;
    EditorToolbarView _toolbar;
    EditorTimelineView _timeline;
    EditorTimelineClockView _timelineClock;
    EditorSelectionBarView _selectionBar;
    EditorNoteView _note;
    EditorArrowMenuView _arrowMenu;
    EditorListModel _views;
    /// The views and the shown view's id that `_views` was made of.
    std::optional<std::pair<std::vector<db::FieldView>, std::optional<std::string>>> _viewRowsOf;
    EditorListModel _catalogPlayers;
    EditorListModel _catalogObjects;

    std::optional<ArrowMenuRequest> _arrowRequest;
    std::shared_ptr<QPromise<std::optional<ArrowMenuChoice>>> _arrowPromise;
    std::shared_ptr<QPromise<std::optional<std::string>>> _unsavedPromise;

    QPointer<QQuickItem> _canvas;
    QPointer<QQuickItem> _shortcuts;
    QMetaObject::Connection _rebuiltConnection;
};

}  // namespace corvane::tactics
