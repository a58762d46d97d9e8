// How every screen looks, through the whole application over a database file with content: each
// route, with the sheets, dialogs and panels a coach opens on it, at the four form factors in the
// light and the dark theme. Generic rules are read off the item tree and the window's pixels: a
// control that asks for an icon draws one, a filled field shows its label, nothing stands under a
// system inset or outside the window, no text is cut unless its screen lets it end with an
// ellipsis, no two texts overlap, and the controls the look table names have their look and icon.
// Each state that breaks a rule is saved as a screenshot with the offending controls framed in red,
// and named in the failure.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/corvane_app.h"
#include "app/startup/session_bootstrap.h"
#include "core/json/json_read.h"
#include "core/sports/built_in_field_views.h"
#include "features/authentication/domain/session_state.h"
#include "features/matches/data/match_providers.h"
#include "features/matches/data/match_repository.h"
#include "features/roster/data/player_providers.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/teams/data/team_providers.h"
#include "shared/l10n/theme_mode_controller.h"
#include "shared/theme/ui_adapter_object.h"
#include "tests/app/coach_road/coach_road.h"
#include "tests/app/match_road/match_road_fixture.h"
#include "tests/app/shell_fixture.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/control_look.h"
#include "tests/support/layout_audit.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::await;
using testing::CoachRoad;
using testing::waitUntil;

/// A window the app is looked at in: its size, the platform the layout assumes, and the system's
/// insets (status bar and home indicator upright, the notch's sides held sideways).
struct LookForm {
    const char* label;
    QSize size;
    std::optional<TargetPlatform> platform;
    QMarginsF insets;
};

const LookForm kForms[] = {
    {"desktop", {1440, 900}, std::nullopt, {}},
    {"tablet", {1024, 768}, TargetPlatform::android, {0, 24, 0, 20}},
    {"phone", {390, 844}, TargetPlatform::android, {0, 47, 0, 34}},
    {"phone-landscape", {844, 390}, TargetPlatform::android, {20, 0, 20, 21}},
};

/// Where the screenshots and the list of faults go: CORVANE_LOOK_DIR, else `look-shots` in the
/// test's working folder.
QString outputFolder() {
    const QString named = qEnvironmentVariable("CORVANE_LOOK_DIR");
    return QDir(named.isEmpty() ? QDir::current().filePath(QStringLiteral("look-shots")) : named)
        .absolutePath();
}

/// One broken rule in one state of the app.
struct Finding {
    std::string rule;
    std::string state;
    std::string what;
};

/// The content a coach has made: a club with a squad and an opponent, a tactic whose board holds
/// players, a pass and a note, a match that presents it, an own field view and notifications.
struct Content {
    std::string tacticId;
    std::string noteId;
    std::string clubId;
    std::string playerId;
    std::string matchId;
    std::string fieldViewId;
};

/// The rules, applied to one state of a window after another, with what broke them.
class LookChecker {
public:
    LookChecker(const LookForm& form, bool dark) : _form(form), _dark(dark) {
        std::string error;
        _table = testing::readLookTable(QStringLiteral(CORVANE_LOOK_TABLE), error);
        EXPECT_TRUE(error.empty()) << error;
        _clock.start();
    }

    const std::vector<Finding>& findings() const { return _findings; }
    std::string suffix() const { return std::string(_form.label) + (_dark ? "-dark" : "-light"); }
    /// A state that could not be reached, with why.
    void unreached(const std::string& state, const std::string& why) {
        _findings.push_back({"reach", state, why});
        ADD_FAILURE() << state << ": " << why << " (" << suffix() << ")";
    }

    /// The part of each edge the app must keep clear, as the layout adapter of `harness` reads the
    /// system's insets it was given.
    static UiAdapterObject* adapterOf(testing::ScreenHarness& harness) {
        return harness.engine().singletonInstance<UiAdapterObject*>(
            qmlTypeId("Corvane.Theme", 1, 0, "AppUi"));
    }
    void giveInsets(testing::ScreenHarness& harness) const {
        if (UiAdapterObject* ui = adapterOf(harness)) {
            ui->setSystemInsetLeft(_form.insets.left());
            ui->setSystemInsetTop(_form.insets.top());
            ui->setSystemInsetRight(_form.insets.right());
            ui->setSystemInsetBottom(_form.insets.bottom());
        }
    }
    static QMarginsF safeArea(testing::ScreenHarness& harness) {
        UiAdapterObject* ui = adapterOf(harness);
        return ui == nullptr ? QMarginsF()
                             : QMarginsF(ui->safeAreaLeft(), ui->safeAreaTop(), ui->safeAreaRight(),
                                         ui->safeAreaBottom());
    }

    /// Checks the state `state` of `harness`'s window under `scope` once it has come to rest, keeps
    /// what breaks a rule and saves the screenshot of a state that breaks one.
    void look(testing::ScreenHarness& harness, const std::string& state, QQuickItem* scope) {
        if (scope == nullptr) {
            return;
        }
        // The pointer leaves the window, so that no tooltip of the last click stays up in the shot.
        QTest::mouseMove(&harness.window(), QPoint(-1, -1));
        harness.settleTransitions();
        std::fprintf(stderr, "look at %s (%s) after %lld ms\n", state.c_str(), suffix().c_str(),
                     static_cast<long long>(_clock.elapsed()));
        const QSize size = harness.window().size();
        const QImage shot = harness.window().grabWindow();
        std::vector<Finding> found;
        std::vector<QRectF> marks;
        const auto add = [&](const std::string& rule, const std::string& what) {
            found.push_back({rule, state, what});
        };
        for (const std::string& fault : testing::layoutFaults(scope, size)) {
            add(fault.starts_with("overlap") ? "overlap" : "window", fault);
        }
        for (const std::string& fault : testing::insetFaults(scope, size, safeArea(harness))) {
            add(fault.starts_with("outside") ? "window" : "inset", fault);
        }
        for (const std::string& fault : testing::cutTexts(scope, _table.elidingKeys())) {
            add("cut", "cut: " + fault);
        }
        for (const auto& fault : testing::blankIcons(scope, shot)) {
            add("icon", fault.what);
            marks.push_back(fault.box);
        }
        for (const auto& fault : testing::hiddenLabels(scope)) {
            add("label", fault.what);
            marks.push_back(fault.box);
        }
        for (const auto& fault : testing::wrongLooks(scope, _table, QString::fromLatin1(_form.label))) {
            add("variant", fault.what);
            marks.push_back(fault.box);
        }
        if (found.empty()) {
            return;
        }
        const QString folder = outputFolder();
        QDir().mkpath(folder);
        const QString file = folder + "/" + QString::fromStdString(state + "-" + suffix()) + ".png";
        QImage marked = shot.convertToFormat(QImage::Format_ARGB32);
        {
            QPainter painter(&marked);
            painter.setPen(QPen(QColor(0xFFE0202A), 2));
            for (const QRectF& box : marks) {
                painter.drawRect(box.adjusted(-1, -1, 1, 1));
            }
        }
        marked.save(file);
        std::string list;
        for (Finding& finding : found) {
            list += "\n  [" + finding.rule + "] " + finding.what;
            _findings.push_back(std::move(finding));
        }
        ADD_FAILURE() << state << " (" << suffix() << ") breaks " << found.size() << " rule(s), see "
                      << file.toStdString() << ":" << list;
    }

    /// Writes the findings, one a line (rule, state, form factor, theme, what), to the output folder.
    void writeFindings() const {
        const QString folder = outputFolder();
        QDir().mkpath(folder);
        QFile file(folder + "/findings-" + QString::fromStdString(suffix()) + ".tsv");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return;
        }
        QTextStream out(&file);
        for (const Finding& finding : _findings) {
            out << QString::fromStdString(finding.rule) << '\t' << QString::fromStdString(finding.state)
                << '\t' << _form.label << '\t' << (_dark ? "dark" : "light") << '\t'
                << QString::fromStdString(finding.what) << '\n';
        }
    }

