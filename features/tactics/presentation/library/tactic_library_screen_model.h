#pragma once

// The tactics library page for QML: it follows the workspace access and the library's streams,
// rebuilds its state after any change (never while scrolling) on a worker, the last change winning,
// and runs the page's actions. Dialogs are asked through signals and answered through invokables.
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/posted_task.h"
#include "core/providers/provider_container.h"
#include "core/time/clock.h"
#include "features/tactics/presentation/library/tactic_library_actions.h"
#include "features/tactics/presentation/library/tactic_library_filters.h"
#include "features/tactics/presentation/library/tactic_library_rails_model.h"
#include "features/tactics/presentation/library/tactic_library_screen.h"

namespace corvane::tactics {

/// The header and selection bar.
struct TacticLibraryHeaderValue {
    Q_GADGET
    Q_PROPERTY(bool canWrite MEMBER canWrite)
    Q_PROPERTY(bool canSelect MEMBER canSelect)
    Q_PROPERTY(bool viewOnly MEMBER viewOnly)
    Q_PROPERTY(bool selectionMode MEMBER selectionMode)
    Q_PROPERTY(int selectedCount MEMBER selectedCount)
    Q_PROPERTY(bool allSelected MEMBER allSelected)
    Q_PROPERTY(QString selectedText MEMBER selectedText)
    Q_PROPERTY(QString applyViewBanner MEMBER applyViewBanner)
    Q_PROPERTY(bool sharedScope MEMBER sharedScope)
    Q_PROPERTY(bool showsScopeToggle MEMBER showsScopeToggle)

public:
    bool canWrite = false;
    bool canSelect = false;
    bool viewOnly = false;
    bool selectionMode = false;
    int selectedCount = 0;
    bool allSelected = false;
    QString selectedText;
    /// Empty without a pending field view.
    QString applyViewBanner;
    /// The scope toggle stands on "Shared with me" (desktop and tablet only).
    bool sharedScope = false;
    /// The toggle heads the page outside the phone layouts.
    bool showsScopeToggle = false;

    friend bool operator==(const TacticLibraryHeaderValue&, const TacticLibraryHeaderValue&) = default;
};

/// What fills the column: the loading state, an error, an empty state or the results.
struct TacticLibraryContentValue {
    Q_GADGET
    Q_PROPERTY(bool hasWorkspace MEMBER hasWorkspace)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(QString errorText MEMBER errorText)
    Q_PROPERTY(int emptyState MEMBER emptyState)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle)
    Q_PROPERTY(QString emptyMessage MEMBER emptyMessage)
    Q_PROPERTY(bool offersCreate MEMBER offersCreate)
    Q_PROPERTY(QString currentType MEMBER currentType)
    Q_PROPERTY(bool listLayout MEMBER listLayout)
    Q_PROPERTY(int sort MEMBER sort)
    Q_PROPERTY(QString sortLabel MEMBER sortLabel)
    Q_PROPERTY(QStringList sortOptions MEMBER sortOptions)
    Q_PROPERTY(bool inboxPane MEMBER inboxPane)
    Q_PROPERTY(bool inboxLoading MEMBER inboxLoading)
    Q_PROPERTY(bool inboxEmpty MEMBER inboxEmpty)
    Q_PROPERTY(QString inboxEmptyTitle MEMBER inboxEmptyTitle)
    Q_PROPERTY(QString inboxEmptyMessage MEMBER inboxEmptyMessage)

public:
    bool hasWorkspace = false;
    bool loading = true;
    QString errorText;
    /// `TacticLibraryEmptyState` as a number; 0 shows the results.
    int emptyState = 0;
    QString emptyTitle;
    QString emptyMessage;
    bool offersCreate = false;
    QString currentType = QStringLiteral("attack");
    bool listLayout = false;
    /// `TacticLibrarySort` as a number.
    int sort = 0;
    /// "Sort: Recently edited", the phone results row's menu face.
    QString sortLabel;
    /// That menu's entries: recent, name, most used.
    QStringList sortOptions;
    /// The inbox pane fills the content in place of the library (desktop and tablet with "Shared
    /// with me"), with its own loading and empty states.
    bool inboxPane = false;
    bool inboxLoading = false;
    bool inboxEmpty = false;
    QString inboxEmptyTitle;
    QString inboxEmptyMessage;

