#pragma once

// One offscreen window and engine for the screen tests: a screen loaded at a form factor's size and
// platform in the light or dark theme, its items found by their test ids (objectName), driven with
// QTest, and saved as a PNG when CORVANE_SHOTS_DIR names a folder (run under Xvfb on the xcb
// platform to see the screens as a coach does). `KitFixture` loads inline QML over the same window
// for the tests of the UI kit's components and of the views built from them.
#include <gtest/gtest.h>

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/layout/app_ui_adapter.h"
#include "core/providers/provider_container.h"
#include "core/storage/shared_preferences.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"
#include "shared/widgets/ui_kit.h"
#include "tests/support/item_search.h"
#include "tests/support/qml_fixture.h"
#include "tests/support/qt_wait.h"
#include "tests/support/settled_click.h"

namespace corvane::testing {

/// A window size with the platform the layout adapter assumes for it (none: the build's own).
/// `label` names the size in screenshot files; without one, a shot's name is the whole file name.
struct FormFactor {
    const char* label;
    QSize size;
    std::optional<TargetPlatform> platform;
};

/// The form factors the screens are checked at besides a desktop window of their own size.
inline constexpr FormFactor kTablet{"tablet", {1024, 768}, TargetPlatform::android};
inline constexpr FormFactor kPhone{"phone", {390, 844}, TargetPlatform::android};
inline constexpr FormFactor kPhoneLandscape{"phone-landscape", {844, 390}, TargetPlatform::android};

/// Whether screenshots are asked for: CORVANE_SHOTS_DIR names their folder.
inline bool shotsWanted() {
    return !qEnvironmentVariableIsEmpty("CORVANE_SHOTS_DIR");
}

/// Whether the screenshots of a run are asked for in the dark theme (CORVANE_SHOTS_DARK=1).
inline bool shotsDark() {
    return qgetenv("CORVANE_SHOTS_DARK") == "1";
}

/// The app's catalog in English, the language the screen tests read their texts in.
inline std::unique_ptr<AppCatalog> englishCatalog() {
    return std::make_unique<AppCatalog>(std::make_shared<LocaleController>(SharedPreferences::inMemory()),
                                        [] { return Locale("en"); });
}

/// A container over `overrides` that runs its scheduled work on the event loop, as the app's does.
inline std::unique_ptr<ProviderContainer> containerOnEventLoop(std::vector<ProviderOverride> overrides) {
    auto container = std::make_unique<ProviderContainer>(std::move(overrides));
    container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    return container;
}

class ScreenHarness {
public:
    /// Where `item` and `visible` look: below the loaded root, or in the whole window (popups live
    /// in its overlay, outside the root).
    enum class Scope { root, window };

    explicit ScreenHarness(FormFactor form = {"desktop", {800, 600}, std::nullopt}, bool dark = false)
        : _form(form), _dark(dark) {
        if (form.platform) {
            setTargetPlatformOverride(form.platform);
        }
        qml.window().resize(form.size);
    }
    ~ScreenHarness() { close(); }
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    /// Releases the screen, the window and the engine; a test's harness whose screens refer to
    /// members of its own (a container, a catalog) calls it first in its destructor.
    void close() {
        if (_closed) {
            return;
        }
        _closed = true;
        root = nullptr;
        if (_form.platform) {
            setTargetPlatformOverride(std::nullopt);
        }
        drainEvents();
        qml.close();
    }

    const FormFactor& form() const { return _form; }
    bool dark() const { return _dark; }
    QQuickWindow& window() { return qml.window(); }
    QQmlEngine& engine() { return qml.engine(); }

    /// The app's style in the harness's theme, with `catalog`'s texts.
    void styleApp(AppCatalog& catalog) {
        ThemeObject::of(&qml.engine())->setDark(_dark);
        installAppStyle(qml.engine());
        AppCatalog::provideTo(qml.engine(), &catalog);
    }
    /// Hands the layout adapter this window, as the app's root view does.
    void adaptToWindow() {
        if (UiAdapterObject* ui = adapter()) {
            ui->setWindow(&qml.window());
        }
    }

    /// The layout adapter of the engine (the singleton `AppUi`).
    UiAdapterObject* adapter() {
        return qml.engine().singletonInstance<UiAdapterObject*>(qmlTypeId("Corvane.Theme", 1, 0, "AppUi"));
    }
    /// Reports the system's insets of a phone or tablet to the layout adapter, as the platform does
    /// (a notch or status bar at the top, the home indicator or gesture bar at the bottom).
    void setSystemInsets(const EdgeInsets& insets) {
        UiAdapterObject* ui = adapter();
        ui->setSystemInsetLeft(insets.left);
        ui->setSystemInsetTop(insets.top);
        ui->setSystemInsetRight(insets.right);
        ui->setSystemInsetBottom(insets.bottom);
    }

    /// Gathers the engine's QML warnings into `warnings` from now on.
    void collectWarnings() {
        QObject::connect(&qml.engine(), &QQmlEngine::warnings, &qml.engine(),
                         [this](const QList<QQmlError>& list) {
                             for (const QQmlError& error : list) {
                                 warnings.push_back(error.toString().toStdString());
                             }
                         });
    }