private:
    LookForm _form;
    bool _dark;
    testing::LookTable _table;
    std::vector<Finding> _findings;
    QElapsedTimer _clock;
};

/// Holds a form's platform while a window of it lives.
struct HeldPlatform {
    explicit HeldPlatform(std::optional<TargetPlatform> platform) { setTargetPlatformOverride(platform); }
    ~HeldPlatform() { setTargetPlatformOverride(std::nullopt); }
    HeldPlatform(const HeldPlatform&) = delete;
    HeldPlatform& operator=(const HeldPlatform&) = delete;
};

class LookRun {
public:
    LookRun(const LookForm& form, bool dark, LookChecker& checker)
        : _checker(checker), _platform(form.platform) {
        _app = std::make_unique<AppStart>(
            _file.path(), form.size, std::vector<ProviderOverride>{}, AppConfig{},
            [dark](ProviderContainer& container) {
                if (dark) {
                    container.read(sharedPreferencesProvider)->setString("theme_mode", "dark");
                }
            });
        _road = std::make_unique<CoachRoad>(*_app);
        checker.giveInsets(*_app);
    }
    ~LookRun() {
        _app->router().go(std::string("/notifications"));
        endTurn();
        _road.reset();
        _app.reset();
        endTurn();
    }
    /// What a turn of the app's own event loop ends with: the pages left behind are deleted (the
    /// test drives the app from outside any event, where deferred deletes wait).
    static void endTurn() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testing::drainEvents();
    }

    AppStart& app() { return *_app; }
    CoachRoad& road() { return *_road; }
    std::string suffix() const { return _checker.suffix(); }
    void look(const std::string& state, QQuickItem* scope) { _checker.look(*_app, state, scope); }
    void unreached(const std::string& state, const std::string& why) { _checker.unreached(state, why); }

    /// The content, made as a coach makes it: the sport chosen on the first start, the tactic in the
    /// library's dialog and the editor, the rest through the repositories the screens write with.
    Content makeContent() {
        Content made;
        if (_road->waitFor(QStringLiteral("first-run-sport-screen"))) {
            look("first-run", _app->root);
        } else {
            _checker.unreached("first-run", "the first start showed no sport question");
        }
        [&] {
            ASSERT_NO_FATAL_FAILURE(_road->chooseFootball());
        }();
        made.tacticId = testing::buildPassTactic(*_app, *_road);
        EXPECT_FALSE(made.tacticId.empty()) << "the tactic could not be made";
        ProviderContainer& c = _app->container();
        if (!made.tacticId.empty()) {
            tactics::BoardNoteStyle note;
            note.body = "Hold the line until the pass";
            made.noteId =
                await(c.read(tactics::tacticRepositoryProvider)->addNote(made.tacticId, {0.7, 0.7}, note)).id;
        }
        auto teams = c.read(teams::teamRepositoryProvider);
        const db::Team club = await(teams->create("club", "FC Harbour Athletic"));
        const db::Team opponent = await(teams->create("opponent", "Northside Rovers"));
        made.clubId = club.id;
        auto players = c.read(roster::playerRepositoryProvider);
        const char* names[] = {"Alexandra Kowalczyk-Brennan", "Sam Ode", "Jo Lindqvist", "Mateus Carvalho"};
        const char* positions[] = {"GK", "CB", "CM", "ST"};
        for (int i = 0; i < 4; ++i) {
            roster::PlayerRepository::NewPlayer player;
            player.teamId = club.id;
            player.displayName = names[i];
            player.primaryPositionCode = positions[i];
            player.shirtNumber = std::int64_t{i + 1};
            const db::Player created = await(players->create(player));
            if (i == 0) {
                made.playerId = created.id;
            }
        }
        auto matches = c.read(matches::matchRepositoryProvider);
        made.matchId =
            await(matches->create({.homeTeamId = club.id, .awayTeamId = opponent.id, .status = "upcoming"}))
                .id;
        if (!made.tacticId.empty()) {
            const db::Tactic tactic =
                await(c.read(tactics::tacticRepositoryProvider)->getById(made.tacticId));
            await(matches->addFromCatalog(made.matchId, tactic));
        }
        AppDatabase& database = *c.read(appDatabaseProvider);
        const std::string workspace =
            await(database.customSelect("SELECT id FROM workspaces LIMIT 1")).front().text("id");
        const Timestamp at = SystemClock::shared()->now();
        made.fieldViewId = "look-view";
        await(database.insert(db::FieldViewsCompanion{
            .id = made.fieldViewId,
            .workspaceId = workspace,
            .sportId = "football",
            .name = "Main stand, halfway line",
            .cameraConfig = json::compact(sports::BuiltInFieldViews::broadcastCamera().toJson()),
            .createdAt = at,
            .updatedAt = at}));
        for (int i = 0; i < 3; ++i) {
            await(database.insertRow(
                db::ContentNotification{"look-n" + std::to_string(i), SessionState::kLocalUserId, "comment",
                                        "tactic", made.tacticId, "ana", "look-r" + std::to_string(i),
                                        at - std::chrono::minutes(i), std::nullopt, std::nullopt}));
        }
        return made;
    }

    /// Goes to `location` and waits for `shown`; whether it came. `fresh` first leaves a page
    /// already there, so that it opens as it does for a coach who comes to it, nothing left open.
    bool go(const std::string& location, const char* shown, bool fresh = false) {
        if (fresh && _app->router().location() == location) {
            _app->router().go(std::string("/notifications"));
            endTurn();
            _road->waitFor(QStringLiteral("notifications-screen"));
        }
        _app->router().go(location);
        endTurn();
        if (!_road->waitFor(QString::fromLatin1(shown))) {
            _checker.unreached(location, std::string("never showed ") + shown);
            return false;
        }
        return true;
    }
    /// The shown item named `name` anywhere in the window, or the item of the shown popup (a dialog,
    /// a sheet) of that name; null without one.
    QQuickItem* shown(const QString& name) {
        if (QQuickItem* item = _road->find(name)) {
            return item;
        }
        std::vector<QObject*> open{_app->window().contentItem()};
        while (!open.empty()) {
            QObject* object = open.back();
            open.pop_back();
            if (object->objectName() == name && object->inherits("QQuickPopup") &&
                object->property("visible").toBool()) {
                auto* content = object->property("contentItem").value<QQuickItem*>();
                return content != nullptr && content->parentItem() != nullptr ? content->parentItem()
                                                                              : content;
            }
            const QObjectList children = object->children();
            open.insert(open.end(), children.begin(), children.end());
            if (auto* item = qobject_cast<QQuickItem*>(object)) {
                for (QQuickItem* child : item->childItems()) {
                    if (!children.contains(child)) {
                        open.push_back(child);
                    }
                }
            }
        }
        return nullptr;
    }
    /// The shown text of the window's overlay (an open menu's rows) that reads `text`.
    QQuickItem* reading(const QString& text) {
        std::function<QQuickItem*(QQuickItem*, bool)> search = [&](QQuickItem* item,
                                                                   bool overlay) -> QQuickItem* {
            if (!item->isVisible()) {
                return nullptr;
            }
            overlay = overlay || item->inherits("QQuickOverlay");
            if (overlay && item->inherits("QQuickText") && item->property("text").toString() == text) {
                return item;
            }
            for (QQuickItem* child : item->childItems()) {
                if (QQuickItem* found = search(child, overlay)) {
                    return found;
                }
            }
            return nullptr;
        };
        return search(_app->window().contentItem(), false);
    }
    /// The control a step of a path names: a key, or "text:" and what the control reads.
    QQuickItem* stepTarget(const std::string& step) {
        return step.starts_with("text:") ? reading(QString::fromStdString(step.substr(5)))
                                         : _road->find(QString::fromStdString(step));
    }
    /// Follows the first of `paths` whose first control the page shows, clicking each control where
    /// it stands once it has come, and waits for one of `opened` (items or popups); what it opened,
    /// null when it did not. Without `everywhere`, a page that shows none of the paths' controls at
    /// this size is no fault: the layer is offered at other sizes only.
    QQuickItem* open(const std::string& state, const std::vector<std::vector<std::string>>& paths,
                     const std::vector<const char*>& opened, bool everywhere = true) {
        // The page has come to rest: a control it does not show now is not on it at this size.
        _app->settleTransitions();
        const auto path = std::find_if(
            paths.begin(), paths.end(),
            [&](const std::vector<std::string>& steps) { return stepTarget(steps.front()) != nullptr; });
        if (path == paths.end()) {
            if (everywhere) {
                _checker.unreached(state, "the page shows none of the controls that open it");
            }
            return nullptr;
        }
        for (const std::string& step : *path) {
            QQuickItem* target = nullptr;
            if (!waitUntil([&] { return (target = stepTarget(step)) != nullptr; }) ||
                !testing::clickSettled(_app->window(), target,
                                       testing::SettledClick{std::nullopt, true, false, step.c_str()})) {
                _checker.unreached(state, "no " + step + " to click");
                return nullptr;
            }
        }
        QQuickItem* found = nullptr;
        if (!waitUntil([&] {
                for (const char* name : opened) {
                    if ((found = shown(QString::fromLatin1(name))) != nullptr) {
                        return true;
                    }
                }
                return false;
            })) {
            _checker.unreached(state, "clicking " + path->back() + " opened nothing");
            return nullptr;
        }
        return found;
    }
    /// The layer `item` stands in: the popup around it when it is one of the window's overlay,
    /// else the root view.
    QQuickItem* layerOf(QQuickItem* item) {
        for (QQuickItem* at = item; at != nullptr && at->parentItem() != nullptr; at = at->parentItem()) {
            if (at->parentItem()->inherits("QQuickOverlay")) {
                return at;
            }
        }
        return _app->root;
    }
    /// Closes what the last `open` opened: Escape, as a coach with a keyboard does.
    void dismiss() {
        _app->nextFrame();
        QTest::keyClick(&_app->window(), Qt::Key_Escape);
        _app->settleTransitions();
    }

