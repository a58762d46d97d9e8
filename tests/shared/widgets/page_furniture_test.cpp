/*
 * Checks what frames a page: safe-area values, modal sheets, empty states, toasts, the snack bar,
 * headers, banners and links. QML is loaded from strings, several of them shared hosts opened at
 * different window sizes, and results come back mostly as root properties filled by bindings,
 * signal handlers or a promise callback. A phone is simulated by a platform override set before
 * the fixture is created, with PlatformReset taking it off again. Sheets appear, move and resolve
 * over time, so the tests wait for them, settle them before measuring positions, and poll for
 * results.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <cmath>

#include "core/layout/app_ui_adapter.h"
#include "tests/support/screen_harness.h"
#include "tests/support/swipe_gesture.h"

namespace corvane {
namespace {

using testing::KitFixture;
using testing::turnWheel;
using testing::waitUntil;

// Clears the override on every way out of a scope, including the early return of a failed ASSERT.
// Declare it before the KitFixture: locals are destroyed in reverse order, so the page is gone
// before the platform changes back.
struct PlatformReset {
    ~PlatformReset() { setTargetPlatformOverride(std::nullopt); }
};

// A page that fills the window, a bar that stops 50 above its bottom edge (as the page above a
// phone's bottom bar does) and a panel inside a moving frame.
constexpr const char* kInsetsHost = R"(Item {
    id: host
    anchors.fill: parent
    Binding { target: AppUi; property: "window"; value: host.Window.window }
    readonly property real pageTop: page.SafeArea.top
    readonly property real pageBottom: page.SafeArea.bottom
    readonly property real pageLeft: page.SafeArea.left
    readonly property real pageRight: page.SafeArea.right
    readonly property real barBottom: bar.SafeArea.bottom
    readonly property real panelTop: panel.SafeArea.top
    readonly property real panelLeft: panel.SafeArea.left
    Item { id: page; objectName: "page"; anchors.fill: parent }
    Item { id: bar; anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
           anchors.bottomMargin: 50; height: 72 }
    Item {
        objectName: "frame"
        x: 10; y: 10; width: 200; height: 200
        Item { id: panel; x: 5; y: 5; width: 100; height: 100 }
    }
})";

// Each item learns how far the window's insets reach into it: all of them where it meets the edge,
// what is left past its distance from the edge, none where it stands clear.
TEST(SafeArea, EachItemGetsThePartOfTheWindowsInsetsThatReachesIntoIt) {
    // The first four numbers are the insets fed in and the rest are expected values. The page's
    // top and bottom need no column, as they must equal the inset given; its left and right have
    // one because a side inset may be dropped.
    struct Case {
        const char* name;
        QSize window;
        double left, top, right, bottom;
        double pageLeft, pageRight;
        double barBottom;
        double panelTop, panelLeft;
    };
    // The panel stands 10 + 5 = 15 from the window's top and left, and the bar 50 above its
    // bottom. An inset reaches in by what exceeds that distance and never below zero: 47 - 15 = 32
    // and 20 - 15 = 5 for the panel, 80 - 50 = 30 for the bar, and 0 for 34 against 50.
    const Case cases[] = {
        // Upright: the notch and the home indicator; the bar ends 50 above the edge, clear of 34.
        {"phone", {390, 844}, 0, 47, 0, 34, 0, 0, 0, 32, 0},
        // Sideways with uneven sides: both stay; the gesture bar is 21 high.
        {"phone landscape", {844, 390}, 20, 0, 47, 21, 20, 47, 0, 0, 5},
        // Sideways with mirrored sides and no cutout: the right one is not the cutout's.
        {"phone landscape, mirrored", {844, 390}, 47, 0, 47, 21, 47, 0, 0, 0, 32},
        // A bottom inset deeper than the bar's distance from the edge reaches into the bar.
        {"tall inset", {390, 844}, 0, 0, 0, 80, 0, 0, 30, 0, 0},
        {"desktop", {1440, 900}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformReset reset;
        // The phone windows are 390 and 844 wide and the desktop one 1440, so 1000 separates them.
        // The desktop case runs without an override.
        if (c.window.width() < 1000) {
            setTargetPlatformOverride(TargetPlatform::android);
        }
        KitFixture f;
        ASSERT_NE(f.load(kInsetsHost, c.window), nullptr) << f.error;
        // Fed in after loading, so the attached values have to update on a page that already
        // exists. The checks that follow read them without waiting.
        f.setSystemInsets({c.left, c.top, c.right, c.bottom});
        EXPECT_DOUBLE_EQ(f.root->property("pageTop").toDouble(), c.top);
        EXPECT_DOUBLE_EQ(f.root->property("pageBottom").toDouble(), c.bottom);
        EXPECT_DOUBLE_EQ(f.root->property("pageLeft").toDouble(), c.pageLeft);
        EXPECT_DOUBLE_EQ(f.root->property("pageRight").toDouble(), c.pageRight);
        EXPECT_DOUBLE_EQ(f.root->property("barBottom").toDouble(), c.barBottom);
        EXPECT_DOUBLE_EQ(f.root->property("panelTop").toDouble(), c.panelTop);
        EXPECT_DOUBLE_EQ(f.root->property("panelLeft").toDouble(), c.panelLeft);
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// The values follow the window's size and an ancestor's move, not only the insets.
TEST(SafeArea, TheValuesFollowAnAncestorsMoveAndTheWindowsSize) {
    PlatformReset reset;
    setTargetPlatformOverride(TargetPlatform::android);
    KitFixture f;
    ASSERT_NE(f.load(kInsetsHost, {390, 844}), nullptr) << f.error;
    f.setSystemInsets({0, 47, 0, 34});
    EXPECT_DOUBLE_EQ(f.root->property("panelTop").toDouble(), 32);
    // A move is told once it has settled.
    f.find("frame")->setY(40);
    // The panel now stands 40 + 5 = 45 from the top, which leaves 47 - 45 = 2 of the inset. At 60
    // it stands at 65, beyond the whole inset, and the value stops at 0 instead of going to -18.
    EXPECT_TRUE(waitUntil([&] { return f.root->property("panelTop").toDouble() == 2; }));
    f.find("frame")->setY(60);
    EXPECT_TRUE(waitUntil([&] { return f.root->property("panelTop").toDouble() == 0; }));
    // A taller window leaves the bar as far from the edge: still clear.
    f.window().resize(390, 900);
    // The page's height shows that the new window size has arrived in the scene; reading the
    // insets before that could test the old layout.
    EXPECT_TRUE(waitUntil([&] { return f.find("page")->height() == 900; }));
    // The bar's value was 0 before and should stay 0, so polling for it would succeed at once and
    // prove nothing. Settling first gives a wrong update time to show.
    f.settle();
    EXPECT_DOUBLE_EQ(f.root->property("barBottom").toDouble(), 0);
    EXPECT_DOUBLE_EQ(f.root->property("pageBottom").toDouble(), 34);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Opens a sheet over an otherwise empty page. `result` starts as "pending", so a sheet that closes
// without a value can be told from one that is still open. The red block, 2000 by 1500, is larger
// than the windows used here, so the sheet's own limits decide its size. `safeLeft` and
// `safeRight` are bound into AppUi, which lets a test set the side insets from the root.
constexpr const char* kSheetHost = R"(Item {
    id: host
    property var result: "pending"
    Binding { target: AppUi; property: "window"; value: host.Window.window }
    property real safeLeft: 0
    property real safeRight: 0
    Binding { target: AppUi; property: "systemInsetLeft"; value: host.safeLeft }
    Binding { target: AppUi; property: "systemInsetRight"; value: host.safeRight }
    Component {
        id: body
        Column {
            property var sheet
            width: parent ? parent.width : 0
            Button { objectName: "sheet-ok"; text: "OK"; onClicked: parent.sheet.done("ok") }
            Rectangle { width: 2000; height: 1500; color: "red" }
        }
    }
    function open(maxWidth) { AppSheets.showAppModalSheet(host, body, maxWidth).then(v => host.result = v) }
})";

// On the desktop the sheet has to show the toolkit's handle and hide the kit's own, stay within
// its limits with oversized content, and pass the button's answer back to the caller.
TEST(ShowAppModalSheet, OneHandleAndSizeLimitsOnTheDesktop) {
    KitFixture f;
    ASSERT_NE(f.load(kSheetHost, {1200, 800}), nullptr) << f.error;
    // An untyped QML function takes its parameters as QVariant, so the argument has to be wrapped
    // that way for the call to be matched by name and signature.
    QMetaObject::invokeMethod(f.root, "open", Q_ARG(QVariant, QVariant(0)));
    ASSERT_TRUE(waitUntil(
        [&] { return f.anywhere("app-modal-sheet") != nullptr || f.anywhere("sheet-toolkit-handle"); }));
    QQuickItem* toolkitHandle = f.anywhere("sheet-toolkit-handle");
    ASSERT_NE(toolkitHandle, nullptr);
    EXPECT_TRUE(toolkitHandle->isVisible());
    // Both handles exist in the tree, so the check is on visibility. Exactly one may show, or the
    // sheet would appear to have two grips.
    EXPECT_FALSE(f.anywhere("sheet-handle")->isVisible());
    QQuickItem* body = f.anywhere("app-bottom-sheet");
    // The caller passed 0 as the width and the content asks for 2000, yet the body must not exceed
    // 640.
    EXPECT_LE(body->width(), 640);
    // The frame is reached by going two parents up from the body, so this depends on how the sheet
    // nests its items: another wrapper between them would make the height check measure the wrong
    // one. The limit is 800 * 0.8 = 640, with half a pixel for rounding.
    QQuickItem* frame = body->parentItem()->parentItem();
    EXPECT_LE(frame->height(), 800 * 0.8 + 0.5);
    f.click(f.anywhere("sheet-ok"));
    EXPECT_TRUE(waitUntil([&] { return f.root->property("result").toString() == "ok"; }));
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// The same two drags run on the desktop and in phone landscape, where different handles are shown,
// because both layouts use one drag strip.
TEST(ShowAppModalSheet, ADragDownByTheHandleDismissesItAndAShortOneLetsItSettleBack) {
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "phone landscape" : "desktop");
        PlatformReset reset;
        if (landscape) {
            setTargetPlatformOverride(TargetPlatform::android);
        }
        KitFixture f;
        ASSERT_NE(f.load(kSheetHost, landscape ? QSize(844, 390) : QSize(1200, 800)), nullptr) << f.error;
        QMetaObject::invokeMethod(f.root, "open", Q_ARG(QVariant, QVariant(0)));
        ASSERT_TRUE(waitUntil([&] { return f.anywhere("app-bottom-sheet") != nullptr; }));
        // The sheet has to be at rest first: `handle` and `restingY` are measured once, and a
        // position taken while it slides in would spoil both drags.
        f.settleTransitions();
        QQuickItem* strip = f.anywhere("sheet-drag-strip");
        ASSERT_NE(strip, nullptr);
        // Grabs the strip at its horizontal middle, 10 below its top. The point stays valid for
        // the second drag because the first must bring the strip back to exactly `restingY`.
        const QPoint handle = strip->mapToScene(QPointF(strip->width() / 2, 10)).toPoint();
        const qreal restingY = strip->mapToScene(QPointF(0, 0)).y();

        // A short pull: the sheet comes back to rest, still open.
        f.drag(handle, handle + QPoint(0, 40));
        // Comes before the check on the result, so the answer is read only once the sheet has
        // returned. `result` must still be "pending", as nothing has resolved the promise.
        ASSERT_TRUE(waitUntil([&] { return strip->mapToScene(QPointF(0, 0)).y() == restingY; }));
        EXPECT_EQ(f.root->property("result").toString(), "pending");

        // A long one dismisses it without a result.
        f.drag(handle, handle + QPoint(0, 200));
        ASSERT_TRUE(waitUntil([&] { return f.anywhere("app-bottom-sheet") == nullptr; }));
        EXPECT_TRUE(waitUntil([&] { return f.root->property("result").toString() != "pending"; }));
        // Accepts either an invalid variant, which is what undefined becomes, or a value whose
        // text is empty. A dismissal that reported "ok" would fail.
        EXPECT_FALSE(f.root->property("result").isValid() && !f.root->property("result").toString().isEmpty());
    }
}

// The reverse of the desktop case: here the kit's handle shows and the toolkit's is hidden. The
// width passed in is 500, and the body must keep to it although the window is 844 wide.
TEST(ShowAppModalSheet, PhoneLandscapeUsesTheKitsHandle) {
    PlatformReset reset;
    setTargetPlatformOverride(TargetPlatform::android);
    KitFixture f;
    ASSERT_NE(f.load(kSheetHost, {844, 390}), nullptr) << f.error;
    QMetaObject::invokeMethod(f.root, "open", Q_ARG(QVariant, QVariant(500)));
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("sheet-handle") != nullptr; }));
    EXPECT_TRUE(f.anywhere("sheet-handle")->isVisible());
    EXPECT_FALSE(f.anywhere("sheet-toolkit-handle")->isVisible());
    EXPECT_LE(f.anywhere("app-bottom-sheet")->width(), 500);
    // Dismissing resolves with nothing.
    QTest::keyClick(&f.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return f.root->property("result").toString() != "pending"; }));
    // An undefined result arrives as an invalid QVariant. The wait before it matters, since
    // "pending" is a valid string and would fail here if read too early.
    EXPECT_FALSE(f.root->property("result").isValid());
}

TEST(ShowAppModalSheet, OnlyLandscapeChromeInsetsTheBodyByTheSideSafeArea) {
    // `left` and `right` are the expected insets of the body, not the input: the insets fed in are
    // 47 and 20 in all three cases. An empty `platform` leaves the override cleared.
    struct Case {
        const char* name;
        std::optional<TargetPlatform> platform;
        QSize window;
        double left;
        double right;
    };
    const Case cases[] = {
        {"phone landscape", TargetPlatform::android, {844, 390}, 47, 20},
        {"phone portrait", TargetPlatform::android, {390, 844}, 0, 0},
        {"desktop", std::nullopt, {1200, 800}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformReset reset;
        setTargetPlatformOverride(c.platform);
        KitFixture f;
        ASSERT_NE(f.load(kSheetHost, c.window), nullptr) << f.error;
        // The insets go in through the host's own bindings and not through setSystemInsets, so
        // only the two sides are given here. They are in place before the sheet opens.
        f.root->setProperty("safeLeft", 47);
        f.root->setProperty("safeRight", 20);
        QMetaObject::invokeMethod(f.root, "open", Q_ARG(QVariant, QVariant(0)));
        ASSERT_TRUE(waitUntil([&] { return f.anywhere("app-bottom-sheet") != nullptr; }));
        f.settle();
        QQuickItem* body = f.anywhere("app-bottom-sheet");
        // Body and frame are compared with each other, so the sheet's actual width does not
        // matter. In phone landscape the body must be 47 + 20 = 67 narrower than its parent, in
        // the other cases just as wide.
        const double frameWidth = body->parentItem()->width();
        EXPECT_DOUBLE_EQ(body->x(), c.left);
        EXPECT_DOUBLE_EQ(body->width(), frameWidth - c.left - c.right);
        // The button's parent is the Column that the host supplied, which takes its width from its
        // parent. Equal widths show that the inset reaches the content and does not merely shift
        // an outer box.
        EXPECT_DOUBLE_EQ(f.anywhere("sheet-ok")->parentItem()->width(), body->width())
            << "the content follows";
        if (c.left > 0) {
            EXPECT_DOUBLE_EQ(body->y(), 0) << "the top is not inset";
            EXPECT_DOUBLE_EQ(body->y() + body->height(), body->parentItem()->height()) << "nor the bottom";
        }
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// Outside the landscape chrome the sheet keeps the safe area: its surface reaches the window's edge,
// its body ends above the home indicator. In the landscape chrome the bottom is not inset.
TEST(ShowAppModalSheet, TheBodyStandsAboveTheBottomInsetOutsideTheLandscapeChrome) {
    // `bodyEndsAbove` is the gap expected between the body's lower end and the window's. In
    // portrait the body ends at 844 - 34 = 810; in landscape it runs down to 390 despite an inset
    // of 21.
    const struct {
        const char* name;
        QSize window;
        double bottomInset;
        double bodyEndsAbove;
    } cases[] = {{"phone portrait", {390, 844}, 34, 34}, {"phone landscape", {844, 390}, 21, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformReset reset;
        setTargetPlatformOverride(TargetPlatform::android);
        KitFixture f;
        ASSERT_NE(f.load(kSheetHost, c.window), nullptr) << f.error;
        f.setSystemInsets({0, 0, 0, c.bottomInset});
        QMetaObject::invokeMethod(f.root, "open", Q_ARG(QVariant, QVariant(0)));
        ASSERT_TRUE(waitUntil([&] { return f.anywhere("app-bottom-sheet") != nullptr; }));
        f.settleTransitions();
        QQuickItem* body = f.anywhere("app-bottom-sheet");
        QQuickItem* frame = body->parentItem()->parentItem();
        // The surface has to touch the window's bottom edge even when the body stops short of it,
        // or a strip of the page would show beneath the sheet.
        EXPECT_DOUBLE_EQ(frame->mapToScene(QPointF(0, frame->height())).y(), c.window.height());
        EXPECT_DOUBLE_EQ(body->mapToScene(QPointF(0, body->height())).y(), c.window.height() - c.bodyEndsAbove);
        // The inset must not be added on top of the height limit: 844 * 0.8 = 675.2 in portrait
        // and 390 * 0.8 = 312 in landscape, surface included.
        EXPECT_LE(frame->height(), c.window.height() * 0.8 + 0.5);
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// A sheet whose form is taller than the sheet, over a list whose rows swipe sideways and count taps,
// as the player editor opens over the squad from the list's own button.
constexpr const char* kTallSheetOverRows = R"(Item {
    id: host
    property int rowTaps: 0
    property int formClicks: 0
    Binding { target: AppUi; property: "window"; value: host.Window.window }
    ListView {
        objectName: "rows-beneath"
        anchors.fill: parent
        model: 40
        header: Button { objectName: "open-sheet"; text: "Add"; onClicked: host.open() }
        delegate: Item {
            width: ListView.view.width
            height: 72
            DragHandler { yAxis.enabled: false }
            TapHandler { onTapped: host.rowTaps++ }
        }
    }
    Component {
        id: body
        Item {
            implicitHeight: AppSheets.maxHeightOf(host) - 22
            Flickable {
                objectName: "tall-form"
                anchors.fill: parent
                contentHeight: 1400
                clip: true
                Button { objectName: "form-button"; y: 100; text: "Field"; onClicked: host.formClicks++ }
                // A row of the sheet's own that swipes sideways.
                Item {
                    objectName: "form-swipe-row"
                    y: 200
                    width: parent.width
                    height: 72
                    Rectangle { id: surface; objectName: "form-swipe-surface"; width: parent.width; height: 72; color: "teal" }
                    DragHandler { target: surface; yAxis.enabled: false }
                }
            }
        }
    }
    function open() { AppSheets.showAppModalSheet(host, body, 640) }
})";

// Gestures that a sheet must keep to itself are tried one after another on the same sheet: click,
// wheel, upward drag and sideways swipe. The list beneath counts taps and can scroll, so a gesture
// that leaks through leaves a trace there.
TEST(ShowAppModalSheet, ATallBodyScrollsByWheelAndDragAndLeavesWhatIsBeneathAlone) {
    KitFixture f;
    ASSERT_NE(f.load(kTallSheetOverRows, {1440, 900}), nullptr) << f.error;
    f.click(f.anywhere("open-sheet"));
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("tall-form") != nullptr; }));
    QQuickItem* form = f.anywhere("tall-form");
    QQuickItem* rows = f.anywhere("rows-beneath");
    f.settle();
    // A precondition for the scrolling below: the content is 1400 high, and a form at least as
    // tall would have nowhere to scroll to.
    ASSERT_LT(form->height(), 1400);
    // The starting position is recorded instead of taken as 0, because a ListView with a header
    // can rest at a negative contentY.
    const double rowsAt = rows->property("contentY").toDouble();

    // A click in the form reaches its field and nothing beneath.
    f.click(f.anywhere("form-button"));
    // The form's own count is awaited first, so the click has been handled by the time the taps
    // beneath are read; otherwise a 0 there could simply mean too early.
    EXPECT_TRUE(waitUntil([&] { return f.root->property("formClicks").toInt() == 1; }));
    EXPECT_EQ(f.root->property("rowTaps").toInt(), 0) << "a tap on the sheet taps no row beneath it";

    // The wheel over the form scrolls it down.
    const QPointF middle = form->mapToScene(QPointF(form->width() / 2, form->height() / 2));
    turnWheel(&f.window(), middle, -120);
    EXPECT_TRUE(waitUntil([&] { return form->property("contentY").toDouble() > 0; })) << "the wheel scrolls the form";
    // The wheel's movement has to end before `afterWheel` is read. If the form were still gliding,
    // its position would grow by itself and the drag check could pass without any drag working.
    ASSERT_TRUE(waitUntil([&] { return !form->property("moving").toBool(); }));

    // A drag up the form scrolls it further; the list beneath stays where it was.
    const double afterWheel = form->property("contentY").toDouble();
    f.drag(middle.toPoint(), middle.toPoint() - QPoint(0, 240));
    ASSERT_TRUE(waitUntil([&] { return !form->property("moving").toBool(); }));
    EXPECT_GT(form->property("contentY").toDouble(), afterWheel) << "a drag scrolls the form";
    // Exact equality is right here: the list must not have been moved at all, not even by a
    // fraction of the 240 dragged.
    EXPECT_EQ(rows->property("contentY").toDouble(), rowsAt) << "the list beneath takes no drag from the sheet";
    EXPECT_EQ(f.root->property("rowTaps").toInt(), 0);

    // The sheet's own handlers keep their gestures: its row swipes.
    form->setProperty("contentY", 0);
    f.settle();
    QQuickItem* swipeRow = f.anywhere("form-swipe-row");
    const QPoint rowCentre = f.centreOf(swipeRow);
    f.drag(rowCentre, rowCentre - QPoint(160, 0));
    // The drag is 160 long but only more than 100 is demanded, because a drag handler takes over
    // only after the pointer has covered a threshold and that distance may be lost.
    EXPECT_LT(f.anywhere("form-swipe-surface")->x(), -100) << "a row on the sheet still swipes";
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// How many tap handlers below `item` hold a press (a list's rows are its items, not its children).
int pressedTapHandlers(QQuickItem* item) {
    int pressed = 0;
    // Handlers are QObjects but not items, so they appear among children() and not childItems().
    // Checking the class by name avoids including a private Qt header for it.
    for (QObject* child : item->children()) {
        if (child->inherits("QQuickTapHandler") && child->property("pressed").toBool()) {
            ++pressed;
        }
    }
    for (QQuickItem* child : item->childItems()) {
        pressed += pressedTapHandlers(child);
    }
    return pressed;
}

// Press, moves and release are sent one by one instead of through f.drag, so that the rows beneath
// can be inspected while the button is still down as well as after it is released.
TEST(ShowAppModalSheet, ThePressOfItsHandleHeldOrDraggedPressesNothingBeneath) {
    // A press beneath held past its hold time long-presses it: a squad card starts a selection.
    KitFixture f;
    ASSERT_NE(f.load(kTallSheetOverRows, {1440, 900}), nullptr) << f.error;
    f.click(f.anywhere("open-sheet"));
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("tall-form") != nullptr; }));
    QQuickItem* strip = f.anywhere("sheet-drag-strip");
    // The press point below is computed once from the strip's place in the scene, so the strip has
    // to have arrived there first.
    ASSERT_TRUE(f.settleOn(strip));
    QQuickItem* rows = f.anywhere("rows-beneath");

    const QPoint handle = strip->mapToScene(QPointF(strip->width() / 2, 10)).toPoint();
    // No release follows yet: the handle is held, and the rows are examined in that state.
    // Checking only after the drag would miss a row that was pressed and then let go.
    QTest::mousePress(&f.window(), Qt::LeftButton, {}, handle);
    EXPECT_EQ(pressedTapHandlers(rows), 0) << "a row beneath the held handle is pressed";
    // Ten moves of 30 add up to the 300 at which the button is released. Small steps let the
    // handler pass its threshold and then follow the pointer, as a hand's drag would.
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&f.window(), handle + QPoint(0, 30 * step));
    }
    QTest::mouseRelease(&f.window(), Qt::LeftButton, {}, handle + QPoint(0, 300));
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("tall-form") == nullptr; })) << "the drag dismisses the sheet";
    // Asked again after the sheet has gone: a handler that took the press and never saw its
    // release would still report itself pressed, although no tap was counted.
    EXPECT_EQ(pressedTapHandlers(rows), 0) << "a row beneath still holds the dragged press";
    EXPECT_EQ(f.root->property("rowTaps").toInt(), 0);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(AppSheets, ScrollPadding) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item { property var padding: AppSheets.scrollPaddingOf(16) })"), nullptr) << f.error;
    // value<>() returns a default-constructed KitInsetsValue when the variant holds another type,
    // so the QML function has to return exactly this type for the numbers below to arrive.
    const auto padding = f.root->property("padding").value<widgets::KitInsetsValue>();
    EXPECT_EQ(padding.left, 24);
    EXPECT_EQ(padding.top, 0);
    EXPECT_EQ(padding.right, 40);
    EXPECT_EQ(padding.bottom, 40);
}

// The height chooses the form: 100 gives the bar, 200 the compact card, and `unbounded` the full
// card with no height set. The three items also cover an action with label only, with both label
// and flag, and with flag only; just the second may show its button.
TEST(AppEmptyState, VariantByHeightAndActionOnlyWithBoth) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        AppEmptyState { objectName: "bar"; width: 400; height: 100; title: "No tactics"; message: "m"; actionLabel: "Add" }
        AppEmptyState { objectName: "compact"; y: 100; width: 400; height: 200; title: "No tactics"; message: "m"
                        actionLabel: "Add"; hasAction: true }
        AppEmptyState { objectName: "full"; y: 300; width: 600; unbounded: true; title: "No tactics"; message: "m"
                        hasAction: true }
    })",
                     {800, 1200}),
              nullptr)
        << f.error;
    EXPECT_EQ(f.find("bar")->property("variant").toString(), "bar");
    EXPECT_FALSE(KitFixture::find(f.find("bar"), "empty-state-bar-action")->isVisible());
    EXPECT_EQ(f.find("compact")->property("variant").toString(), "compactCard");
    EXPECT_DOUBLE_EQ(KitFixture::find(f.find("compact"), "empty-state-icon-tile")->width(), 40);
    EXPECT_TRUE(KitFixture::find(f.find("compact"), "empty-state-action")->isVisible());
    QQuickItem* full = f.find("full");
    EXPECT_EQ(full->property("variant").toString(), "card");
    EXPECT_DOUBLE_EQ(KitFixture::find(full, "empty-state-icon-tile")->width(), 72);
    // The item is 600 wide, but the card inside it stops at 480.
    EXPECT_DOUBLE_EQ(KitFixture::find(full, "empty-state-card")->width(), 480);
    EXPECT_FALSE(KitFixture::find(full, "empty-state-action")->isVisible()) << "an action without a label";
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Both toasts are requested within one function call, with no event handled in between, which is
// the tightest case: the second arrives before the first has had time to appear.
TEST(AppToast, TheSecondFollowsTheFirstOutAndStaysItsTime) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        id: screen
        property var first: null
        property var second: null
        function showTwo() {
            first = AppToast.show(screen, "Saved")
            second = AppToast.show(screen, "Copied", "error")
        }
    })"),
              nullptr)
        << f.error;
    QMetaObject::invokeMethod(f.root, "showTwo");
    auto* first = f.root->property("first").value<QQuickItem*>();
    auto* second = f.root->property("second").value<QQuickItem*>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->property("hiding").toBool()) << "the first starts hiding at once";
    EXPECT_FALSE(second->property("showing").toBool());
    // The first toast is destroyed once it has hidden, so the raw pointer must not be used after
    // this. A QPointer turns null by itself at that moment, which is what the wait looks for.
    QPointer<QQuickItem> gone(first);
    // Both conditions are polled together: the second may count as shown only when the first is
    // gone, so that two toasts do not end up on the screen at once.
    EXPECT_TRUE(waitUntil([&] { return gone.isNull() && second->property("showing").toBool(); }));
    auto* timer = second->findChild<QObject*>("toast-timer");
    // Checked only after the second is showing. Its time must run from then and not from the call,
    // or waiting for the first would use up part of its 2200 milliseconds.
    EXPECT_TRUE(timer->property("running").toBool());
    EXPECT_EQ(timer->property("interval").toInt(), 2200);
    EXPECT_EQ(KitFixture::find(second, "toast-icon")->property("color").value<QColor>(),
              f.theme()->success());
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// The snack bar floats on the input fill, radius 10 with a control-border side, its message in the
// medium body style in the on-surface colour: readable in both themes, where the inverse surface
// stood out as a white slab in the dark one.
TEST(KitSnackbarHost, TheBarIsTheInputFillWithAControlBorderAndOnSurfaceText) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitFixture f(dark);
        ASSERT_NE(f.load(R"(Rectangle {
            color: Theme.background
            KitSnackbarHost { objectName: "host" }
        })"),
                  nullptr)
            << f.error;
        QQuickItem* host = f.find("host");
        QMetaObject::invokeMethod(host, "show", Q_ARG(QVariant, QStringLiteral("That nickname is taken.")),
                                  Q_ARG(QVariant, true));
        // Full opacity is part of the condition because pixels are compared exactly below; a bar
        // that is still fading in would blend with the background.
        ASSERT_TRUE(waitUntil([&] { return host->isVisible() && host->opacity() == 1; }));
        QQuickItem* bar = KitFixture::find(host, "kit-snackbar");
        QQuickItem* message = KitFixture::find(host, "kit-snackbar-message");
        EXPECT_EQ(bar->property("color").value<QColor>(), f.theme()->inputFill());
        EXPECT_DOUBLE_EQ(bar->property("radius").toDouble(), 10);
        const QObject* border = bar->property("border").value<QObject*>();
        EXPECT_EQ(border->property("color").value<QColor>(), f.theme()->controlBorder());
        EXPECT_DOUBLE_EQ(border->property("width").toDouble(), 1);
        EXPECT_EQ(message->property("color").value<QColor>(), f.theme()->onSurface());
        EXPECT_EQ(message->property("font").value<QFont>().pixelSize(), f.theme()->bodyMedium().font.pixelSize());
        const QImage frame = f.window().grabWindow();
        // Taken 6 in from the left at half height: inside the 1 wide border and away from the
        // corners rounded by 10.
        const QPoint fill = bar->mapToScene(QPointF(6, bar->height() / 2)).toPoint();
        // Aims at the middle of the 1 pixel border on the top side. Flooring y picks the row that
        // contains the point: with the bar's top at 500, y is 500.5 and row 500 is the border,
        // whereas rounding would give 501, already the fill.
        const QPointF top = bar->mapToScene(QPointF(bar->width() / 2, 0.5));
        const QPoint side(static_cast<int>(top.x()), static_cast<int>(std::floor(top.y())));
        EXPECT_EQ(frame.pixelColor(fill), f.theme()->inputFill());
        EXPECT_EQ(frame.pixelColor(side), f.theme()->controlBorder());
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// The phone header is given a subtitle and must still hide it, while the desktop header shows the
// same text. Settings and divider are requested only for the phone one.
TEST(AppPageHeader, CompactShowsOnlyTheTitleInA56PixelRow) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        width: 400
        AppPageHeader { objectName: "phone"; width: 400; compact: true; title: "Tactics"; subtitle: "All plays"
                        showSettings: true; showLogo: true; showDivider: true }
        AppPageHeader { objectName: "desk"; width: 400; title: "Tactics"; subtitle: "All plays" }
    })"),
              nullptr)
        << f.error;
    QQuickItem* phone = f.find("phone");
    EXPECT_DOUBLE_EQ(KitFixture::find(phone, "page-header-row")->height(), 56);
    EXPECT_FALSE(KitFixture::find(phone, "page-header-subtitle")->isVisible());
    EXPECT_NE(KitFixture::find(phone, "nav-settings"), nullptr);
    EXPECT_TRUE(KitFixture::find(phone, "page-header-divider")->isVisible());
    QQuickItem* desk = f.find("desk");
    EXPECT_TRUE(KitFixture::find(desk, "page-header-subtitle")->isVisible());
    // Null, not merely invisible: without `showSettings` the button is not created at all, so
    // isVisible must not be called on the result.
    EXPECT_EQ(KitFixture::find(desk, "nav-settings"), nullptr);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// A phone's header whose actions stand below its title keeps the logo on the title's line, clear
// of the actions and the settings button that moved down.
TEST(AppPageHeader, TheLogoStaysOnTheTitlesLineWhenTheActionsStandBelowIt) {
    KitFixture f;
    // The actions grow after the header was laid out, as a screen's buttons show once its data is in.
    ASSERT_NE(f.load(R"(AppPageHeader {
        id: header
        property real actionWidth: 20
        width: 390; compact: true; title: "Tactics"; showSettings: true; showLogo: true
        actions: [
            Component { Rectangle { width: header.actionWidth; height: 44 } },
            Component { Rectangle { width: header.actionWidth; height: 44 } }
        ]
    })", {390, 300}),
              nullptr)
        << f.error;
    f.settle();
    // The starting point has to be the unstacked header, or the change below would test nothing.
    // Two actions of 20 take 40 of the 390 width and leave room for the title beside them.
    ASSERT_FALSE(f.root->property("stacked").toBool());
    // Two actions of 160 need 320 of the 390, leaving at most 70 for title, logo and settings, so
    // the actions have to move to a row of their own.
    f.root->setProperty("actionWidth", 160);
    f.settle();
    ASSERT_TRUE(f.root->property("stacked").toBool());
    // Title, logo and actions can have different parents, so their rectangles are brought into
    // scene coordinates before they are compared.
    const auto box = [](const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    QQuickItem* title = KitFixture::find(f.root, "page-header-title");
    QQuickItem* logo = KitFixture::find(f.root, "page-header-logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(box(logo).center().y(), box(title).center().y(), 1.0);
    // The row begins 12 below the header's top and is 56 high, so its middle lies 12 + 28 = 40
    // down. Comparing logo and title only with each other would miss both having slid down
    // together.
    EXPECT_NEAR(box(title).center().y(), box(f.root).top() + 12 + 28, 1.0) << "on the 56-high title row";
    EXPECT_FALSE(box(logo).intersects(box(KitFixture::find(f.root, "nav-settings"))));
    EXPECT_FALSE(box(logo).intersects(box(KitFixture::find(f.root, "page-header-actions"))));
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Small pieces with one visible effect each share a page here. Taps and links are recorded in root
// properties, so each click can be checked by what it reports.
TEST(PageFurniture, BannerRevealLayerLegalLinksAndOverlay) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        property int taps: 0
        property var opened: []
        ViewOnlyBanner { width: 400 }
        RevealControlsLayer { width: 400; height: 50; onTapped: parent.taps++ }
        LegalPolicyLinks { width: 400; opensExternally: false; onLinkActivated: url => parent.opened = parent.opened.concat([url]) }
        OnlineRequiredOverlay { width: 100; height: 30; Text { objectName: "wrapped"; text: "child" } }
    })"),
              nullptr)
        << f.error;
    EXPECT_EQ(f.find("view-only-text")->property("text").toString(), "View only");
    f.click(f.find("reveal-controls"));
    EXPECT_EQ(f.root->property("taps").toInt(), 1);
    // Each link is found by its own address, which serves as its key. With `opensExternally:
    // false` the click is reported through onLinkActivated, where the test can collect it.
    QQuickItem* terms = f.find("https://corvane.app/terms");
    ASSERT_NE(terms, nullptr);
    f.click(terms);
    f.click(f.find("https://corvane.app/privacy"));
    // The handler appends to the list, so this compares the order of the two clicks as well as
    // their targets, and a link reported twice would fail.
    EXPECT_EQ(f.root->property("opened").toStringList(),
              (QStringList{"https://corvane.app/terms", "https://corvane.app/privacy"}));
    // The overlay must keep the child it wraps; only the child's presence is asked for, not
    // whether it is shown.
    EXPECT_NE(f.find("wrapped"), nullptr);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane
