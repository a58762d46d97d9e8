/*
 * Loads the crop dialog into a QML scene around a real controller and works its buttons by object
 * name, from the empty state through a loaded photo, a zoom and a reset to cancelling. The
 * controller is the shared state: the test feeds it bytes directly, then reads the outcome back
 * from the controls on screen.
 */
#include <QBuffer>
#include <QQmlContext>

#include "features/roster/presentation/widgets/player_photo_crop_controller.h"
#include "tests/support/screen_harness.h"

// Declared at global scope, since the same line inside corvane::roster would name a different
// function.
void qml_register_types_Corvane_Roster();

namespace corvane::roster {
namespace {

using ::corvane::testing::KitFixture;
using ::corvane::testing::waitUntil;

QByteArray portraitPhoto() {
    QImage image(300, 400, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(PlayerPhotoCropDialogTest, SaveWaitsForThePhotoAndTheZoomControlsKeepTheirLabel) {
    qml_register_types_Corvane_Roster();
    // Locals are destroyed in reverse order, so declaring the controller before the fixture keeps
    // it alive until the QML engine that refers to it is gone.
    PlayerPhotoCropController controller;
    KitFixture f;
    f.engine().rootContext()->setContextProperty("testCrop", &controller);
    ASSERT_NE(f.load("import Corvane.Roster\nItem { PlayerPhotoCropDialog { objectName: \"crop\"; "
                     "controller: testCrop } }",
                     {800, 900}),
              nullptr)
        << f.error;
    QObject* dialog = f.root->findChild<QObject*>("crop");
    QMetaObject::invokeMethod(dialog, "open");
    f.settle();
    EXPECT_FALSE(f.anywhere("player-photo-crop-save")->isEnabled());

    controller.load(portraitPhoto());
    // Loading finishes later, through the event loop, so the enabled state of the save button
    // means nothing until this wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return controller.loaded(); }));
    f.settle();
    EXPECT_TRUE(f.anywhere("player-photo-crop-save")->isEnabled());
    EXPECT_EQ(f.anywhere("player-photo-zoom-label")->property("text").toString(), "100%");
    f.click(f.anywhere("player-photo-zoom-in"));
    EXPECT_EQ(f.anywhere("player-photo-zoom-label")->property("text").toString(), "120%");
    EXPECT_DOUBLE_EQ(f.anywhere("player-photo-zoom")->property("value").toDouble(), 1.2);
    f.click(f.anywhere("player-photo-crop-reset"));
    EXPECT_EQ(f.anywhere("player-photo-zoom-label")->property("text").toString(), "100%");

    if (::corvane::testing::shotsWanted()) {
        f.saveShot("crop-dialog-light");
        f.theme()->setDark(true);
        f.settle();
        f.saveShot("crop-dialog-dark");
        f.theme()->setDark(false);
    }
    QMetaObject::invokeMethod(f.anywhere("player-photo-crop-cancel"), "clicked");
    f.settle();
    EXPECT_FALSE(dialog->property("visible").toBool());
    // Checked last, so that QML warnings from loading, clicking and closing all count.
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane::roster