    /// Loads `url` as the window's content and shows the window; the root, or null with
    /// `qml.error()` set.
    QQuickItem* show(const QUrl& url, const QByteArray& source = {}) {
        root = qml.load(url, source);
        showActive();
        return root;
    }
    /// Shows the window as the one the keys reach. Without a window manager (xcb under Xvfb) a window
    /// is activated only when asked, by a pointer press through the platform or a request, and QTest's
    /// events bypass the platform: a key would reach neither the window's shortcuts nor its focused
    /// item. Offscreen activates each window it shows.
    void showActive() {
        qml.window().show();
        qml.window().requestActivate();
        waitUntil([&] { return qml.window().isActive(); });
    }
    /// Loads `screen` with the properties `properties` (a QML expression) in a Loader of a wrapper
    /// that hands the layout adapter its window, as the router shows a screen; whether it loaded in
    /// `timeoutMs`.
    bool showInLoader(const QString& screen, const QString& properties, int timeoutMs = hangBoundMs()) {
        const QByteArray source = QStringLiteral(R"(
            import QtQuick
            import Corvane.Theme
            Item {
                readonly property var shown: Window.window
                onShownChanged: AppUi.window = shown
                Loader {
                    objectName: "screen-loader"
                    anchors.fill: parent
                    Component.onCompleted: setSource("%1", %2)
                }
            }
        )")
                                      .arg(screen, properties)
                                      .toUtf8();
        root = qml.load(QUrl(QStringLiteral("qrc:/corvane/tests/screen.qml")), source);
        if (root == nullptr) {
            return false;
        }
        showActive();
        return waitUntil(
            [&] {
                QQuickItem* loader = findItem(root, QStringLiteral("screen-loader"));
                return loader != nullptr && loader->property("status").toInt() == 1;
            },
            timeoutMs);
    }

    QQuickItem* item(const QString& name, bool visibleOnly = false) const {
        return findItem(lookIn == Scope::root ? root : qml.windowContent(), name, visibleOnly);
    }
    QQuickItem* visible(const QString& name) const { return item(name, true); }
    /// A shown item anywhere in the window, the dialogs and sheets in its overlay included.
    QQuickItem* shownInWindow(const QString& name) const { return findItem(qml.windowContent(), name, true); }

    /// A shown item of the screen, else of the window's overlay.
    QQuickItem* shownAnywhere(const QString& name) {
        QQuickItem* found = findItem(root, name, true);
        return found != nullptr ? found : shownInWindow(name);
    }
    /// The `text` of the shown item `name` (see `shownAnywhere`), empty without one.
    QString textOf(const QString& name) {
        QQuickItem* found = shownAnywhere(name);
        return found != nullptr ? found->property("text").toString() : QString();
    }

    QPoint centreOf(const QQuickItem* target) const {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    /// Clicks the centre of `target` once it takes a coach's click (`settleOn`), with
    /// `hoverBeforeClick` after moving onto it; a failure naming `what` when there is none or it
    /// never gets there.
    void click(const QQuickItem* target, const char* what = "the item", WaitPlace where = WaitPlace::here()) {
        clickAt(target, std::nullopt, what, where);
    }
    /// Clicks `target` at `local` in its own coordinates, its centre without one (see `click`).
    void clickAt(const QQuickItem* target, std::optional<QPointF> local, const char* what = "the item",
                 WaitPlace where = WaitPlace::here()) {
        settledClick(target, local, true, what, where);
    }
    /// Clicks the centre of a disabled `target` once it is shown and in place, for a click that must do
    /// nothing, then runs what the click queued; a failure when it is enabled.
    void clickDisabled(const QQuickItem* target, const char* what = "the item",
                       WaitPlace where = WaitPlace::here()) {
        settledClick(target, std::nullopt, false, what, where);
        drainEvents();
    }
    /// Waits until `target` would take a click where it shows (`settleOnItem` in the harness's
    /// window). Whether it got there; false when the item went.
    bool settleOn(const QQuickItem* target, bool enabled = true, WaitPlace where = WaitPlace::here()) {
        return settleOnItem(qml.window(), target, enabled, where);
    }
    /// Clicks the shown item `name` once a frame has placed what the last change showed; whether
    /// there was one.
    bool clickKey(const QString& name) {
        nextFrame();
        QQuickItem* target = visible(name);
        if (target == nullptr) {
            return false;
        }
        click(target);
        return true;
    }
    /// Drags from the centre of `source` to `to` (window coordinates) in ten steps.
    void drag(const QQuickItem* source, QPoint to) { drag(centreOf(source), to); }
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(&qml.window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(&qml.window(), from + (to - from) * step / 10);
        }
        QTest::mouseRelease(&qml.window(), Qt::LeftButton, {}, to);
    }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&qml.window(), key, modifiers);
    }
    /// Types `text` (Latin-1) into whatever has the focus, a key a character.
    void typeText(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClick(&qml.window(), c.toLatin1());
        }
    }

    /// Waits for a drawn frame, so the positioners have placed what the last change showed.
    void nextFrame() { nextFrameOf(qml.window()); }

    /// Waits for a drawn frame, then runs the events it queued: what a change showed is laid out.
    void settle() { settleWindow(qml.window()); }

    /// Waits until no popup, transition or image of the window is on its way (`transitionsSettled`),
    /// then for a frame drawn after that.
    void settleTransitions() {
        waitUntil([&] { return transitionsSettled(qml.window()); });
        settle();
    }

    /// Saves the window as `<CORVANE_SHOTS_DIR>/<shotPrefix><name>-<form>-<theme>.png` (without a
    /// form label, `<shotPrefix><name>.png`) when shots are asked for.
    void shoot(const std::string& name) {
        const bool named = _form.label != nullptr && *_form.label != '\0';
        saveShot(shotPrefix + name +
                 (named ? std::string("-") + _form.label + (_dark ? "-dark" : "-light") : ""));
    }
    /// Saves the window as `<CORVANE_SHOTS_DIR>/<file>.png` when shots are asked for.
    void saveShot(const std::string& file) {
        if (!shotsWanted()) {
            return;
        }
        const QString folder = qEnvironmentVariable("CORVANE_SHOTS_DIR");
        QDir().mkpath(folder);
        settleTransitions();
        qml.window().grabWindow().save(folder + "/" + QString::fromStdString(file) + ".png");
    }

    /// The first warning `collectWarnings` gathered, empty without one.
    std::string firstWarning() const { return warnings.empty() ? std::string() : warnings.front(); }

    QmlFixture qml;
    QQuickItem* root = nullptr;
    /// What `collectWarnings` gathered.
    std::vector<std::string> warnings;
    Scope lookIn = Scope::root;
    /// Clicks move the mouse onto the item first, as a pointer does (the whole app's buttons).
    bool hoverBeforeClick = false;
    /// Goes before the name of every shot of `shoot`.
    std::string shotPrefix;