private:
    LookChecker& _checker;
    HeldPlatform _platform;
    testing::TempDatabase _file;
    std::unique_ptr<AppStart> _app;
    std::unique_ptr<CoachRoad> _road;
};

/// Every route with its content, and what a coach opens on it.
void lookEverywhere(LookRun& run) {
    const Content made = run.makeContent();
    ASSERT_FALSE(made.tacticId.empty());
    AppStart& app = run.app();
    const auto page = [&](const std::string& state, const std::string& location, const char* shown) {
        if (run.go(location, shown)) {
            run.look(state, app.root);
            return true;
        }
        return false;
    };
    // A sheet, dialog, menu or panel opened on the page at `location` by one of `paths` (the
    // controls clicked in turn), checked in its layer.
    using Paths = std::vector<std::vector<std::string>>;
    const auto layer = [&](const std::string& state, const std::string& location, const char* pageShown,
                           const Paths& paths, const std::vector<const char*>& opened,
                           bool everywhere = true) {
        if (!run.go(location, pageShown, true)) {
            return;
        }
        if (QQuickItem* found = run.open(state, paths, opened, everywhere)) {
            run.look(state, run.layerOf(found));
            run.dismiss();
        }
    };

    page("matches-library", "/matches", "matches-library-screen");
    layer("matches-new-dialog", "/matches", "matches-library-screen", {{"matches-new"}},
          {"matches-new-dialog"});
    // The narrow libraries gather their filters in a sheet.
    layer("matches-filters", "/matches", "matches-library-screen", {{"library-filters"}},
          {"match-filters-sheet"}, false);
    page("tactics-library", "/tactics", "tactics-library-screen");
    layer("tactics-filters", "/tactics", "tactics-library-screen", {{"library-filters"}},
          {"tactic-filters-sheet"}, false);
    layer("tactic-create-dialog", "/tactics", "tactics-library-screen", {{"tactics-new"}},
          {"tactic-create-dialog"});

    const std::string editor = "/tactics/" + made.tacticId;
    page("tactic-editor", editor, "editor-canvas");
    // The phone's bar gathers what the wider bars show in a menu.
    layer("editor-overflow-menu", editor, "editor-canvas", {{"editor-overflow"}}, {"menu-surface"}, false);
    layer("editor-catalog", editor, "editor-canvas",
          {{"players-tool"}, {"editor-overflow", "overflow-players"}},
          {"catalog-panel", "players-catalog-menu"});
    layer("editor-camera-panel", editor, "editor-canvas",
          {{"camera-view"}, {"phone-camera-menu"}, {"editor-overflow", "text:Camera"}},
          {"tactic-camera-panel", "camera-panel"});
    layer("editor-board-preferences", editor, "editor-canvas",
          {{"board-settings"}, {"editor-overflow", "text:Preferences"}}, {"board-preferences-close"});
    layer("editor-timeline", editor, "editor-canvas", {{"timeline-tool"}}, {"timeline-bar"});
    if (run.go(editor, "editor-canvas", true)) {
        // The note panel opens on a tap on the note's card.
        std::optional<QPoint> card;
        waitUntil([&] { return (card = run.road().boardEntry("note-" + made.noteId)).has_value(); });
        if (card && run.road().tapBoard(*card, "the note") &&
            waitUntil([&] { return run.shown(QStringLiteral("note-style-panel")) != nullptr; })) {
            run.look("editor-note-panel", app.root);
        } else {
            run.unreached("editor-note-panel", "a tap on the note opened no note panel");
        }
    }
    page("tactic-details", "/tactics/" + made.tacticId + "/edit", "tactic-details-page");

    page("teams-library", "/teams", "teams-library-screen");
    layer("teams-create", "/teams", "teams-library-screen", {{"teams-new"}}, {"teams-create-choice"});
    layer("team-create-dialog", "/teams", "teams-library-screen", {{"teams-new", "teams-create-blank"}},
          {"teams-create-dialog"});
    layer("teams-filters", "/teams", "teams-library-screen", {{"library-filters"}}, {"team-filters-sheet"},
          false);
    page("roster", "/teams/" + made.clubId, "roster-screen");
    layer("player-sheet", "/teams/" + made.clubId, "roster-screen", {{"roster-add-player"}},
          {"player-editor-sheet-host", "player-editor-route-screen"});
    page("player-editor", "/teams/" + made.clubId + "/players/" + made.playerId,
         "player-editor-route-screen");

    const std::string match = "/matches/" + made.matchId;
    page("match-workspace", match, "match-board-canvas");
    layer("match-overview", match, "match-board-canvas", {{"match-navigate"}}, {"match-overview"});
    // An upright phone keeps adding and exporting in the header's menu.
    layer("match-catalog", match, "match-board-canvas", {{"match-add-tactic"}}, {"match-catalog"}, false);
    layer("match-export", match, "match-board-canvas", {{"match-export"}}, {"match-export-panel"}, false);

    page("field-views", "/field-views", "field-views-screen");
    page("field-views-mine", "/field-views?tab=mine", "field-views-screen");
    page("field-view-editor", "/field-views/" + made.fieldViewId, "field-view-editor-screen");

    if (page("settings", "/settings", "settings-screen")) {
        for (const char* pane :
             {"language", "board", "sports", "workspace", "people", "account", "diagnostics"}) {
            const std::string key = std::string("settings-pane-") + pane;
            if (run.road().find(QString::fromStdString(key)) != nullptr &&
                run.road().clickKey(QString::fromStdString(key))) {
                run.look("settings-" + std::string(pane), app.root);
                run.go("/settings", "settings-screen");
            }
        }
    }
    page("people-settings", "/settings/people", "people-settings-screen");
    page("sync-diagnostics", "/settings/diagnostics", "sync-diagnostics-screen");
    layer("sync-diagnostics-menu", "/settings/diagnostics", "sync-diagnostics-screen",
          {{"sync-diagnostics-overflow"}}, {"menu-surface"});
    page("notifications", "/notifications", "notifications-screen");

    // The share dialog, asked for by the library's card menu.
    if (run.go("/matches", "matches-library-screen")) {
        QObject* model =
            run.road().find(QStringLiteral("matches-library-screen"))->property("model").value<QObject*>();
        if (model != nullptr) {
            QMetaObject::invokeMethod(model, "shareDialogRequested",
                                      Q_ARG(QString, QString::fromStdString(made.matchId)));
            if (run.road().waitFor(QStringLiteral("share-nickname"))) {
                run.look("share-dialog", run.layerOf(run.road().find(QStringLiteral("share-nickname"))));
                run.dismiss();
            }
        }
    }
}

