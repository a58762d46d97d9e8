#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::KitFixture;

// Every component of the kit, made with its defaults, loads offscreen without one QML warning.
TEST(UiKit, EveryComponentLoadsWithoutWarnings) {
    const QFileInfoList files = QDir(":/corvane/qml/Corvane/UiKit").entryInfoList({"*.qml"}, QDir::Files);
    ASSERT_GT(files.size(), 40);
    for (const QFileInfo& file : files) {
        KitFixture f;
        const QByteArray body = "Item { " + file.baseName().toUtf8() + " { objectName: \"subject\" } }";
        ASSERT_NE(f.load(body), nullptr) << file.baseName().toStdString() << ": " << f.error;
        f.settle();
        EXPECT_TRUE(f.warnings.empty()) << file.baseName().toStdString() << ": " << f.firstWarning();
    }
}

// The gallery shows every component in both themes without warnings.
TEST(UiKit, GalleryInBothThemes) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Loader { source: "qrc:/corvane/qml/Corvane/UiKit/Gallery/UiKitGallery.qml" })",
                     {1280, 900}),
              nullptr)
        << f.error;
    ASSERT_NE(f.find("ui-kit-gallery"), nullptr);
    f.saveShot("ui-kit-gallery-light");
    f.theme()->setDark(true);
    f.settle();
    f.saveShot("ui-kit-gallery-dark");
    f.theme()->setDark(false);
    f.settle();
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane
