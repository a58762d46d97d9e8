/*
 * Runs a ViewController through a start that succeeds and one that fails, with the backend,
 * preferences and image store steps replaced by local ones. The start itself happens in the event
 * loop, so callbacks registered after the constructor still hear of the first frame or the
 * failure. Either way a root view is drawn, and the container exists only after success.
 */
#include "app/view_controller.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "core/errors/app_exception.h"
#include "tests/support/qt_wait.h"
#include "tests/support/settled_click.h"

namespace corvane {
namespace {

using testing::waitUntil;

ViewControllerOptions localOptions() {
    ViewControllerOptions options;
    options.config = AppConfig::fromValues("", "");
    options.steps.initializeBackend = [](const AppConfig&) {
    };
    options.steps.openPreferences = [] {
        // Preferences in memory leave nothing behind for the next test.
        return SharedPreferences::inMemory();
    };
    options.steps.prepareImageStore = [] {
    };
    return options;
}

TEST(ViewController, StartsTheRootViewAndThenReportsTheFirstFrame) {
    ViewController controller(1280, 720, localOptions());
    bool framed = false;
    controller.onNextFrame([&] { framed = true; });
    controller.setWindowFrame("Corvane", 10, 10, 1280, 720);
    EXPECT_FALSE(framed) << "nothing is drawn before the entry runs";
    ASSERT_TRUE(waitUntil([&] { return framed; }));
    EXPECT_FALSE(controller.bootstrapFailed());
    ASSERT_NE(controller.container(), nullptr);
    EXPECT_NO_THROW(controller.container()->read(sharedPreferencesProvider));
    QQuickItem* root = controller.view()->rootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->objectName(), "app-root");
    EXPECT_EQ(controller.view()->title(), "Corvane");
    EXPECT_EQ(controller.view()->size(), QSize(1280, 720));
    // The frame was reported although the window is still hidden, so a runner can wait for it and
    // then show a finished picture.
    EXPECT_FALSE(controller.view()->isVisible()) << "showing is the runner's call";
}

TEST(ViewController, AFailedStartShowsTheErrorViewAndEndsWithOne) {
    ViewControllerOptions options = localOptions();
    // The return type is written out because the body only throws: it would be deduced as void,
    // which does not fit the step.
    options.steps.openPreferences = []() -> std::shared_ptr<SharedPreferences> {
        throw AppException("the disk is gone");
    };
    ViewController controller(800, 600, options);
    QString reported;
    bool framed = false;
    controller.onBootstrapFailed([&](const QString& message) { reported = message; });
    controller.onNextFrame([&] { framed = true; });
    ASSERT_TRUE(waitUntil([&] { return framed; })) << "the error view is drawn, so the window can show";
    EXPECT_TRUE(controller.bootstrapFailed());
    EXPECT_EQ(controller.exitCode(), 1);
    // The message joins the name of the failed step with the exception's own text, and the view
    // below shows the same string.
    EXPECT_EQ(reported, "Opening the preferences failed: the disk is gone");
    EXPECT_EQ(controller.container(), nullptr);

    QQuickItem* root = controller.view()->rootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->objectName(), "bootstrap-error");
    auto* message = root->findChild<QObject*>("bootstrap-error-message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(), reported);

    controller.show();
    // The click needs a window that is really on the screen, hence the wait after show().
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.view()));
    testing::clickSettled(*controller.view(), root->findChild<QQuickItem*>("bootstrap-error-close"),
                          "the error view's close button");
    EXPECT_TRUE(waitUntil([&] { return !controller.view()->isVisible(); }));
    EXPECT_EQ(controller.exitCode(), 1) << "closing the error view still ends with a failure";
}

}  // namespace
}  // namespace corvane