/// The root view over a container of the shell's doubles, for the pages a local start never shows.
struct ShellWindow : testing::ScreenHarness {
    ShellWindow(testing::ShellFixture& shell, QSize size)
        : ScreenHarness({nullptr, size, std::nullopt}), app(*shell.container) {
        app.prepare(qml.engine());
        root = qml.load(QUrl(CorvaneApp::kRootQml));
        EXPECT_NE(root, nullptr) << qml.error();
        showActive();
    }
    ~ShellWindow() { close(); }
    CorvaneApp app;
};

/// The sign-in page, shown to a coach signed out of a start with a backend; with `apple` as on an
/// Apple platform, where the page offers Apple's sign-in too.
void lookAtSignIn(const LookForm& form, bool dark, LookChecker& checker, bool apple = false) {
    const std::optional<TargetPlatform> mobile = form.platform ? std::optional(TargetPlatform::iOS) : std::nullopt;
    HeldPlatform platform(apple ? mobile.value_or(TargetPlatform::macOS) : form.platform);
    const std::string state = apple ? "sign-in-apple" : "sign-in";
    testing::ShellFixture shell(StartupSession::signedOut(), true);
    if (dark) {
        shell.preferences->setString("theme_mode", "dark");
    }
    ShellWindow window(shell, form.size);
    checker.giveInsets(window);
    if (!waitUntil([&] { return window.visible(QStringLiteral("auth-screen")) != nullptr; })) {
        checker.unreached(state, "a signed-out start showed no sign-in page");
        return;
    }
    checker.look(window, state, window.root);
}