private:
    void settledClick(const QQuickItem* target, std::optional<QPointF> local, bool enabled, const char* what,
                      WaitPlace where) {
        clickSettled(qml.window(), target, SettledClick{local, enabled, hoverBeforeClick, what}, where);
    }

    FormFactor _form;
    bool _dark;
    bool _closed = false;
};

/// What an inline kit source imports before its body: Qt Quick and its controls, the theme, the kit
/// and the kit's overlays.
inline constexpr char kKitImports[] =
    "import QtQuick\nimport QtQuick.Controls\nimport Corvane.Theme\nimport Corvane.UiKit\nimport "
    "Corvane.UiKit.Overlays\n";

/// A kit component as inline QML in the harness's window, with the kit's types, the app's style and
/// the English catalog, collecting every QML warning. The window shows before anything loads, so
/// what a component reads of its window at creation is there.
class KitFixture : public ScreenHarness {
public:
    explicit KitFixture(bool dark = false) : ScreenHarness({nullptr, {800, 600}, std::nullopt}, dark) {
        widgets::registerUiKitQmlTypes();
        styleApp(*_catalog);
        collectWarnings();
        showActive();
        (void)QTest::qWaitForWindowExposed(&window());
    }
    ~KitFixture() { close(); }
    KitFixture(const KitFixture&) = delete;
    KitFixture& operator=(const KitFixture&) = delete;

    /// Loads `body` (QML that may use the kit, the theme and the controls) as the window's content at
    /// `size`, and lets a frame lay it out; the root, or null with `error` set.
    QQuickItem* load(const QByteArray& body, QSize size = {800, 600}) {
        window().resize(size);
        if (show(QUrl(QStringLiteral("qrc:/corvane/uikit/test/Inline.qml")), kKitImports + body) == nullptr) {
            error = qml.error();
        }
        settle();
        return root;
    }

    QQuickItem* find(const char* name) const { return item(QString::fromLatin1(name)); }
    static QQuickItem* find(QQuickItem* from, const QString& name) { return findItem(from, name); }
    /// Any item of the window with that name, shown or not, the popups in its overlay included.
    QQuickItem* anywhere(const char* name) const {
        return findItem(qml.windowContent(), QString::fromLatin1(name));
    }
    ThemeObject* theme() { return ThemeObject::of(&engine()); }
    /// The catalog the components read their texts from (English until a test switches it).
    AppCatalog& catalog() { return *_catalog; }

    /// Clicks `target` at `at` in its own coordinates (its centre without) once it takes a click (see
    /// `ScreenHarness::click`), then runs what the click queued.
    void click(QQuickItem* target, std::optional<QPointF> at = std::nullopt,
               WaitPlace where = WaitPlace::here()) {
        clickAt(target, at, "the item", where);
        drainEvents();
    }

    /// Why the last `load` failed.
    std::string error;

private:
    std::unique_ptr<AppCatalog> _catalog = englishCatalog();
};

}  // namespace corvane::testing
