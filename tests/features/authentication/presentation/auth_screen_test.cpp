/*
 * Tests the sign-in screen in three layers: the model against actions that the test answers by
 * hand, the Google mark painted into an image, and the loaded QML screen talking to a scripted
 * HTTP server. The model tests hold an action open to look at the busy state, then settle it and
 * wait for the outcome. The screen tests find items by name, click and type, and read properties
 * or pixels back. The target platform override is global, so it is set before a screen is built
 * and cleared after that screen is gone.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPromise>
#include <QQuickItem>
#include <QTest>
#include <QTimer>

#include "app/bootstrap.h"
#include "core/database/app_database.h"
#include "core/layout/app_ui_adapter.h"
#include "core/storage/shared_preferences.h"
#include "features/authentication/domain/auth_session_user.h"
#include "features/authentication/presentation/auth_screen_model.h"
#include "features/authentication/presentation/auth_screens.h"
#include "features/authentication/presentation/google_mark_item.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"
#include "shared/widgets/ui_kit.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/item_search.h"
#include "tests/support/screen_harness.h"
#include "tests/support/scripted_http_server.h"

namespace corvane {
namespace {

using testing::waitUntil;

/// Actions that wait until the test answers them, recording their arguments.
struct HeldActions {
    // Each port records its call and returns the future of a fresh promise, which keeps the model
    // busy until succeed or fail settles it. The lambdas hold a pointer to this object, so it must
    // outlive any model that may still call them.
    AuthScreenModel::Ports ports() {
        const auto held = [this](std::string call) {
            calls.push_back(std::move(call));
            // Replaces the previous promise, so only the latest action can be answered. A QPromise
            // destroyed before it is finished cancels its future, so settle one action before
            // starting the next.
            pending = std::make_shared<QPromise<void>>();
            pending->start();
            return pending->future();
        };
        return {
            .signIn = [held](std::string email, std::string password) { return held("in:" + email + "|" + password); },
            .signUp = [held](std::string email, std::string password) { return held("up:" + email + "|" + password); },
            .resetPassword = [held](std::string email) { return held("reset:" + email); },
            .google = [held] { return held("google"); },
            .apple = [held] { return held("apple"); },
            .errorText = [](const std::exception_ptr& error) {
                // An exception_ptr can be read only by throwing it again. The "failed: " prefix
                // lets a test see that the text passed through this port.
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    return std::string("failed: ") + e.what();
                }
            },
        };
    }
    void succeed() {
        pending->finish();
        // Lets work queued by the finished future run before the test goes on.
        QCoreApplication::processEvents();
    }
    void fail(const char* why) {
        // The exception has to be stored before finish, because a finished promise takes no
        // further outcome.
        pending->setException(std::make_exception_ptr(std::runtime_error(why)));
        pending->finish();
        QCoreApplication::processEvents();
    }

    // One entry per started action, as the kind, a colon and the arguments. E-mail and password
    // are joined by a bar, so blanks around either stay visible.
    std::vector<std::string> calls;
    // Empty until the first action runs, so succeed and fail may be called only after one.
    std::shared_ptr<QPromise<void>> pending;
};

TEST(AuthScreenModelTest, ActionsRunOneAtATimeWithTheTrimmedEmailAndShowTheirFailure) {
    HeldActions actions;
    auto session = std::make_shared<Observable<SessionState>>(SessionState::signedOut());
    AuthScreenModel model(actions.ports(), session);
    model.setEmail("  coach@x.org ");
    // The blanks are deliberate: the e-mail is trimmed when it is sent, but the password must pass
    // unchanged, since blanks can belong to it.
    model.setPassword(" secret ");
    model.submit();
    EXPECT_TRUE(model.busy());
    model.continueWithGoogle();  // ignored while busy
    // A single entry proves that the Google action was never started, not merely that its result
    // was ignored.
    EXPECT_EQ(actions.calls, std::vector<std::string>{"in:coach@x.org| secret "});
    actions.fail("Invalid login credentials");
    ASSERT_TRUE(waitUntil([&] { return !model.busy(); }));
    EXPECT_EQ(model.errorText(), "failed: Invalid login credentials");

    // Switching the mode keeps the texts and the error; the next action clears the error.
    model.toggleMode();
    EXPECT_TRUE(model.signUpMode());
    // The field keeps its raw text with the blanks; trimming applies only to the value handed to
    // the action.
    EXPECT_EQ(model.email(), "  coach@x.org ");
    EXPECT_EQ(model.errorText(), "failed: Invalid login credentials");
    model.submit();
    // Read while the sign-up is still unanswered, so the error is cleared when an action starts
    // and not when it succeeds.
    EXPECT_EQ(model.errorText(), "");
    EXPECT_EQ(actions.calls.back(), "up:coach@x.org| secret ");
    actions.succeed();
    ASSERT_TRUE(waitUntil([&] { return !model.busy(); }));

    // A reset request that succeeds leaves the form as it was, without a message.
    model.setEmail("");
    model.forgotPassword();
    // An empty e-mail is passed on as it is; the model does not hold the request back.
    EXPECT_EQ(actions.calls.back(), "reset:");
    actions.succeed();
    ASSERT_TRUE(waitUntil([&] { return !model.busy(); }));
    EXPECT_EQ(model.errorText(), "");
    EXPECT_EQ(model.password(), " secret ");

    // Signed in to the backend: the holding page; the local user never holds.
    session->set(SessionState::derive(AuthSessionUser{"u-1", std::nullopt, Json::object()}, "https://b", "k"));
    EXPECT_TRUE(model.holding());
    // The local user also counts as signed in, so holding must depend on more than that flag.
    session->set(SessionState::localUser());
    EXPECT_FALSE(model.holding());
}

TEST(AuthScreenModelTest, AResultArrivingAfterTheScreenWasLeftChangesNothing) {
    HeldActions actions;
    auto session = std::make_shared<Observable<SessionState>>(SessionState::signedOut());
    auto model = std::make_unique<AuthScreenModel>(actions.ports(), session);
    model->continueWithApple();
    // The promise belongs to the actions and outlives the model, so the failure below arrives at a
    // future whose model is gone.
    model.reset();
    actions.fail("late");  // nothing left to write to
    // Gives a late continuation the chance to run; one that still touched the model would do so
    // here.
    testing::drainEvents();
    EXPECT_EQ(actions.calls, std::vector<std::string>{"apple"});
}

TEST(GoogleMarkTest, PaintsItsFourColoursAndTheBarInsideTheSquare) {
    QImage image(72, 72, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before any pixel is read, since a QImage should not be
        // examined while a painter is active on it.
        QPainter painter(&image);
        paintGoogleMark(painter, 72);
    }
    // A point on the circle (radius 36 % of the width) in each arc, and one on the bar.
    const auto at = [&](double radians) {
        // The radius is 25.92 pixels. As y grows downwards, angles run clockwise: 1.85 lands at
        // (28, 60) near the bottom, and 4.3 at (25, 12) on the upper left.
        const double r = 72 * 0.36;
        return image.pixelColor(static_cast<int>(36 + r * std::cos(radians)), static_cast<int>(36 + r * std::sin(radians)));
    };
    EXPECT_EQ(at(0.5).rgb(), QColor(0x42, 0x85, 0xF4).rgb());
    EXPECT_EQ(at(1.85).rgb(), QColor(0x34, 0xA8, 0x53).rgb());
    EXPECT_EQ(at(3.05).rgb(), QColor(0xFB, 0xBC, 0x05).rgb());
    EXPECT_EQ(at(4.3).rgb(), QColor(0xEA, 0x43, 0x35).rgb());
    // Twenty pixels right of the centre at mid-height, which is on the bar and not on the ring.
    EXPECT_EQ(image.pixelColor(56, 36).rgb(), QColor(0x42, 0x85, 0xF4).rgb());
    EXPECT_EQ(image.pixelColor(36, 36).alpha(), 255);  // the bar starts at the centre
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);
}

/// The screen offscreen over a container whose backend refuses every password.
struct LoadedAuthScreen : testing::ScreenHarness {
    explicit LoadedAuthScreen(QSize size) : ScreenHarness({nullptr, size, std::nullopt}) {
        // The reply is scripted before the screen exists, so the first password sent already meets
        // it.
        server.script("/auth/v1/token", {400, R"({"error_code":"invalid_credentials","msg":"Invalid login credentials"})"});
        // The configured URL is the scripted server's own address, so the sign-in travels over
        // real HTTP to it.
        BootstrapOutcome outcome{AppConfig::fromValues(server.url(), "key"), SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        // Every reader of the container gets the one database opened on the temporary file.
        overrides.push_back(appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }));
        container = testing::containerOnEventLoop(std::move(overrides));
        styleApp(*catalog);
        // Has to come before show, which loads a screen that relies on what is installed here.
        installAuthScreens(qml.engine(), *container, *catalog);
        // The root view tells the layout adapter its window; here the test does.
        adaptToWindow();
        // Starts before the screen is shown, so warnings raised while it loads are caught as well.
        collectWarnings();
        show(QUrl(AuthScreens::kSignInScreen));
    }
    // Members of this struct are destroyed before the harness it derives from. Closing first takes
    // the screen down while the container, catalog and server it uses still exist.
    ~LoadedAuthScreen() { close(); }
    // Finds visible items only, so a null result is how the tests read that something is not
    // shown.
    QQuickItem* item(const char* name) { return visible(QString::fromLatin1(name)); }
    void click(const char* name) { ScreenHarness::click(item(name), name); }
    void type(const char* name, const QString& text) {
        QQuickItem* field = item(name);
        // A fatal assertion leaves only this function, and the test itself goes on. It is also why
        // the function returns void.
        ASSERT_NE(field, nullptr) << name;
        // Typed keys go to the item with active focus, so the field must take it first.
        field->forceActiveFocus();
        typeText(text);
    }

    testing::ScriptedHttpServer server;
    ::corvane::testing::TempDatabase file;
    // Declared after the file it opens and before the container that shares it; destruction runs
    // in reverse, so the container goes first and the file last.
    std::shared_ptr<AppDatabase> database = file.open();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<AppCatalog> catalog = testing::englishCatalog();
};

TEST(AuthScreenTest, TheDesktopFormShowsTheBackendsRefusalAndKeepsItAcrossTheModeSwitch) {
    LoadedAuthScreen screen({1280, 800});
    // A null root means the QML did not load, and the engine's error text then says why.
    ASSERT_NE(screen.root, nullptr) << screen.qml.error();
    EXPECT_NE(screen.item("auth-brand-panel"), nullptr);
    EXPECT_EQ(screen.item("auth-phone-card"), nullptr);
    EXPECT_EQ(screen.item("auth-apple"), nullptr);  // not on this platform
    screen.type("auth-email", "coach@x.org");
    screen.type("auth-password", "wrong");
    screen.click("auth-submit");
    ASSERT_TRUE(waitUntil([&] {
        // Looked up again on each pass, because the error item is not visible until the refusal
        // has come back.
        QQuickItem* error = screen.item("auth-error");
        return error != nullptr && error->property("text").toString() == "Invalid login credentials";
    }));
    EXPECT_EQ(screen.server.requests().at(0).body, R"({"email":"coach@x.org","password":"wrong"})");
    // A refusal must release the form, so that another password can be tried.
    EXPECT_TRUE(screen.item("auth-submit")->isEnabled());
    screen.click("auth-switch-mode");
    EXPECT_EQ(screen.item("auth-title")->property("text").toString(), "Create your workspace");
    EXPECT_NE(screen.item("auth-error"), nullptr);
    EXPECT_NE(screen.item("auth-forgot-password"), nullptr);  // the desktop form keeps it in both modes
}

TEST(AuthScreenTest, ThePhoneCardHidesTheForgotLinkWhenRegisteringAndTogglesThePassword) {
    setTargetPlatformOverride(TargetPlatform::android);
    {
        // The inner block destroys the screen before the override is cleared, so it never sees the
        // platform change while it is alive.
        LoadedAuthScreen screen({390, 844});
        ASSERT_NE(screen.root, nullptr) << screen.qml.error();
        ASSERT_NE(screen.item("auth-phone-card"), nullptr);
        EXPECT_EQ(screen.item("auth-brand-panel"), nullptr);
        QQuickItem* password = screen.item("auth-password");
        EXPECT_EQ(password->property("echoMode").toInt(), 2);  // TextInput.Password
        screen.click("auth-password-eye");
        // Zero is TextInput.Normal, so the typed characters are shown.
        EXPECT_EQ(password->property("echoMode").toInt(), 0);
        EXPECT_NE(screen.item("auth-forgot-password"), nullptr);
        screen.click("auth-switch-mode");
        EXPECT_EQ(screen.item("auth-forgot-password"), nullptr);
    }
    setTargetPlatformOverride(std::nullopt);
}

// On Apple platforms both forms offer Apple beside Google, outlined like it and with the Apple
// icon; the phone's brand takes the free space above the card, over a background lit from its
// middle rather than banded from top to bottom.
TEST(AuthScreenTest, TheProvidersAreOutlinedWithTheirMarksAndThePhoneBrandFillsTheTop) {
    const struct {
        const char* label;
        TargetPlatform platform;
        QSize size;
        bool phone;
    } forms[] = {{"desktop", TargetPlatform::macOS, {1440, 900}, false},
                 {"phone", TargetPlatform::iOS, {390, 844}, true}};
    for (const auto& f : forms) {
        // Each form is built anew for each theme, which makes four screens in all, and the trace
        // names the one that failed.
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(std::string(f.label) + (dark ? " dark" : " light"));
            setTargetPlatformOverride(f.platform);
            LoadedAuthScreen screen(f.size);
            ASSERT_NE(screen.root, nullptr) << screen.qml.error();
            // The theme is switched on the loaded screen, so colours have to follow through
            // bindings and not be read once at creation.
            ThemeObject::of(&screen.qml.engine())->setDark(dark);
            ASSERT_EQ(screen.item("auth-phone-card") != nullptr, f.phone);
            const struct {
                const char* key;
                const char* variant;
                const char* icon;  // a kit icon; Google draws its own mark
            } providers[] = {{"auth-google", "outlined", ""}, {"auth-apple", "outlined", "apple"}};
            for (const auto& p : providers) {
                SCOPED_TRACE(p.key);
                QQuickItem* button = screen.item(p.key);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->property("variant").toString(), p.variant);
                // For Google the expected icon is empty, since its mark does not come from the
                // kit.
                EXPECT_EQ(testing::buttonIcon(button), p.icon);
            }
            if (f.phone) {
                // An upright phone's notch and home indicator.
                screen.setSystemInsets({0, 47, 0, 34});
                // The new insets move the layout, so it has to come to rest before anything is
                // measured.
                screen.settle();
                const auto boxOf = [](const QQuickItem* item) {
                    // Item positions are relative to their parents; scene coordinates make the
                    // brand and the card comparable.
                    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                };
                const QRectF brand = boxOf(screen.item("auth-phone-brand"));
                const QRectF card = boxOf(screen.item("auth-phone-card"));
                // The brand starts 40 below the top inset, at 87.
                EXPECT_DOUBLE_EQ(brand.top(), 47 + 40);
                EXPECT_DOUBLE_EQ(card.top(), brand.bottom() + 24);
                // On the 844 high phone the card ends at 844 - 34 - 24 = 786. With the top, the
                // gap and the bottom fixed, any height the card does not need goes to the brand.
                EXPECT_DOUBLE_EQ(card.bottom(), f.size.height() - 34 - 24) << "the brand takes what the card leaves";
                // Across one row above the logo the light falls off to the sides.
                const QImage shot = screen.qml.window().grabWindow();
                // Row 60 lies below the inset of 47 and above the brand at 87, so only the
                // background is sampled.
                const int y = 60;
                const QColor middle = shot.pixelColor(shot.width() / 2, y);
                const QColor side = shot.pixelColor(2, y);
                // The sum of the three channels serves as brightness, which lets one comparison
                // hold for the light and the dark theme.
                EXPECT_GT(middle.red() + middle.green() + middle.blue(), side.red() + side.green() + side.blue());
            }
            // The streamed text is evaluated only when the check fails, so front is never called
            // on an empty list.
            EXPECT_TRUE(screen.warnings.empty()) << screen.warnings.front();
            screen.shoot(std::string("sign-in-") + f.label + (dark ? "-dark" : "-light"));
        }
    }
    setTargetPlatformOverride(std::nullopt);
}

}  // namespace
}  // namespace corvane