    friend bool operator==(const TacticLibraryContentValue&, const TacticLibraryContentValue&) = default;
};

/// The result count and the tabs' counts: what most keystrokes change, apart from the rest of the
/// content so that the bindings on the rest are not evaluated again on each of them.
struct TacticLibraryCountsValue {
    Q_GADGET
    Q_PROPERTY(QString countText MEMBER countText)
    Q_PROPERTY(int attackCount MEMBER attackCount)
    Q_PROPERTY(int defenseCount MEMBER defenseCount)

public:
    QString countText;
    int attackCount = 0;
    int defenseCount = 0;

    friend bool operator==(const TacticLibraryCountsValue&, const TacticLibraryCountsValue&) = default;
};

/// The filter bar's menus (each a current label, option values and labels) and the chips.
struct TacticLibraryFiltersValue {
    Q_GADGET
    Q_PROPERTY(QString sideLabel MEMBER sideLabel)
    Q_PROPERTY(QStringList sideValues MEMBER sideValues)
    Q_PROPERTY(QStringList sideLabels MEMBER sideLabels)
    Q_PROPERTY(QString styleLabel MEMBER styleLabel)
    Q_PROPERTY(QStringList styleValues MEMBER styleValues)
    Q_PROPERTY(QStringList styleLabels MEMBER styleLabels)
    Q_PROPERTY(QString tagLabel MEMBER tagLabel)
    Q_PROPERTY(QStringList tagLabels MEMBER tagLabels)
    Q_PROPERTY(QString usedLabel MEMBER usedLabel)
    Q_PROPERTY(QStringList usedLabels MEMBER usedLabels)
    Q_PROPERTY(QString updatedLabel MEMBER updatedLabel)
    Q_PROPERTY(QStringList updatedLabels MEMBER updatedLabels)
    Q_PROPERTY(QString sortLabel MEMBER sortLabel)
    Q_PROPERTY(QStringList sortLabels MEMBER sortLabels)
    Q_PROPERTY(QStringList chipLabels MEMBER chipLabels)
    Q_PROPERTY(QList<int> chipKinds MEMBER chipKinds)
    Q_PROPERTY(QString scopeChip MEMBER scopeChip)

public:
    QString sideLabel;
    QStringList sideValues;
    QStringList sideLabels;
    QString styleLabel;
    QStringList styleValues;
    QStringList styleLabels;
    QString tagLabel;
    /// "Any tags", then every known tag.
    QStringList tagLabels;
    QString usedLabel;
    QStringList usedLabels;
    QString updatedLabel;
    QStringList updatedLabels;
    QString sortLabel;
    QStringList sortLabels;
    QStringList chipLabels;
    /// `TacticLibraryChipKind` of each chip.
    QList<int> chipKinds;
    /// On phones, the scope when it is not "all" ("Workspace" or "Shared with me"); else empty.
    QString scopeChip;

    friend bool operator==(const TacticLibraryFiltersValue&, const TacticLibraryFiltersValue&) = default;
};

/// The filter sheet's draft as it shows: each picker's current label and the show button's text.
struct TacticLibrarySheetValue {
    Q_GADGET
    Q_PROPERTY(int scope MEMBER scope)
    Q_PROPERTY(QString sideLabel MEMBER sideLabel)
    Q_PROPERTY(QString styleLabel MEMBER styleLabel)
    Q_PROPERTY(QString tagLabel MEMBER tagLabel)
    Q_PROPERTY(QString usedLabel MEMBER usedLabel)
    Q_PROPERTY(QString updatedLabel MEMBER updatedLabel)
    Q_PROPERTY(int sort MEMBER sort)
    Q_PROPERTY(QString showLabel MEMBER showLabel)

public:
    /// `TacticLibraryScope` and `TacticLibrarySort` as numbers.
    int scope = 0;
    QString sideLabel;
    QString styleLabel;
    QString tagLabel;
    QString usedLabel;
    QString updatedLabel;
    int sort = 0;
    QString showLabel;

