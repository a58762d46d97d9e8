#include <gtest/gtest.h>

#include "app/corvane_app.h"
#include "tests/support/qml_fixture.h"

namespace corvane {
namespace {

TEST(MainQml, ShowsTheProductTitle) {
    ProviderContainer container;
    CorvaneApp app(container);
    testing::QmlFixture fixture;
    fixture.context()->setContextProperty("corvaneApp", &app);
    ASSERT_NE(fixture.load(QUrl(CorvaneApp::kRootQml)), nullptr) << fixture.error();
    auto* title = fixture.find<QObject>("launch-title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "Corvane");
}

}  // namespace
}  // namespace corvane
