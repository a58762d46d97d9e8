/*
 * Loads small QML snippets into a `KitFixture` window and checks what the kit's controls report
 * and what they draw. A test finds items by object name or key, reads their properties, and, where
 * the look matters, compares pixels of a `grabWindow` image with the colours of `f.theme()`. Input
 * is sent through the fixture or QTest, and its effect is read from counters on the QML root or
 * from the visibility of named parts. A grabbed image is a snapshot, so anything that changes the
 * scene has to come before the grab. Apart from the misspelt-variant test, each test also demands
 * that loading and use raised no warnings.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/widgets/app_logo_art.h"
#include "tests/support/ink_pixels.h"
#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::blended;
using testing::channelDistance;
using testing::drawnIn;
using testing::emptyIn;
using testing::KitFixture;
using testing::sceneRect;

// The box is derived from `logoHeight` alone: at 40 the wordmark form is about 3.07 times as wide
// as high (122.73) and the icon form is square. The second half counts reloads of the art, which
// should follow a real change of ink and nothing else.
TEST(AppLogo, BoxFollowsTheHeightAndTheInkDoesNotReloadTheSameColour) {
    KitFixture f;
    // A failed load gives null, and every lookup after it would dereference nothing, so this is an
    // ASSERT that stops the test and prints the fixture's error text.
    ASSERT_NE(f.load(R"(Item {
        AppLogo { objectName: "mark"; logoHeight: 40; wordmark: true }
        AppLogo { objectName: "icon"; logoHeight: 40; wordmark: false; inkColor: "#ff0000" }
    })"),
              nullptr)
        << f.error;
    QQuickItem* mark = f.find("mark");
    EXPECT_DOUBLE_EQ(mark->width(), 122.72727272727273);
    EXPECT_DOUBLE_EQ(mark->height(), 40);
    EXPECT_DOUBLE_EQ(f.find("icon")->width(), 40);
    EXPECT_EQ(mark->property("color").value<QColor>(), f.theme()->onSurface());

    // `loads` is taken as a baseline instead of being compared with a fixed number, so the test
    // doesn't depend on how many loads the first display needs.
    const int loads = mark->property("loads").toInt();
    mark->setProperty("color", f.theme()->onSurface());
    EXPECT_EQ(mark->property("loads").toInt(), loads);
    // Switching the theme changes `onSurface`, and the mark must follow even though its colour was
    // just written from outside. One change of colour costs exactly one reload.
    f.theme()->setDark(true);
    EXPECT_EQ(mark->property("color").value<QColor>(), f.theme()->onSurface());
    EXPECT_EQ(mark->property("loads").toInt(), loads + 1);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Covers three ways to give a panel its backdrop: an item of its own, none at all, and a shared
// `GlassBackdrop`. With the software renderer none of them may claim to be blurred, and the tint
// takes over as the visible surface.
TEST(GlassPanel, FallsBackToTheTintWithItsBorderOnTheSoftwareRenderer) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        Rectangle { id: board; anchors.fill: parent; color: "green" }
        GlassPanel { objectName: "plain"; width: 100; height: 60; backdrop: board }
        GlassPanel { objectName: "bordered"; x: 120; width: 100; height: 60; borderColor: "red"; radius: 20 }
        GlassBackdrop { id: shared; source: board }
        GlassPanel { objectName: "grouped"; x: 240; width: 100; height: 60; backdrop: shared }
    })"),
              nullptr)
        << f.error;
    QQuickItem* plain = f.find("plain");
    EXPECT_FALSE(plain->property("blurred").toBool());
    QQuickItem* tint = KitFixture::find(plain, "glass-tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_TRUE(tint->isVisible());
    EXPECT_EQ(tint->property("color").value<QColor>(), f.theme()->glassFill());
    // The defaults are a border 1 wide and a radius of 12. Naming a `borderColor`, as the
    // "bordered" panel does, raises the width to 1.6 without a width being set.
    EXPECT_DOUBLE_EQ(plain->property("borderWidth").toDouble(), 1);
    EXPECT_DOUBLE_EQ(tint->property("radius").toDouble(), 12);
    EXPECT_DOUBLE_EQ(f.find("bordered")->property("borderWidth").toDouble(), 1.6);
    QQuickItem* grouped = f.find("grouped");
    // `sharedBlur` tells that the backdrop is a shared one, not that a blur is drawn, so it is
    // true here while `blurred` stays false.
    EXPECT_TRUE(grouped->property("sharedBlur").toBool());
    EXPECT_FALSE(grouped->property("blurred").toBool());
    // Without shader effects the backdrop makes no capture and no blur at all.
    QQuickItem* backdrop = f.find("glass-backdrop");
    EXPECT_EQ(KitFixture::find(backdrop, "glass-backdrop-blur"), nullptr);
    // An empty value and a null object pointer both count as no texture, so the check doesn't
    // depend on which of the two the property hands back.
    EXPECT_TRUE(backdrop->property("texture").isNull() ||
                backdrop->property("texture").value<QObject*>() == nullptr);
    EXPECT_EQ(KitFixture::find(grouped, "glass-frost"), nullptr);
    EXPECT_TRUE(KitFixture::find(grouped, "glass-tint")->isVisible());

    // The tint is really drawn where the blur would be.
    const QImage frame = f.window().grabWindow();
    // The point (50, 30) is the middle of the 100 by 60 "plain" panel at the origin. The named
    // colour green is (0, 128, 0), so a green channel below 128 means that something darker was
    // laid over the board.
    const QColor pixel = frame.pixelColor(50, 30);
    EXPECT_NE(pixel, QColor("green"));
    EXPECT_LT(pixel.green(), 128);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Compares the row with the dialog's surface by pixel, since a footer that paints its own
// background would still report sensible properties.
TEST(DialogButtonBox, ItsRowStandsOnTheDialogsOwnSurfaceInEitherTheme) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitFixture f(dark);
        ASSERT_NE(f.load(R"(Item {
            Dialog {
                visible: true
                width: 360
                title: "Import fixtures"
                Label { text: "Two fixtures" }
                footer: DialogButtonBox {
                    objectName: "footer"
                    Button { text: "Cancel" }
                    Button { text: "Import" }
                }
            }
        })"),
                  nullptr)
            << f.error;
        // While the dialog is still fading or scaling in, its pixels are mixtures with what lies
        // behind, and an exact comparison of colours would fail.
        f.settleTransitions();
        // A Dialog is a popup whose items hang under the window's overlay, outside the loaded root
        // item, hence the wider lookup.
        QQuickItem* footer = f.anywhere("footer");
        ASSERT_NE(footer, nullptr);
        // The footer's padding, beside its first button, shows what the dialog is painted in.
        const QPoint inPadding = footer->mapToScene(QPointF(4, footer->height() / 2)).toPoint();
        const QImage frame = f.window().grabWindow();
        // Scene coordinates serve directly as image pixels here and in the other pixel checks.
        // That holds at a device pixel ratio of 1; at 2 the same point would land at half the
        // distance.
        EXPECT_EQ(frame.pixelColor(inPadding), f.theme()->surface());
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// Reads the indicator in both states and for both controls. The page is painted in
// `Theme.background`, so an unchecked box that fills itself with any other colour shows up at
// once, in the light theme as well as in the dark.
TEST(CheckBox, ItsBoxAndACheckRowsTakeTheThemesColoursInsteadOfAWhiteSquare) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitFixture f(dark);
        ASSERT_NE(f.load(R"(Rectangle {
            color: Theme.background
            CheckBox { objectName: "off"; x: 20; y: 20 }
            CheckBox { objectName: "on"; x: 20; y: 80; checked: true }
            CheckDelegate { objectName: "row-off"; x: 120; y: 20; width: 240; text: "Hill Town" }
            CheckDelegate { objectName: "row-on"; x: 120; y: 80; width: 240; text: "Harbour"; checked: true }
        })"),
                  nullptr)
            << f.error;
        const QImage frame = f.window().grabWindow();
        // The box is reached through the control's `indicator` property, so one helper serves the
        // plain check box and the row, wherever each of them places it.
        const auto boxPixel = [&](const char* name, QPointF inBox) {
            const QQuickItem* box = f.find(name)->property("indicator").value<QQuickItem*>();
            return frame.pixelColor(box->mapToScene(inBox).toPoint());
        };
        // Unchecked, the box is an outline over the page; checked, it is filled in the primary colour.
        for (const std::string control : {"", "row-"}) {
            SCOPED_TRACE(control.empty() ? "check box" : "check row");
            // The empty box is read at (14, 14), well within its outline. The checked one is read
            // at (5, 14), nearer the left edge, where the fill is less likely to be covered by the
            // mark.
            EXPECT_EQ(boxPixel((control + "off").c_str(), {14, 14}), f.theme()->background());
            EXPECT_EQ(boxPixel((control + "on").c_str(), {5, 14}), f.theme()->primary());
        }
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// Checks the closed field against a TextField in the same frame, then opens the list and checks
// its surface. The two grabs are separate because the list exists in the image only after the
// click.
TEST(ComboBox, ItsFieldIsFilledAsATextFieldIsAndItsListStandsOnTheMenuSurface) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitFixture f(dark);
        ASSERT_NE(f.load(R"(Rectangle {
            color: Theme.surface
            ComboBox { objectName: "choice"; x: 20; y: 20; width: 240; model: ["North Shore Rovers", "Harbour United"] }
            TextField { objectName: "field"; x: 20; y: 80; width: 240; text: "Riverside Park" }
        })"),
                  nullptr)
            << f.error;
        QQuickItem* choice = f.find("choice");
        // The probe lies 4 from the left edge at half height, in the padding beside the text, so
        // that it meets the fill and no glyph.
        const auto inside = [&](const QImage& frame, const char* name) {
            const QQuickItem* item = f.find(name);
            return frame.pixelColor(item->mapToScene(QPointF(4, item->height() / 2)).toPoint());
        };
        const QImage closed = f.window().grabWindow();
        // The two controls are compared with each other and not with a named theme colour: the
        // rule is that they look alike, whatever fill the text field uses.
        EXPECT_EQ(inside(closed, "choice"), inside(closed, "field"));
        EXPECT_EQ(choice->property("contentItem").value<QQuickItem*>()->property("color").value<QColor>(),
                  f.theme()->onSurface());

        f.click(choice);
        auto* popup = choice->property("popup").value<QObject*>();
        // The click only starts the opening. `opened` turns true once the popup is fully shown,
        // and going on before that would read a list that is missing or half faded in.
        ASSERT_TRUE(testing::waitUntil([&] { return popup->property("opened").toBool(); }));
        f.settleTransitions();
        const QQuickItem* list = popup->property("contentItem").value<QQuickItem*>();
        const QImage open = f.window().grabWindow();
        // Beside the entries, inside the list's padding.
        const QPoint margin = list->mapToScene(QPointF(-2, list->height() / 2)).toPoint();
        // The menu surface is nearly opaque: within a few steps of its own colour over the page.
        const QColor seen = open.pixelColor(margin);
        const QColor menu = f.theme()->menuSurface();
        // The differences of the three channels are added up, so 4 steps off in each of red, green
        // and blue (12 in all) still passes and 5 in each (15) doesn't. The alpha of the menu
        // colour is left out of the sum.
        EXPECT_LE(std::abs(seen.red() - menu.red()) + std::abs(seen.green() - menu.green()) +
                      std::abs(seen.blue() - menu.blue()),
                  12)
            << seen.name().toStdString() << " against " << menu.name().toStdString();
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// Gives the name that assistive technology would read for an item. An item without an accessible
// interface yields an empty string, so a comparison with the wanted name fails normally instead of
// crashing on a null pointer.
QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// A field that opens filled still says what it holds: its label stands above the value, where only
// a hint used to be, hidden once there was text.
TEST(TextField, ALabelStaysAboveTheValueAndAnErrorColoursTheBorderAndShowsBelow) {
    // The form factor is set before the load, so the fields are built with the sizes of that
    // platform from the start. The expected sizes are read from the theme, which lets one set of
    // checks serve both.
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        KitFixture f;
        f.theme()->setPhone(phone);
        ASSERT_NE(f.load(R"(Rectangle {
            color: Theme.surface
            Column {
                x: 20; y: 20; spacing: 12
                TextField { objectName: "filled"; width: 260; label: "Name"; placeholderText: "e.g. High press"; text: "Overload left" }
                TextField { objectName: "empty"; width: 260; label: "Name"; placeholderText: "e.g. High press" }
                TextField { objectName: "hinted"; width: 260; placeholderText: "Search tactics" }
                TextField { objectName: "wrong"; width: 260; label: "Nickname"; text: "a"; errorText: "At least 3 characters." }
                Rectangle { objectName: "below"; width: 10; height: 10 }
            }
        })"),
                  nullptr)
            << f.error;
        // Part names such as "field-label" occur once in each field, so the search starts at the
        // named field and not at the root, where the first field would win every time.
        const auto part = [&](const char* field, const char* name) {
            return KitFixture::find(f.find(field), QString::fromLatin1(name));
        };
        // A missing part, a hidden part and a part with no text all read as an empty string.
        // Comparing with "" therefore means that the user sees nothing there, and comparing with a
        // text proves both the visibility and the words.
        const auto shown = [&](const char* field, const char* name) {
            const QQuickItem* item = part(field, name);
            return item != nullptr && item->isVisible() ? item->property("text").toString() : QString();
        };

        // Filled: the label is up, in the label style, above the value and inside the box.
        QQuickItem* filled = f.find("filled");
        QQuickItem* label = part("filled", "field-label");
        EXPECT_EQ(shown("filled", "field-label"), "Name");
        EXPECT_EQ(shown("filled", "field-hint"), "");
        EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), f.theme()->labelMedium().font.pixelSize());
        // The raised label lives within the field's top padding: at least 2 below the top edge,
        // and ending no lower than where the value begins. A larger label font needs a larger
        // padding, or the two would overlap.
        EXPECT_GE(label->y(), 2);
        EXPECT_LE(label->y() + label->height(), filled->property("topPadding").toDouble());
        const double valueTop = filled->property("topPadding").toDouble();
        const double valueBottom = filled->height() - filled->property("bottomPadding").toDouble();
        // Checks the other side of that bargain: after both paddings are taken off, the room left
        // must still hold the full height of the text.
        EXPECT_GE(valueBottom - valueTop, filled->property("contentHeight").toDouble());
        EXPECT_EQ(accessibleName(filled), "Name");

        // Empty and unfocused: the label rests inside, in the hint colour; the hint waits for focus.
        QQuickItem* empty = f.find("empty");
        EXPECT_EQ(shown("empty", "field-label"), "Name");
        EXPECT_EQ(shown("empty", "field-hint"), "");
        EXPECT_EQ(part("empty", "field-label")->property("color").value<QColor>(), f.theme()->mutedText());
        // Focus does three things at once: it lifts the label to the small label size, lets the
        // hint appear in the space the label has left, and turns the border to the focus colour.
        f.click(empty);
        ASSERT_TRUE(empty->hasActiveFocus());
        EXPECT_EQ(shown("empty", "field-hint"), "e.g. High press");
        EXPECT_EQ(part("empty", "field-label")->property("font").value<QFont>().pixelSize(),
                  f.theme()->labelMedium().font.pixelSize());
        EXPECT_EQ(part("empty", "field-box")->property("border").value<QObject*>()->property("color").value<QColor>(),
                  f.theme()->focusOutline());

        // Without a label the hint is the field's text while it is empty, and its accessible name.
        EXPECT_EQ(shown("hinted", "field-hint"), "Search tactics");
        EXPECT_EQ(accessibleName(f.find("hinted")), "Search tactics");

        // An error: the border in the error colour, the text under the box in the small body style, and
        // the field is tall enough that it overlaps nothing below it.
        QQuickItem* wrong = f.find("wrong");
        QQuickItem* box = part("wrong", "field-box");
        QQuickItem* error = part("wrong", "field-error");
        EXPECT_EQ(box->property("border").value<QObject*>()->property("color").value<QColor>(), f.theme()->error());
        EXPECT_EQ(shown("wrong", "field-error"), "At least 3 characters.");
        EXPECT_EQ(error->property("color").value<QColor>(), f.theme()->error());
        EXPECT_EQ(error->property("font").value<QFont>().pixelSize(), f.theme()->bodySmall().font.pixelSize());
        // The message starts at or below the bottom of the box, and the next check keeps it within
        // the field's own height. Together they let a Column stack the fields without knowing
        // about errors.
        EXPECT_GE(error->y(), box->height());
        EXPECT_LE(error->y() + error->height(), wrong->height());
        EXPECT_EQ(part("wrong", "field-label")->property("color").value<QColor>(), f.theme()->error());
        const QImage frame = f.window().grabWindow();
        // The last pixel row of the box is addressed by its middle, half a unit above the bottom
        // edge.
        const QPointF bottom = box->mapToScene(QPointF(box->width() / 2, box->height() - 0.5));
        // The value is rounded down on purpose. With the edge at 76 the point is 75.5, which
        // `toPoint` would round to 76, the first row outside the box; floor gives 75, the border
        // itself.
        const QPoint onBorder(static_cast<int>(bottom.x()), static_cast<int>(std::floor(bottom.y())));
        EXPECT_EQ(frame.pixelColor(onBorder), f.theme()->error());
        // Clearing the message must undo everything: the border returns to the plain outline, as
        // the focus is in another field by now, and the field shrinks until the box fills its
        // whole height again.
        wrong->setProperty("errorText", QString());
        EXPECT_EQ(box->property("border").value<QObject*>()->property("color").value<QColor>(), f.theme()->outline());
        EXPECT_DOUBLE_EQ(box->height(), wrong->height());
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// A panel's surface drawn from a picture is the surface drawn in pieces: the shadow (all of its
// reach, the offset below included), the tint and the border, before and after the panel grows.
TEST(GlassPanel, ASurfaceFromAPictureMatchesTheSurfaceDrawnInPieces) {
    // Both panels have the same size and radius and stand on one flat board, so apart from
    // `cachedSurface` only their place differs: x is 40 for the first and 300 for the second.
    KitFixture f;
    ASSERT_NE(f.load(R"(Rectangle {
        width: 520; height: 300
        color: "#2e7d32"
        GlassPanel { objectName: "pieces"; x: 40; y: 40; width: 160; height: 60; radius: 20 }
        GlassPanel { objectName: "picture"; x: 300; y: 40; width: 160; height: 60; radius: 20
                     cachedSurface: true }
    })"),
              nullptr)
        << f.error;
    // Grabs one frame and compares the surroundings of the two panels pixel by pixel. It reads the
    // current height of "pieces", so it serves both sizes as long as the two panels are kept
    // equally high.
    const auto compare = [&](const char* when) {
        const QImage frame = f.window().grabWindow();
        QQuickItem* pieces = f.find("pieces");
        // The margin of 40 takes in the shadow around the panel. With panels at y 40 it begins at
        // row 0, and the compared columns are 0 to 239 and 260 to 499, so the areas don't overlap.
        // A larger reach would need the panels moved.
        const int reach = 40;
        int worst = 0;
        for (int y = 40 - reach; y < 40 + static_cast<int>(pieces->height()) + reach; ++y) {
            for (int x = 40 - reach; x < 40 + static_cast<int>(pieces->width()) + reach; ++x) {
                const QColor a = frame.pixelColor(x, y);
                // 260 is the distance between the panels, 300 - 40. It has to change along with
                // either x in the snippet.
                const QColor b = frame.pixelColor(x + 260, y);
                // Keeps the largest difference of any single channel over the whole area, so one
                // bad pixel is enough to fail. The limit of 1 leaves room for rounding when a
                // colour is blended in one step instead of several.
                worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                  std::abs(a.blue() - b.blue())});
            }
        }
        EXPECT_LE(worst, 1) << when;
        // The shadow is there to compare: the panel darkens the board below its bottom edge.
        EXPECT_LT(frame.pixelColor(380, 40 + static_cast<int>(pieces->height()) + 6).green(), 0x7d) << when;
    };
    compare("as shown");
    // Both heights change before the next comparison, because the loop takes its height from one
    // panel and applies it to both.
    f.find("pieces")->setHeight(120);
    f.find("picture")->setHeight(120);
    // The renderer's picture draws its part as of the frame before: it follows on the next frame.
    (void)f.window().grabWindow();
    compare("grown");
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Sets a button that can't be used beside one that can. The first must look faded yet still
// explain itself under the pointer, and the second shows that a click does reach the handler.
TEST(GlassCircleButton, DisabledDrawsAtAThirdAndKeepsItsTooltip) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        property int presses: 0
        GlassCircleButton { key: "timeline-play"; icon: "play"; tooltip: "Play"; size: 40; actionable: false }
        GlassCircleButton { objectName: "on"; x: 100; icon: "play"; tooltip: "Play"; size: 48
                            onActivated: parent.presses++ }
    })"),
              nullptr)
        << f.error;
    QQuickItem* off = f.find("timeline-play");
    ASSERT_NE(off, nullptr) << "the key is the automation identifier";
    EXPECT_DOUBLE_EQ(off->width(), 40);
    const QColor ink = off->property("ink").value<QColor>();
    // The fading is in the alpha of the ink, not in the opacity of the item. The tolerance allows
    // for alpha being stored in coarse steps.
    EXPECT_NEAR(ink.alphaF(), 0.34, 0.01);
    QTest::mouseMove(&f.window(), off->mapToScene({20, 20}).toPoint());
    // The tooltip may come with a delay after the pointer arrives, so it is polled for and not
    // read straight after the move.
    EXPECT_TRUE(testing::waitUntil([&] { return off->property("tooltipShown").toBool(); }));
    f.click(off);
    EXPECT_EQ(f.root->property("presses").toInt(), 0);

    QQuickItem* on = f.find("on");
    EXPECT_DOUBLE_EQ(on->property("ink").value<QColor>().alphaF(), 1);
    f.click(on);
    EXPECT_EQ(f.root->property("presses").toInt(), 1);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Without a key the identifier is made from the label, in lower case with a hyphen for the space:
// "Add frame" becomes "add-frame". A key replaces it, which tells apart two buttons with the same
// label.
TEST(ToolIconButton, IdentifierFromKeyOrLabel) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Row {
        ToolIconButton { label: "Add frame"; icon: "add" }
        ToolIconButton { label: "Add frame"; key: "editor-add"; icon: "add"; actionable: false }
    })"),
              nullptr)
        << f.error;
    QQuickItem* derived = f.find("add-frame");
    ASSERT_NE(derived, nullptr);
    EXPECT_TRUE(derived->isEnabled());
    QQuickItem* keyed = f.find("editor-add");
    ASSERT_NE(keyed, nullptr);
    EXPECT_FALSE(keyed->isEnabled()) << "no action: disabled";
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Three buttons cover the three cases of width: a short label, a long label that sets its own
// width, and the same long label in a cell of 120.
TEST(AppGradientButton, DisabledFillAndLabelThatShrinksInAFixedCell) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        property int taps: 0
        AppGradientButton { key: "off"; label: "Save"; actionable: false }
        AppGradientButton { key: "free"; label: "A rather long label for a button"; onActivated: parent.taps++ }
        AppGradientButton { key: "cell"; width: 120; label: "A rather long label for a button" }
    })"),
              nullptr)
        << f.error;
    QQuickItem* off = f.find("off");
    QQuickItem* fill = KitFixture::find(off, "gradient-button-fill");
    // Only the fill is faded when the button is off; the label keeps the full `onPrimary` colour,
    // as the next check shows.
    EXPECT_DOUBLE_EQ(fill->opacity(), 0.4);
    EXPECT_EQ(KitFixture::find(off, "gradient-button-label")->property("color").value<QColor>(),
              f.theme()->onPrimary());
    const double width = off->width();
    f.clickDisabled(off);
    // A click on the disabled button must not alter its layout, hence the width taken beforehand.
    EXPECT_EQ(off->width(), width);

    QQuickItem* free = f.find("free");
    EXPECT_DOUBLE_EQ(free->width(), free->property("implicitWidth").toDouble());
    // Left free, the button grows to its implicit width and the label isn't scaled. The fixed cell
    // below has to scale it under 1 and keep it on one line, where wrapping would make the button
    // taller.
    EXPECT_DOUBLE_EQ(free->property("labelScale").toDouble(), 1);
    f.click(free);
    EXPECT_EQ(f.root->property("taps").toInt(), 1);

    QQuickItem* cell = f.find("cell");
    EXPECT_DOUBLE_EQ(cell->width(), 120);
    EXPECT_LT(cell->property("labelScale").toDouble(), 1);
    EXPECT_EQ(KitFixture::find(cell, "gradient-button-label")->property("lineCount").toInt(), 1);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

/// Over a fixture whose root counts `taps` and switches `busy`: the busy `button` takes neither a
/// click nor the space key on `focusable`, the icon-less busy "plain" shows its ring before its
/// `label`, and once idle the icon is back and a click acts.
void expectBusyThenIdle(KitFixture& f, QQuickItem* button, QQuickItem* focusable, const char* label) {
    // Needs a root with `taps` at 0 and `busy` true, a `button` that has an icon, and a second
    // item named "plain" that stays busy without one. The order counts: the refused presses come
    // first, so that the final count can show they weren't merely put off.
    f.click(button);
    EXPECT_EQ(f.root->property("taps").toInt(), 0) << "a click";
    // Keys go to the item with active focus. Without this line the space key could miss the
    // button, and the count would stay at 0 without proving anything.
    focusable->forceActiveFocus();
    f.pressKey(Qt::Key_Space);
    // Pending events are delivered before the count is read; otherwise an activation still in the
    // queue would be missed.
    testing::drainEvents();
    EXPECT_EQ(f.root->property("taps").toInt(), 0) << "the space key";

    QQuickItem* plain = f.find("plain");
    EXPECT_TRUE(KitFixture::find(plain, "button-busy")->isVisible());
    // Compared in scene coordinates, since ring and label may have different parents. The ring
    // must end before the label starts, so the two can't overlap.
    EXPECT_LT(sceneRect(KitFixture::find(plain, "button-busy")).right(),
              sceneRect(KitFixture::find(plain, label)).left());

    // One flag on the root ends the busy state through the QML bindings. The settling afterwards
    // lets the swap of ring and icon take effect before it is read.
    f.root->setProperty("busy", false);
    f.settle();
    EXPECT_FALSE(KitFixture::find(button, "button-busy")->isVisible());
    EXPECT_TRUE(KitFixture::find(button, "button-icon")->isVisible());
    f.click(button);
    // Exactly 1: the click on the idle button counts, and neither of the two earlier presses is
    // made up for later.
    EXPECT_EQ(f.root->property("taps").toInt(), 1);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(AppGradientButton, WhileBusyTurnsTheRingInTheIconsPlaceAndHoldsPressesBack) {
    // The area below counts presses that fall through the button.
    KitFixture f;
    // The MouseArea is declared before the buttons and so lies beneath them. It receives a click
    // only if the button lets it through, which a button that is simply disabled could do.
    ASSERT_NE(f.load(R"(Rectangle {
        color: Theme.background
        property int taps: 0
        property int below: 0
        property bool busy: true
        MouseArea { anchors.fill: parent; onClicked: parent.below++ }
        AppGradientButton { key: "export"; x: 20; y: 20; label: "Export"; icon: "share"; busy: parent.busy
                            actionable: !parent.busy; onActivated: parent.taps++ }
        AppGradientButton { key: "plain"; x: 20; y: 90; label: "Send"; busy: true }
    })"),
              nullptr)
        << f.error;
    QQuickItem* button = f.find("export");
    QQuickItem* ring = KitFixture::find(button, "button-busy");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_FALSE(KitFixture::find(button, "button-icon")->isVisible());
    // While busy the button isn't actionable either, but the fill must stay at full opacity,
    // unlike the 0.4 of a button that is switched off.
    EXPECT_DOUBLE_EQ(KitFixture::find(button, "gradient-button-fill")->opacity(), 1) << "busy is not disabled";
    const QImage frame = f.window().grabWindow();
    // The ring is looked for in `onPrimary` on a ground of `primary`, so a ring that is visible
    // but painted in the colour of the fill fails.
    EXPECT_TRUE(drawnIn(frame, sceneRect(ring), f.theme()->primary(), f.theme()->onPrimary()));
    // Keyboard focus is held by the parent of the fill, an item inside the button, and not by the
    // keyed item itself. That is why the helper takes the focusable item separately.
    expectBusyThenIdle(f, button, KitFixture::find(button, "gradient-button-fill")->parentItem(),
                       "gradient-button-label");
    // Read after the helper, so it covers both the click while busy and the click once idle.
    EXPECT_EQ(f.root->property("below").toInt(), 0) << "no click falls through the button";
}

TEST(AppOutlinedButton, OutlineTintIconOnlyAndDisabled) {
    KitFixture f;
    // The handler of "off" adds 10 and not 1, so a press that slips through would show as 11 and
    // couldn't be mistaken for a second tap on "plain".
    ASSERT_NE(f.load(R"(Column {
        property int taps: 0
        AppOutlinedButton { key: "plain"; label: "Save draft"; onActivated: parent.taps++ }
        AppOutlinedButton { key: "tinted"; label: "Favorites"; color: "#1565C0"; tintBorder: true }
        AppOutlinedButton { key: "square"; icon: "download"; tooltip: "Import"; minimumWidth: 44; horizontalPadding: 12 }
        AppOutlinedButton { key: "off"; label: "Reset"; actionable: false; onActivated: parent.taps += 10 }
        AppOutlinedButton { key: "cell"; width: 90; label: "A rather long label for a button" }
    })"),
              nullptr)
        << f.error;
    QQuickItem* plain = f.find("plain");
    EXPECT_GE(plain->height(), 44);
    QQuickItem* frame = KitFixture::find(plain, "outlined-button-frame");
    EXPECT_EQ(frame->property("border").value<QObject*>()->property("width").toInt(), 1);
    EXPECT_EQ(frame->property("border").value<QObject*>()->property("color").value<QColor>(),
              f.theme()->controlBorder());
    EXPECT_EQ(KitFixture::find(plain, "outlined-button-label")->property("color").value<QColor>(),
              f.theme()->onSurface());
    f.click(plain);
    EXPECT_EQ(f.root->property("taps").toInt(), 1);

    QQuickItem* tinted = KitFixture::find(f.find("tinted"), "outlined-button-frame");
    // `tintBorder` carries the button's own colour to the outline, where the plain button uses the
    // theme's `controlBorder`.
    EXPECT_EQ(tinted->property("border").value<QObject*>()->property("color").value<QColor>(),
              QColor("#1565C0"));

    // Only the icon: a square of the least size.
    QQuickItem* square = f.find("square");
    EXPECT_DOUBLE_EQ(square->width(), 44);
    EXPECT_DOUBLE_EQ(square->height(), 44);
    EXPECT_FALSE(KitFixture::find(square, "outlined-button-label")->isVisible());

    QQuickItem* off = f.find("off");
    f.clickDisabled(off);
    EXPECT_EQ(f.root->property("taps").toInt(), 1);

    // A fixed cell elides the label inside the outline.
    QQuickItem* cell = f.find("cell");
    QQuickItem* label = KitFixture::find(cell, "outlined-button-label");
    // The outline keeps at least 32 free in all beside the label: a cell of 90 leaves it 58 at
    // most. The `truncated` flag then shows that the text was shortened and doesn't just happen to
    // fit.
    EXPECT_LE(label->width(), cell->width() - 32);
    EXPECT_TRUE(label->property("truncated").toBool());
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Runs a table of expectations over all variants and the disabled state. Each row is checked
// twice, by the properties of the button and by the pixels of one shared frame.
TEST(Button, EachVariantDrawsItsFillInkOutlineAndHeight) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitFixture f(dark);
        // The column grows with the table. Nine buttons (six of 52, three of 44), eight gaps of 6
        // and the start at 10 end at y 502, and the window must be at least that tall for the last
        // button to be in the image.
        ASSERT_NE(f.load(R"(Rectangle {
            color: Theme.background
            Column {
                x: 20; y: 10; spacing: 6
                Repeater {
                    model: ["filled", "tonal", "outlined", "text", "muted", "error", "icon", "outlinedIcon"]
                    Button { required property string modelData; objectName: modelData; variant: modelData
                             text: "Save"; icon.name: "add" }
                }
                Button { objectName: "off"; variant: "filled"; text: "Save"; icon.name: "add"; enabled: false }
            }
        })"),
                  nullptr)
            << f.error;
        ThemeObject& t = *f.theme();
        // Alpha 0 marks "nothing drawn" in the table, for a fill as well as for a border.
        const QColor none(Qt::transparent);
        const QColor off12 = t.withOpacity(t.onSurface(), 0.12);
        // `variant` is also the object name by which the button is found. It is the variant's own
        // name except in the "off" row, which is a disabled "filled" button. `label` is false for
        // variants that show only their icon.
        struct Case {
            const char* variant;
            QColor fill;
            QColor ink;
            QColor border;
            double height;
            bool label;
        };
        const std::vector<Case> cases = {
            {"filled", t.primary(), t.onPrimary(), none, 52, true},
            {"tonal", t.menuItemSelectedFill(), t.primary(), none, 52, true},
            {"outlined", none, t.onSurface(), t.controlBorder(), 52, true},
            {"text", none, t.primary(), none, 44, true},
            {"muted", t.surfaceContainerHighest(), t.onSurface(), none, 52, true},
            {"error", t.error(), t.onError(), none, 52, true},
            {"icon", none, t.onSurface(), none, 44, false},
            {"outlinedIcon", none, t.onSurface(), t.controlBorder(), 44, false},
            {"off", off12, t.withOpacity(t.onSurface(), 0.38), none, 52, true},
        };
        // One image serves all rows, because nothing in the loop changes the scene.
        const QImage frame = f.window().grabWindow();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.variant);
            QQuickItem* button = f.find(c.variant);
            ASSERT_NE(button, nullptr);
            EXPECT_DOUBLE_EQ(button->height(), c.height);
            EXPECT_GE(button->width(), 44);
            if (!c.label) {
                EXPECT_DOUBLE_EQ(button->width(), 44) << "an icon button shows only its icon";
            }
            const auto* background = button->property("background").value<QQuickItem*>();
            EXPECT_DOUBLE_EQ(background->property("radius").toDouble(), 8);
            const QObject* border = background->property("border").value<QObject*>();
            EXPECT_EQ(border->property("width").toInt(), c.border.alpha() > 0 ? 1 : 0);
            // The colour is compared only where an outline is expected; a border of width 0 isn't
            // painted, so its colour has no meaning.
            if (c.border.alpha() > 0) {
                EXPECT_EQ(border->property("color").value<QColor>(), c.border);
            }
            // What the eye sees is the fill mixed with the page. A transparent fill gives the page
            // colour itself, and the 12 % fill of the disabled button gives a colour near it, so
            // one formula fits all rows.
            const QColor ground = blended(c.fill, t.background());
            // The point lies 4 in from the left edge at half height, past the 1 wide outline and
            // before the content. The step of 1 allowed below covers rounding in the blend.
            const QPointF inside = button->mapToScene({4, button->height() / 2});
            EXPECT_LE(channelDistance(frame.pixelColor(inside.toPoint()), ground), 1);
            // The kit icon named by `icon.name` is drawn in the variant's ink.
            QQuickItem* icon = KitFixture::find(button, "button-icon");
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->isVisible());
            // An ink that isn't opaque, such as the 38 % of the disabled button, never reaches its
            // full colour on screen, so the colour looked for is its blend with the ground found
            // above.
            const QColor ink = c.ink.alpha() < 255 ? blended(c.ink, ground) : c.ink;
            EXPECT_TRUE(drawnIn(frame, sceneRect(icon), ground, ink));
            QQuickItem* label = KitFixture::find(button, "button-label");
            EXPECT_EQ(label->isVisible(), c.label);
            if (c.label) {
                // `rgba()` reduces both sides to 8 bits per channel. Comparing the QColor objects
                // could fail on finer differences in alpha that can't be seen.
                EXPECT_EQ(label->property("color").value<QColor>().rgba(), c.ink.rgba());
            }
        }
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// Holds the lines caught by the message handler below. `qInstallMessageHandler` takes a plain
// function pointer, so the lambda can't capture a local and needs a place with static lifetime. It
// has to be cleared before use, as it outlives the test.
std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

TEST(Button, AMisspeltVariantDrawsTheFilledButtonAndSaysSo) {
    KitFixture f;
    loggedLines().clear();
    // The handler is swapped only around the load, when the variant is first evaluated, so that
    // nothing but the lines of this snippet is collected.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { loggedLines().push_back(line.toStdString()); });
    QQuickItem* root = f.load(R"(Item { Button { objectName: "typo"; variant: "outline"; text: "Save" } })");
    // Put back before the ASSERT: a failing ASSERT leaves the function at once, and the collecting
    // handler would then stay installed for the tests that follow.
    qInstallMessageHandler(previous);
    ASSERT_NE(root, nullptr) << f.error;
    // An unknown name falls back to the filled look, so the button remains usable, and the log
    // line is the only sign of the mistake.
    EXPECT_EQ(f.find("typo")->property("background").value<QQuickItem*>()->property("color").value<QColor>(),
              f.theme()->primary());
    // Searches for the phrase within each line, so text that is added before or after it doesn't
    // matter.
    EXPECT_TRUE(std::any_of(loggedLines().begin(), loggedLines().end(), [](const std::string& line) {
        return line.find("Unknown button variant \"outline\"") != std::string::npos;
    }));
}

// `icon.color` is to reach the icon and leave the label alone, and a ToolButton must come out as
// an icon-only square without naming a variant.
TEST(Button, AnIconColourTintsTheIconAndAPictureStandsInWithoutAName) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Rectangle {
        color: Theme.background
        Row {
            x: 20; y: 20; spacing: 12
            Button { objectName: "tinted"; variant: "text"; text: "Done"; icon.name: "check"; icon.color: "#C83F49" }
            ToolButton { objectName: "tool"; icon.name: "camera" }
            ToolButton { objectName: "square"; variant: "outlinedIcon"; icon.name: "swap" }
            Button { objectName: "unknown"; variant: "text"; text: "Plain"; icon.name: "no-such-icon" }
        }
    })"),
              nullptr)
        << f.error;
    const QImage frame = f.window().grabWindow();
    const QColor page = f.theme()->background();
    QQuickItem* tinted = KitFixture::find(f.find("tinted"), "button-icon");
    // The "text" variant has no fill, so the ground behind the icon is the page colour. The same
    // goes for the tool button below.
    EXPECT_TRUE(drawnIn(frame, sceneRect(tinted), page, QColor("#C83F49")));
    EXPECT_EQ(KitFixture::find(f.find("tinted"), "button-label")->property("color").value<QColor>(),
              f.theme()->primary())
        << "the label keeps the variant's ink";

    QQuickItem* tool = f.find("tool");
    EXPECT_DOUBLE_EQ(tool->width(), 44);
    EXPECT_DOUBLE_EQ(tool->height(), 44);
    EXPECT_TRUE(drawnIn(frame, sceneRect(KitFixture::find(tool, "button-icon")), page, f.theme()->onSurface()));
    // Naming "outlinedIcon" on a ToolButton must win over that control's own default look and
    // bring in the outline.
    const QObject* border = f.find("square")->property("background").value<QQuickItem*>()->property("border").value<QObject*>();
    EXPECT_EQ(border->property("width").toInt(), 1);
    EXPECT_EQ(border->property("color").value<QColor>(), f.theme()->controlBorder());

    // A name the kit does not draw leaves the icon's place empty.
    QQuickItem* unknown = KitFixture::find(f.find("unknown"), "button-icon");
    // The area of the icon must show the page colour alone. The check on warnings after it means
    // that an unknown icon name, unlike an unknown variant, passes quietly.
    EXPECT_TRUE(emptyIn(frame, sceneRect(unknown), page));
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Here `busy` alone has to hold the click back; the snippet sets neither `enabled` nor
// `actionable`, unlike the gradient button's test.
TEST(Button, WhileBusyShowsTheRingInPlaceOfTheIconAndTakesNoClick) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Rectangle {
        color: Theme.background
        property int taps: 0
        property bool busy: true
        Button { objectName: "upload"; x: 20; y: 20; text: "Upload"; icon.name: "upload"; busy: parent.busy
                 onClicked: parent.taps++ }
        Button { objectName: "plain"; x: 20; y: 90; variant: "outlined"; text: "Retry"; busy: true }
    })"),
              nullptr)
        << f.error;
    QQuickItem* button = f.find("upload");
    QQuickItem* ring = KitFixture::find(button, "button-busy");
    EXPECT_TRUE(ring->isVisible());
    EXPECT_FALSE(KitFixture::find(button, "button-icon")->isVisible());
    // The ring is drawn in the ink, where the icon stands.
    const QImage frame = f.window().grabWindow();
    EXPECT_TRUE(drawnIn(frame, sceneRect(ring), f.theme()->primary(), f.theme()->onPrimary()));
    // This control takes the keyboard focus itself, so button and focusable item are the same.
    expectBusyThenIdle(f, button, button, "button-label");
}

// The three variants differ in fill and border, while the fourth badge is squeezed to show how a
// long label gives way.
TEST(AppBadge, VariantsAndEllipsis) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        AppBadge { objectName: "filled"; label: "Ready"; color: "#16794A"; variant: "filled" }
        AppBadge { objectName: "tonal"; label: "Draft"; color: "#16794A"; variant: "tonal" }
        AppBadge { objectName: "outlined"; label: "Shared"; color: "#16794A"; variant: "outlined"; icon: "share" }
        AppBadge { objectName: "long"; width: 60; label: "A very long badge label indeed"; color: "#16794A" }
    })"),
              nullptr)
        << f.error;
    auto pill = [&](const char* name) {
        return KitFixture::find(f.find(name), "badge-pill");
    };
    // The pill shows its label in capitals, though the snippet gives it as "Ready".
    EXPECT_EQ(KitFixture::find(f.find("filled"), "badge-label")->property("text").toString(), "READY");
    EXPECT_DOUBLE_EQ(pill("filled")->height(), 18);
    // The tonal fill is the badge colour at 14 %: 0.14 * 255 is 35.7, which rounds to an alpha of
    // 36.
    EXPECT_EQ(pill("tonal")->property("color").value<QColor>().alpha(), qRound(0.14 * 255));
    EXPECT_EQ(pill("tonal")->property("border").value<QObject*>()->property("width").toDouble(), 0);
    EXPECT_EQ(pill("outlined")->property("color").value<QColor>().alpha(), 0);
    EXPECT_EQ(pill("outlined")->property("border").value<QObject*>()->property("width").toDouble(), 1);
    EXPECT_LE(pill("long")->width(), 60);
    QQuickItem* longLabel = KitFixture::find(f.find("long"), "badge-label");
    // A width below the implicit width means that the full text didn't fit, and the elide mode
    // then says that it is cut at the right.
    EXPECT_LT(longLabel->width(), longLabel->implicitWidth());
    EXPECT_EQ(longLabel->property("elide").toInt(), Qt::ElideRight);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// The elevated badge casts a soft shadow, black at 28 % one pixel down with a blur of 6: below the
// pill the page darkens most near its edge and fades over several pixels, where a hard copy of the
// pill stopped at once.
TEST(AppBadge, AnElevatedBadgeCastsASoftShadowThatFadesBelowIt) {
    // The page is white, so any darkening comes from the shadow, and the flat badge at the same
    // height acts as the control.
    KitFixture f;
    ASSERT_NE(f.load(R"(Rectangle {
        color: "white"
        AppBadge { objectName: "raised"; x: 40; y: 40; label: "Shared"; color: "#16794A"; elevated: true }
        AppBadge { objectName: "flat"; x: 140; y: 40; label: "Shared"; color: "#16794A" }
    })"),
              nullptr)
        << f.error;
    QQuickItem* shadow = KitFixture::find(f.find("raised"), "badge-shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_DOUBLE_EQ(shadow->property("blur").toDouble(), 6);
    EXPECT_DOUBLE_EQ(shadow->property("offsetY").toDouble(), 1);
    const QColor ink = shadow->property("color").value<QColor>();
    // `rgb()` carries a full alpha in its top byte, so that byte is masked off before the
    // comparison with black.
    EXPECT_EQ(ink.rgb() & 0xFFFFFF, 0u);
    EXPECT_NEAR(ink.alphaF(), 0.28, 0.002);
    EXPECT_FALSE(KitFixture::find(f.find("flat"), "badge-shadow")->isVisible());

    const QImage frame = f.window().grabWindow();
    // Measures how far the white page is darkened `below` pixels under the middle of a badge: 0 is
    // untouched, and the full shadow colour would be about 71 (0.28 * 255).
    const auto darkness = [&](const char* name, double below) {
        const QQuickItem* badge = f.find(name);
        const QPoint at = badge->mapToScene(QPointF(badge->width() / 2, badge->height() + below)).toPoint();
        return 255 - frame.pixelColor(at).red();
    };
    std::vector<int> fade;
    for (int below = 1; below <= 12; ++below) {
        fade.push_back(darkness("raised", below));
        EXPECT_EQ(darkness("flat", below), 0) << below;
    }
    EXPECT_GT(fade.front(), 10);
    EXPECT_LT(fade.front(), 0.28 * 255) << "never the full shadow colour: it is blurred";
    // The list starts at 1 pixel below, so index 4 is the reading at 5 pixels.
    EXPECT_GT(fade[4], 0) << "still there 5 pixels below";
    EXPECT_LE(fade.back(), 2);
    for (std::size_t i = 1; i < fade.size(); ++i) {
        // The readings may stay level or fall, but not rise, on the way out. The next check caps a
        // single step at half of the full shadow, 35.7, which an unblurred copy would exceed at
        // its edge.
        EXPECT_LE(fade[i], fade[i - 1]) << i;
        EXPECT_LT(fade[i - 1] - fade[i], 0.28 * 255 / 2) << "no hard edge at " << i;
    }
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// The switch: white thumb, primary track when on and the muted track when off, and under the
// pointer a disc of primary at 12 % (on) or on-surface at 8 % (off) about the thumb.
TEST(Switch, TrackThumbAndTheHoverOverlayFollowTheState) {
    // One snippet holds the three states, so the resting colours are read before the pointer
    // moves. Hovering comes last and one switch at a time.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitFixture f(dark);
        ASSERT_NE(f.load(R"(Rectangle {
            color: Theme.surface
            Switch { objectName: "on"; x: 40; y: 40; checked: true }
            Switch { objectName: "off"; x: 40; y: 120 }
            Switch { objectName: "disabled"; x: 40; y: 200; checked: true; enabled: false }
        })"),
                  nullptr)
            << f.error;
        const auto part = [&](const char* control, const char* name) {
            return KitFixture::find(f.find(control), QString::fromLatin1(name));
        };
        const auto colour = [](QQuickItem* item) { return item->property("color").value<QColor>(); };
        EXPECT_EQ(colour(part("on", "switch-track")), f.theme()->primary());
        EXPECT_EQ(colour(part("off", "switch-track")), f.theme()->mutedText());
        EXPECT_EQ(colour(part("on", "switch-thumb")), QColor("white"));
        // Disabled wins over checked: this switch is on, yet its track and thumb are faded forms
        // of `onSurface` and not the primary colour and white.
        EXPECT_EQ(colour(part("disabled", "switch-track")), f.theme()->withOpacity(f.theme()->onSurface(), 0.12));
        EXPECT_EQ(colour(part("disabled", "switch-thumb")), f.theme()->withOpacity(f.theme()->onSurface(), 0.38));

        for (const char* name : {"on", "off"}) {
            SCOPED_TRACE(name);
            QQuickItem* overlay = part(name, "switch-overlay");
            EXPECT_FALSE(overlay->isVisible());
            QQuickItem* thumb = part(name, "switch-thumb");
            // (12, 12) is taken as the centre of the thumb in its own coordinates, for the pointer
            // here and for the disc below. A thumb of another size needs both changed.
            QTest::mouseMove(&f.window(), thumb->mapToScene(QPointF(12, 12)).toPoint());
            ASSERT_TRUE(testing::waitUntil([&] { return overlay->isVisible(); }));
            const QColor expected = std::string(name) == "on" ? f.theme()->withOpacity(f.theme()->primary(), 0.12)
                                                              : f.theme()->withOpacity(f.theme()->onSurface(), 0.08);
            EXPECT_EQ(colour(overlay), expected);
            // The disc stands about the thumb, beyond the track's edge.
            const QPointF centre = overlay->mapToScene(QPointF(overlay->width() / 2, overlay->height() / 2));
            // The thumb stands at opposite ends when on and off, so comparing centres in the scene
            // shows that the disc moves with it and isn't fixed to the track.
            EXPECT_EQ(centre, thumb->mapToScene(QPointF(12, 12)));
            EXPECT_DOUBLE_EQ(overlay->width(), 40);
            // Moves the pointer to an empty part of the page and waits for the disc to go, so the
            // next switch starts without hover.
            QTest::mouseMove(&f.window(), QPoint(600, 500));
            ASSERT_TRUE(testing::waitUntil([&] { return !overlay->isVisible(); }));
        }
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// Segments are found by the control's key and their index: "mode-0" is the first. `selected` is a
// fixed "2d" here, so a click on that segment asks for what is already chosen and must stay
// silent.
TEST(AppSegmentedControl, ReportsANewSelectionOnly) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        property var picked: []
        AppSegmentedControl {
            key: "mode"
            segments: [{ value: "2d", label: "2D" }, { value: "3d", label: "3D" }]
            selected: "2d"
            onPicked: v => parent.picked = parent.picked.concat([v])
        }
        AppSegmentedControl { key: "ro"; segments: [{ value: 1, label: "One" }]; selected: 1; actionable: false }
    })"),
              nullptr)
        << f.error;
    f.click(f.find("mode-0"));
    f.click(f.find("mode-1"));
    // Only the second click may leave an entry. A report for the first would give the list "2d",
    // "3d".
    EXPECT_EQ(f.root->property("picked").toStringList(), QStringList{"3d"});
    // The values of this control are numbers, so it also shows that segments aren't tied to
    // strings. With `actionable` false its segments are disabled one by one.
    EXPECT_FALSE(f.find("ro-0")->isEnabled());
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

/// The first item below `item` of the QML type whose class name starts with `className`.
QQuickItem* firstOfClass(QQuickItem* item, const char* className) {
    // Searches depth first: each child is tested before its own descendants, and a whole branch
    // before the next sibling. `item` itself isn't tested, and it must not be null.
    for (QQuickItem* child : item->childItems()) {
        // Only the start of the name is compared, because a type extended in QML gets a suffix on
        // its class name: "QQuickRectangle" has to match "QQuickRectangle_QML_5" too.
        if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String(className))) {
            return child;
        }
        if (QQuickItem* found = firstOfClass(child, className)) {
            return found;
        }
    }
    return nullptr;
}

TEST(AppSegmentedControl, TakesTheThemesSegmentedButtonMetrics) {
    // Every metric below is the same on phone and desktop except the size of the label font, which
    // is read from the theme.
    for (bool phone : {false, true}) {
        KitFixture f;
        f.theme()->setPhone(phone);
        ASSERT_NE(f.load(R"(Row {
            AppSegmentedControl {
                key: "mode"
                segments: [{ value: "a", label: "A" }, { value: "players", label: "Players" }]
                selected: "players"
                onPicked: v => {}
            }
        })"),
                  nullptr)
            << f.error;
        QQuickItem* control = f.find("mode");
        QQuickItem* small = f.find("mode-0");
        QQuickItem* selected = f.find("mode-1");
        ASSERT_TRUE(control && small && selected);
        EXPECT_EQ(control->height(), 42);
        // The segment "A" is far narrower than its padding would suggest, so this shows the least
        // width at work; the longer "Players" is used for the paddings.
        EXPECT_GE(small->width(), 48);
        EXPECT_EQ(selected->property("leftPadding").toReal(), 18);
        EXPECT_EQ(selected->property("rightPadding").toReal(), 18);
        EXPECT_EQ(selected->property("topPadding").toReal(), 8);
        EXPECT_EQ(selected->property("bottomPadding").toReal(), 8);
        EXPECT_GE(selected->property("implicitHeight").toReal(), 42);

        auto* background = selected->property("background").value<QQuickItem*>();
        ASSERT_NE(background, nullptr);
        QQuickItem* fill = firstOfClass(background, "QQuickRectangle");
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->property("radius").toReal(), 8);
        const QColor primary = f.theme()->property("primary").value<QColor>();
        const QColor fillColor = fill->property("color").value<QColor>();
        // Hue and strength are checked apart: `rgb()` ignores alpha, so the colour must be the
        // primary exactly, while its alpha of 0.12 gets a small tolerance.
        EXPECT_EQ(fillColor.rgb(), primary.rgb());
        EXPECT_NEAR(fillColor.alphaF(), 0.12, 0.01);

        auto* label = firstOfClass(selected->property("contentItem").value<QQuickItem*>(), "QQuickText");
        ASSERT_NE(label, nullptr);
        const QFont font = label->property("font").value<QFont>();
        EXPECT_EQ(font.weight(), QFont::DemiBold);
        EXPECT_EQ(font.pixelSize(), f.theme()->labelMedium().font.pixelSize()) << (phone ? "phone" : "desktop");

        // Hover and press lay the primary at 8 % over the segment (pressed here: the offscreen
        // platform reports no hover).
        QQuickItem* overlay = nullptr;
        // Only direct children of the background are looked at, so the overlay has to stay at that
        // level to be found.
        for (QQuickItem* child : background->childItems()) {
            if (child->objectName() == QLatin1String("segment-overlay")) overlay = child;
        }
        ASSERT_NE(overlay, nullptr);
        EXPECT_FALSE(overlay->isVisible());
        const QPoint centre = small->mapToScene(QPointF(small->width() / 2, small->height() / 2)).toPoint();
        // Pressed without a release, because the overlay is shown only while the button is down; a
        // full click would be over before it could be seen.
        QTest::mousePress(&f.window(), Qt::LeftButton, Qt::NoModifier, centre);
        QQuickItem* pressedOverlay = nullptr;
        for (QQuickItem* child : small->property("background").value<QQuickItem*>()->childItems()) {
            if (child->objectName() == QLatin1String("segment-overlay")) pressedOverlay = child;
        }
        ASSERT_NE(pressedOverlay, nullptr);
        EXPECT_TRUE(testing::waitUntil([&] { return pressedOverlay->isVisible(); }));
        // The release is sent before the remaining checks so that no button is left down. The
        // colour is then read from the overlay of the selected segment, which needs no press, as
        // the colour is set even while the overlay is hidden.
        QTest::mouseRelease(&f.window(), Qt::LeftButton, Qt::NoModifier, centre);
        const QColor overlayColor = overlay->property("color").value<QColor>();
        EXPECT_EQ(overlayColor.rgb(), primary.rgb());
        EXPECT_NEAR(overlayColor.alphaF(), 0.08, 0.01);
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

}  // namespace
}  // namespace corvane
