#pragma once

#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/shared_preferences.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/ui_kit.h"
#include "tests/support/qml_fixture.h"
#include "tests/support/qt_wait.h"

namespace corvane::testing {

/// A kit component in a shown offscreen window, with the theme, the controls style and the English
/// catalog, collecting every QML warning.
class KitFixture {
public:
    KitFixture()
        : _catalog(std::make_shared<LocaleController>(SharedPreferences::inMemory()),
                   [] { return Locale("en"); }) {
        widgets::registerUiKitQmlTypes();
        installAppStyle(_qml.engine());
        AppCatalog::provideTo(_qml.engine(), &_catalog);
        QObject::connect(&_qml.engine(), &QQmlEngine::warnings, &_qml.engine(),
                         [this](const QList<QQmlError>& list) {
                             for (const QQmlError& item : list) {
                                 warnings.push_back(item.toString().toStdString());
                             }
                         });
        _qml.window().show();
        (void)QTest::qWaitForWindowExposed(&_qml.window());
    }

    /// Loads `body` (QML that may use the kit, the theme and the controls) as the window's content.
    QQuickItem* load(const QByteArray& body, QSize size = {800, 600}) {
        _qml.window().resize(size);
        const QByteArray source =
            "import QtQuick\nimport QtQuick.Controls\nimport Corvane.Theme\nimport Corvane.UiKit\nimport "
            "Corvane.UiKit.Overlays\n" +
            body;
        root = _qml.load(QUrl("qrc:/corvane/uikit/test/Inline.qml"), source);
        if (root == nullptr) {
            error = _qml.error();
        }
        settle();
        return root;
    }

    QQuickItem* find(const char* name) const { return find(root, QString::fromLatin1(name)); }
    static QQuickItem* find(QQuickItem* from, const QString& name) {
        if (from == nullptr) {
            return nullptr;
        }
        if (from->objectName() == name) {
            return from;
        }
        for (QQuickItem* child : from->childItems()) {
            if (QQuickItem* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    /// Every item of the window (popups included) with that name.
    QQuickItem* anywhere(const char* name) {
        return find(_qml.window().contentItem(), QString::fromLatin1(name));
    }

    QQuickWindow& window() { return _qml.window(); }
    QQmlEngine& engine() { return _qml.engine(); }
    ThemeObject* theme() { return ThemeObject::of(&_qml.engine()); }

    /// A press and release in the middle of `item` (or at `at` in its coordinates).
    void click(QQuickItem* item, std::optional<QPointF> at = std::nullopt) {
        settle();
        const QPointF local = at ? *at : QPointF(item->width() / 2, item->height() / 2);
        // Spaced out, so that two clicks in a row never count as a double click.
        QTest::mouseClick(&_qml.window(), Qt::LeftButton, {}, item->mapToScene(local).toPoint(),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        drainEvents();
    }

    /// Waits for a frame, so that positioners and popups have laid out what changed.
    void settle() {
        QSignalSpy frames(&_qml.window(), &QQuickWindow::frameSwapped);
        _qml.window().update();
        frames.wait(200);
        drainEvents();
    }

    std::string firstWarning() const { return warnings.empty() ? std::string() : warnings.front(); }

    QQuickItem* root = nullptr;
    std::string error;
    std::vector<std::string> warnings;

private:
    AppCatalog _catalog;
    QmlFixture _qml;
};

}  // namespace corvane::testing