class LookCheck : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(LookCheck, EveryScreenFollowsTheLookRules) {
    const LookForm& form = kForms[std::get<0>(GetParam())];
    const bool dark = std::get<1>(GetParam());
    LookChecker checker(form, dark);
    {
        LookRun run(form, dark, checker);
        lookEverywhere(run);
    }
    lookAtSignIn(form, dark, checker);
    lookAtSignIn(form, dark, checker, true);
    checker.writeFindings();
    std::map<std::string, int> perRule;
    for (const Finding& finding : checker.findings()) {
        ++perRule[finding.rule];
    }
    std::string counts;
    for (const auto& [rule, count] : perRule) {
        counts += " " + rule + "=" + std::to_string(count);
    }
    EXPECT_TRUE(checker.findings().empty())
        << checker.suffix() << ":" << counts << " (screens in " << outputFolder().toStdString() << ")";
}

std::string lookName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
    std::string name = kForms[std::get<0>(info.param)].label;
    std::replace(name.begin(), name.end(), '-', '_');
    return name + (std::get<1>(info.param) ? "_dark" : "_light");
}

INSTANTIATE_TEST_SUITE_P(Forms, LookCheck, ::testing::Combine(::testing::Range(0, 4), ::testing::Bool()),
                         lookName);

}  // namespace
}  // namespace corvane
