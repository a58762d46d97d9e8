/*
 * Drives the desktop share sheet through a real QML window: shareFiles opens a dialog, the test
 * reads its model and list, clicks the close button and expects the returned future to finish. The
 * dialog is looked up by object name among the application's top-level windows, first to reach it
 * and later to prove that it is gone.
 */
#include "features/matches/export/desktop_share_sheet.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "shared/theme/theme_object.h"
#include "tests/support/qt_wait.h"
#include "tests/support/settled_click.h"

namespace corvane::matches {
namespace {

// A hidden window counts as closed, so null means that no visible window carries the name.
QQuickWindow* openShareDialog() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String("share-files-dialog") && window->isVisible()) {
            return qobject_cast<QQuickWindow*>(window);
        }
    }
    return nullptr;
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
    // The future must still be pending here, or its finish after the click would prove nothing.
    EXPECT_FALSE(request.isFinished());

    testing::clickSettled(*dialog, dialog->findChild<QQuickItem*>(QStringLiteral("share-files-close")),
                          "the close button");
    EXPECT_TRUE(testing::waitUntil([&] { return request.isFinished(); }));
    // Queued window work may still be waiting when the future finishes, so it runs before the
    // dialog is looked up again.
    testing::drainEvents();
    EXPECT_EQ(openShareDialog(), nullptr);
}

}  // namespace
}  // namespace corvane::matches