    friend bool operator==(const TacticLibrarySheetValue&, const TacticLibrarySheetValue&) = default;
};

class TacticLibraryScreenModel;

/// The filter sheet over a draft of the page's query; only `apply` hands it to the page. Unlike
/// the bar's menus, choosing the current side, style or tag keeps it: only "Any" clears. The show
/// button's count is worked out on a worker, the last change winning; until it is ready the button
/// keeps the figure it showed.
class TacticLibraryFilterSheetModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(corvane::tactics::TacticLibrarySheetValue sheet READ sheet NOTIFY sheetChanged)

public:
    TacticLibraryFilterSheetModel(TacticLibraryScreenModel* page, std::shared_ptr<const AppLocalizations> l);

    const TacticLibrarySheetValue& sheet() const { return _sheet; }
    const TacticLibraryFilterDraft& draft() const { return _draft; }

    Q_INVOKABLE void setScope(int scope);
    /// Indexes into the page's option lists (0 is "Any").
    Q_INVOKABLE void chooseSide(int index);
    Q_INVOKABLE void chooseStyle(int index);
    Q_INVOKABLE void chooseTag(int index);
    Q_INVOKABLE void chooseUsedIn(int index);
    Q_INVOKABLE void chooseUpdated(int index);
    Q_INVOKABLE void setSort(int sort);
    /// "Clear all" and "Reset".
    Q_INVOKABLE void reset();
    /// The show button: the draft becomes the page's query.
    Q_INVOKABLE void apply();

    /// Whether a count is being worked out for the draft (tests).
    bool counting() const { return _count.running; }

Q_SIGNALS:
    void sheetChanged();

private:
    /// The draft changed: its count is asked for, unless the draft is what was counted last.
    void changeDraft(const std::function<void(TacticLibraryFilterDraft&)>& change);
    /// A count of the draft on a worker; while one runs, one more follows it with the newest draft.
    void startCount();
    void counted(std::uint64_t generation, std::int64_t count);
    void refresh();

    QPointer<TacticLibraryScreenModel> _page;
    std::shared_ptr<const AppLocalizations> _l;
    std::vector<TacticTag> _tags;
    TacticLibraryFilterDraft _draft;
    TacticLibrarySheetValue _sheet;
    /// The figure on the show button: the newest draft's once its count is in.
    std::int64_t _shownCount = 0;
    struct {
        /// Raised by every change of the draft; a count of an older draft is not shown.
        std::uint64_t generation = 0;
        bool running = false;
    } _count;
};

class TacticLibraryScreenModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(corvane::tactics::TacticLibraryHeaderValue header READ header NOTIFY headerChanged)
    Q_PROPERTY(corvane::tactics::TacticLibraryContentValue content READ content NOTIFY contentChanged)
    Q_PROPERTY(corvane::tactics::TacticLibraryCountsValue counts READ counts NOTIFY countsChanged)
    Q_PROPERTY(corvane::tactics::TacticLibraryFiltersValue filters READ filters NOTIFY filtersChanged)
    /// The search the shown results are of; a property of its own, as each keystroke changes it.
    Q_PROPERTY(QString search READ search NOTIFY searchChanged)
    Q_PROPERTY(QObject* rails READ rails CONSTANT)
    /// The inbox pane's cards: every tactic shared with the user, as list cards.
    Q_PROPERTY(QObject* inboxCards READ inboxCards CONSTANT)

