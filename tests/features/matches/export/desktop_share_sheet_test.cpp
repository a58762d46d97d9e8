#include "features/matches/export/desktop_share_sheet.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "shared/theme/theme_object.h"
#include "tests/support/qt_wait.h"

namespace corvane::matches {
namespace {

QQuickWindow* openShareDialog() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String("share-files-dialog") && window->isVisible()) {
            return qobject_cast<QQuickWindow*>(window);
        }
    }
    return nullptr;
}

void click(QQuickWindow& window, const char* objectName) {
    auto* button = window.findChild<QQuickItem*>(QString::fromLatin1(objectName));
    ASSERT_NE(button, nullptr) << objectName;
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

TEST(DesktopShareSheet, ListsTheFilesInOneDialogThatCompletesTheRequestWhenClosed) {
    QQmlEngine engine;
    installAppStyle(engine);
    DesktopShareSheet sheet(engine);
    const QStringList files{"/tmp/corvanes-1/corner-kick.pdf", "/tmp/corvanes-1/corner-kick-phases.pdf",
                            "/tmp/corvanes-1/corner-kick.mp4"};
    QFuture<void> request = sheet.shareFiles(files);

    QQuickWindow* dialog = openShareDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* model = dialog->property("model").value<ShareFilesDialogModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->fileNames(),
              (QStringList{"corner-kick.pdf", "corner-kick-phases.pdf", "corner-kick.mp4"}));
    EXPECT_EQ(model->folder(), QStringLiteral("/tmp/corvanes-1"));
    auto* list = dialog->findChild<QQuickItem*>(QStringLiteral("share-files-list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 3);
    EXPECT_FALSE(request.isFinished());

    click(*dialog, "share-files-close");
    EXPECT_TRUE(testing::waitUntil([&] { return request.isFinished(); }));
    testing::drainEvents();
    EXPECT_EQ(openShareDialog(), nullptr);
}

}  // namespace
}  // namespace corvane::matches
