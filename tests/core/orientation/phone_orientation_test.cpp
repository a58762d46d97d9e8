/*
 * Checks a shared orientation scope, the QML lock that holds it, and the method channel, with
 * platform calls recorded in memory. The fixture swaps the scope's platform for two recorders; a
 * test then adds and removes holders, or resizes and hides a window, and reads which mode names
 * and orientation lists came out. The scope is one process-wide instance, so the fixture puts the
 * default platform and the target override back after each test. The channel test has no fixture
 * and clears its own handler.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "core/orientation/phone_orientation_lock.h"
#include "core/platform_channel/method_channel.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using O = DeviceOrientation;

class OrientationTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhoneOrientationScope::instance().setPlatform(
            {[this](const std::string& mode) { sent.push_back(mode); },
             [this](const auto& list) {
                 preferred = list;
             }});
    }
    void TearDown() override {
        // The recorders capture a pointer to this fixture and the scope outlives it, so they must
        // be replaced before the fixture is destroyed.
        PhoneOrientationScope::instance().setPlatform(PhoneOrientationScope::defaultPlatform());
        setTargetPlatformOverride(std::nullopt);
    }

    // Keeps every mode name in the order it was sent, repeats included, while preferred keeps just
    // the latest list.
    std::vector<std::string> sent;
    std::vector<O> preferred;
    const std::vector<O> landscape{O::landscapeLeft, O::landscapeRight};
    const std::vector<O> portrait{O::portraitUp, O::portraitDown};
};

TEST_F(OrientationTest, LandscapeWinsAndTheLastLockRestores) {
    auto& scope = PhoneOrientationScope::instance();
    int portraitScreen = 0, editor = 0, second = 0;
    scope.add(&portraitScreen, portrait);
    scope.add(&editor, landscape);
    scope.add(&second, landscape);
    EXPECT_EQ(preferred, landscape);
    scope.remove(&second);
    scope.remove(&editor);
    scope.remove(&portraitScreen);
    scope.remove(&portraitScreen);  // never holding any more: nothing is sent
    // Each real change sends one entry: the three adds give portrait, landscape, landscape;
    // removing second repeats landscape because editor still holds; then portraitScreen alone
    // gives portrait, and no holder gives restored.
    EXPECT_EQ(sent, (std::vector<std::string>{"portrait", "landscape", "landscape", "landscape", "portrait",
                                              "restored"}));
    EXPECT_EQ(preferred, (std::vector<O>{O::portraitUp, O::landscapeLeft, O::landscapeRight}));
}

TEST_F(OrientationTest, ModeNames) {
    EXPECT_EQ(detail::orientationModeName(landscape), "landscape");
    EXPECT_EQ(detail::orientationModeName(portrait), "portrait");
    // A mix of upright and sideways is neither group, so it gets the same name as an empty list.
    EXPECT_EQ(detail::orientationModeName({O::portraitUp, O::landscapeLeft}), "restored");
    EXPECT_EQ(detail::orientationModeName({}), "restored");
}

/// A lock made by QML, as screens make them, inside `window`.
std::unique_ptr<PhoneOrientationLock> makeLock(QQmlEngine& engine, QQuickWindow& window) {
    registerOrientationQmlTypes();
    QQmlComponent component(&engine);
    component.setData("import Corvane.Orientation\nPhoneLandscapeLock {}", QUrl::fromLocalFile("/lock.qml"));
    // Creation is split in two so that the lock already has its parent, and through it the window,
    // when completeCreate finishes it.
    auto* object = qobject_cast<PhoneOrientationLock*>(component.beginCreate(engine.rootContext()));
    if (object == nullptr) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    EXPECT_NE(object, nullptr) << component.errorString().toStdString();
    object->setParentItem(window.contentItem());
    component.completeCreate();
    // setParentItem sets only the visual parent, which does not own the item, so the returned
    // pointer is what deletes the lock.
    return std::unique_ptr<PhoneOrientationLock>(object);
}

TEST_F(OrientationTest, LocksHoldOnlyOnPhones) {
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(1280, 800);
    {
        auto desktopLock = makeLock(engine, window);
        EXPECT_FALSE(desktopLock->holding());
    }
    EXPECT_TRUE(sent.empty());

    setTargetPlatformOverride(TargetPlatform::android);
    window.resize(390, 844);
    {
        auto lock = makeLock(engine, window);
        EXPECT_TRUE(lock->holding());
        EXPECT_EQ(sent, (std::vector<std::string>{"landscape"}));
        lock->setOrientations(landscape);  // rebuilt with new inputs: sent again
        EXPECT_EQ(sent.size(), 2u);
        window.resize(900, 700);  // the form factor becomes tablet: released at once
        EXPECT_FALSE(lock->holding());
        EXPECT_EQ(sent.back(), "restored");
    }
    EXPECT_EQ(sent.size(), 3u);  // a lock that no longer held sends nothing when it goes
}

TEST_F(OrientationTest, AScreenKeptBehindAnotherLetsGoUntilItShowsAgain) {
    setTargetPlatformOverride(TargetPlatform::android);
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(390, 844);
    QQuickItem page(window.contentItem());
    auto lock = makeLock(engine, window);
    // An item's visibility follows its parent item, so hiding page hides the lock as well without
    // touching the lock itself.
    lock->setParentItem(&page);
    ASSERT_TRUE(lock->holding());
    page.setVisible(false);
    EXPECT_FALSE(lock->holding());
    EXPECT_EQ(sent.back(), "restored");
    page.setVisible(true);
    EXPECT_TRUE(lock->holding());
    EXPECT_EQ(sent.back(), "landscape");
}

TEST(MethodChannel, CallWithoutHandlerFailsLater) {
    QFuture<QVariant> call = MethodChannel("corvanes/orientation").invokeMethod("set", QString("landscape"));
    // The failure is not delivered inside invokeMethod, so the future is still open here and has
    // to be waited for before it throws.
    EXPECT_FALSE(call.isFinished());
    ASSERT_TRUE(testing::waitUntil([&] { return call.isFinished(); }));
    EXPECT_THROW(call.waitForFinished(), MissingPluginException);

    std::string received;
    MethodChannel::setHandler("corvanes/orientation",
                              [&](const std::string& method, const QVariant& argument) {
                                  received = method + ":" + argument.toString().toStdString();
                                  return QtFuture::makeReadyFuture(QVariant());
                              });
    MethodChannel("corvanes/orientation").invokeMethod("set", QString("portrait")).waitForFinished();
    EXPECT_EQ(received, "set:portrait");
    // The handler refers to the local string received, so it is cleared before that string goes
    // out of scope.
    MethodChannel::setHandler("corvanes/orientation", {});
}

}  // namespace
}  // namespace corvane