public:
    /// How the page leaves itself.
    struct Navigation {
        std::function<void(const std::string&)> go = [](const std::string&) {
        };
        std::function<void(const std::string&)> push = [](const std::string&) {
        };
        /// Pushes a page that closes with a result (the photo screen with the new tactic's id).
        std::function<QFuture<std::optional<std::string>>(const std::string&)> pushForResult =
            [](const std::string&) {
                return QtFuture::makeReadyFuture(std::optional<std::string>());
            };
    };
    /// The sharing side; each port may be missing (nothing happens then).
    struct Sharing {
        /// Opens a shared tactic's editor where it can be shown: a workspace of `sportId` first.
        std::function<void(std::string tacticId, std::string sportId, std::function<bool()> mounted)>
            openShared{};
        /// Revokes the user's inbox share of the tactic; nothing without one.
        std::function<QFuture<void>(std::string tacticId)> removeAccess{};
        /// Starts the pulls of the shares and of the notifications; their results arrive through
        /// the streams and their errors are not shown.
        std::function<void()> refreshInbox{};
    };
    /// The ports over the container's share and notification repositories. `askForWorkspace`
    /// offers to create a workspace of a sport the user has none of; none: nothing opens then.
    static Sharing sharingPorts(ProviderContainer& container, std::function<void(const std::string&)> go,
                                std::function<QFuture<bool>(const std::string& sportId)> askForWorkspace);

    struct Dependencies {
        ProviderContainer& container;
        std::shared_ptr<const AppLocalizations> localizations{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
        Navigation navigation{};
        /// Whether cloud features are available (showing why not); none: never.
        std::function<bool()> ensureOnline{};
        Sharing sharing{};
    };

    explicit TacticLibraryScreenModel(Dependencies dependencies, QObject* parent = nullptr);
    ~TacticLibraryScreenModel() override;

    const TacticLibraryHeaderValue& header() const { return _header; }
    const TacticLibraryContentValue& content() const { return _content; }
    const TacticLibraryCountsValue& counts() const { return _counts; }
    const TacticLibraryFiltersValue& filters() const { return _filters; }
    const QString& search() const { return _search; }
    QObject* rails() { return &_rails; }
    TacticLibraryRailsModel& railsModel() { return _rails; }
    QObject* inboxCards() { return &_inbox; }
    TacticLibraryCardModel& inboxModel() { return _inbox; }
    const TacticLibraryScreenView& view() const { return *_view; }
    const TacticLibraryScreenState& state() const { return _state; }
    TacticLibraryActions& actions() { return *_actions; }
    /// How many times the page took in its streams' values (a change of the query or the selection
    /// alone does not count).
    int rebuildCount() const { return _rebuilds; }
    /// How many builds were shown, whichever thread made them.
    int shownBuilds() const { return _shownBuilds; }
    /// Whether a build is being worked out on a worker.
    bool building() const { return _build.running; }
    /// Runs a pending rebuild now on this thread, also in place of a build still being worked out
    /// (tests; the event loop and a worker run it otherwise).
    void flushRebuild();

    /// The route's `applyView` parameter; empty for none.
    Q_INVOKABLE void setApplyView(const QString& fieldViewId);
    Q_INVOKABLE void setLayoutClass(bool phonePortrait, bool phoneLandscape, bool narrow);

    Q_INVOKABLE void setSearch(const QString& text);
    Q_INVOKABLE void setPlayType(const QString& type);
    Q_INVOKABLE void setListLayout(bool list);
    Q_INVOKABLE void chooseSide(int index);
    Q_INVOKABLE void chooseStyle(int index);
    Q_INVOKABLE void chooseTag(int index);
    Q_INVOKABLE void chooseUsedIn(int index);
    Q_INVOKABLE void chooseUpdated(int index);
    Q_INVOKABLE void chooseSort(int index);
    Q_INVOKABLE void clearChip(int kind);
    Q_INVOKABLE void clearChips();
    /// The scope chip's delete: the scope back to all.
    Q_INVOKABLE void clearScope();
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void cancelApplyView();
    /// The scope toggle outside the phone layouts; choosing "Shared with me" pulls the inbox.
    Q_INVOKABLE void setSharedScope(bool shared);
    /// The filter sheet's model over the current query, owned by the QML that asked for it.
    Q_INVOKABLE corvane::tactics::TacticLibraryFilterSheetModel* openFilterSheet();
    /// The draft's count of the current tab (the sheet's show button), worked out here.
    std::int64_t resultCountOf(const TacticLibraryQuery& draft) const;
    /// The same count as work for a worker: it holds the page's last input and copies what else it
    /// reads, so the page may change meanwhile.
    std::function<std::int64_t()> resultCountWork(const TacticLibraryQuery& draft) const;
    /// The current tab's count as the page shows it, when the shown build answers the page's query
    /// and its input now; none while a change is still worked out.
    std::optional<std::int64_t> shownCount() const;
    /// Takes a query from the filter sheet.
    void applyQuery(const TacticLibraryQuery& query);

    Q_INVOKABLE void startSelection();
    Q_INVOKABLE void exitSelection();
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void select(const QString& tacticId, bool selected);
    /// Back in selection mode leaves it; true when the back was taken.
    Q_INVOKABLE bool handleBack();

    /// A card tap: toggles the tick in selection mode, applies a pending view, opens a shared tactic
    /// through its sport's workspace, else opens the editor.
    Q_INVOKABLE void tap(const QString& tacticId);
    Q_INVOKABLE void longPress(const QString& tacticId);
    Q_INVOKABLE void toggleFavorite(const QString& tacticId);
    /// A card menu entry.
    Q_INVOKABLE void cardAction(const QString& tacticId, const QString& actionId);
    /// A list card swiped from its start edge (delete) or end edge (archive); `swipeAnswered` says
    /// whether the tactic went.
    Q_INVOKABLE void swipe(const QString& tacticId, bool archive);
    Q_INVOKABLE void create();
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void archiveSelected();
    Q_INVOKABLE void assignTagSelected();
    Q_INVOKABLE void shareSelected();

    // The answers to the dialog signals.
    Q_INVOKABLE void answerCreate(const QString& name, const QString& playType, bool fromPhoto = false);
    Q_INVOKABLE void cancelCreate();
    Q_INVOKABLE void answerConfirm(bool confirmed);
    Q_INVOKABLE void answerTag(const QString& key, const QString& value);
    Q_INVOKABLE void cancelTag();

Q_SIGNALS:
    void headerChanged();
    void contentChanged();
    void countsChanged();
    void filtersChanged();
    void searchChanged();
    void createRequested();
    void confirmRequested(const QString& title, const QString& message, const QString& confirmLabel);
    /// The suggestions as "key · value" labels, with their keys and values.
    void tagRequested(const QStringList& labels, const QStringList& keys, const QStringList& values);
    void toastRequested(const QString& text, bool error);
    void swipeAnswered(const QString& tacticId, bool done);
    /// The share dialog belongs to the sharing module: the hosting route opens it, for `tacticId`
    /// and, in a bulk share, the other selected tactics.
    void shareDialogRequested(const QString& tacticId, const QStringList& otherIds);

private:
    class Ui;
    struct Watches;

    void start();
    /// A toast for each copy the sync made since the library was shown.
    void tellNewCopies();
    void scheduleRebuild();
    /// Takes in the streams' latest values and asks for a build.
    void rebuild();
    /// The streams followed for the active workspace and the shared tactics.
    void followWatches();
    /// A build of the query over the last input, on a worker; while one runs, one more follows it
    /// with whatever changed meanwhile, and only the newest is shown.
    void requestBuild();
    void startBuild();
    /// The index of one input's tactics as a build lists them.
    struct Index {
        /// The input it was made of, compared by owner: a new input is another value of the streams.
        std::weak_ptr<const TacticLibraryScreenInput> input;
        TacticLibraryScope rows = TacticLibraryScope::workspace;
        std::shared_ptr<const TacticLibraryIndex> index;

        bool of(const std::shared_ptr<const TacticLibraryScreenInput>& in, TacticLibraryScope scope) const {
            return index && rows == scope && !input.owner_before(in) && !in.owner_before(input);
        }
        /// This index when it is of `in` and `scope`, else a new one made from it.
        Index over(const std::shared_ptr<const TacticLibraryScreenInput>& in, TacticLibraryScope scope) const;
    };
    /// A worker's build, the rails' changes from the build shown when it started, and the index it
    /// read.
    struct Built {
        std::shared_ptr<TacticLibraryScreenView> view;
        std::shared_ptr<TacticLibraryRailsPlan> plan;
        Index index;
    };
    /// A worker's build back on the page's thread: shown when it is the newest.
    void built(std::uint64_t generation, Built built, std::shared_ptr<const TacticLibraryScreenInput> input,
               Timestamp now);
    /// Shows a build and the input it was made of; `plan`, when the build came with one, spares the
    /// rails matching their rows.
    void present(TacticLibraryScreenView built, std::shared_ptr<const TacticLibraryScreenInput> input,
                 Timestamp now, std::shared_ptr<const TacticLibraryRailsPlan> plan = nullptr);
    /// Shows the current build again with the page's state now: the rails, counts, texts and menus.
    void show();
    TacticLibraryScreenInput input() const;
    /// A change of the query: a new build.
    void changeQuery(const std::function<void(TacticLibraryScreenState&)>& change);
    /// A change of the selection: the shown build again, with the new ticks and counts.
    void changeSelection(const std::function<void(TacticLibraryScreenState&)>& change);
    std::vector<std::string> selection() const;
    /// "attack" or "defense": the tab the query stands on.
    std::string currentType() const;
    std::optional<db::FieldView> pendingView() const;
    void run(QFuture<void> future);
    /// Follows the sports and extra field views the shared tactics need.
    void followShared();
    void rebuildInbox(const TacticLibraryScreenInput& in, Timestamp now);
    /// The item of a card of the library or of the inbox pane, or null.
    const TacticLibraryItem* itemOf(const std::string& tacticId) const;
    bool isShared(const std::string& tacticId) const;
    void openShared(const TacticLibraryItem& item);
    void refreshInbox() const;

    Dependencies _deps;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::shared_ptr<Ui> _ui;
    std::unique_ptr<TacticLibraryActions> _actions;
    std::unique_ptr<Watches> _watches;
    TacticLibraryScreenState _state;
    TacticLibraryLayoutClass _layout;
    /// What the last rebuild read from the streams, shared with a build's worker.
    std::shared_ptr<const TacticLibraryScreenInput> _input;
    /// The input of the build shown now.
    std::shared_ptr<const TacticLibraryScreenInput> _shownInput =
        std::make_shared<const TacticLibraryScreenInput>();
    struct {
        /// Raised by every change a build must answer; a build of an older one is not shown.
        std::uint64_t generation = 0;
        /// The generation of the build shown now.
        std::uint64_t shown = 0;
        bool running = false;
        /// A change came while a build ran.
        bool again = false;
    } _build;
    /// The index of the last input's tactics once a build made it: each change of the query only
    /// filters its items; a new input's index is made from it on the next build's worker.
    Index _index;
    /// The build shown now; a worker reads its rails to work out the rows' changes.
    std::shared_ptr<const TacticLibraryScreenView> _view = std::make_shared<const TacticLibraryScreenView>();
    /// The rails' changes to the build being shown, until `show` applies them.
    std::shared_ptr<const TacticLibraryRailsPlan> _railsPlan;
    std::string _applyViewId;
    TacticLibraryRailsModel _rails;
    TacticLibraryCardModel _inbox;
    /// The cards of the library that show as shared (phone layouts only).
    TacticLibrarySharers _sharers;
    TacticLibraryHeaderValue _header;
    TacticLibraryContentValue _content;
    TacticLibraryCountsValue _counts;
    TacticLibraryFiltersValue _filters;
    QString _search;
    PostedTask _rebuildTask{this, [this] {
                                rebuild();
                            }};
    PostedTask _showTask{this, [this] {
                             show();
                         }};
    int _rebuilds = 0;
    int _shownBuilds = 0;
    /// `flushRebuild` builds in place: a rebuild it runs starts no worker.
    bool _flushing = false;
    /// When the shown build was made: its cards' edit ages count from then.
    Timestamp _showNow{};
    std::optional<QPromise<std::optional<TacticCreateAnswer>>> _createAnswer;
    std::optional<QPromise<bool>> _confirmAnswer;
    std::optional<QPromise<std::optional<TacticTag>>> _tagAnswer;
};

}  // namespace corvane::tactics
