#pragma once

// The layout adapter of the window for QML: the singleton `AppUi` of "Corvane.Theme". The root view
// sets its `window`; screens bind to its flags and rebuild when the window is resized.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QVariantList>

#include "core/layout/app_ui_adapter.h"

namespace corvane {

class UiAdapterObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppUi)
    QML_SINGLETON
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QString widthClass READ widthClass NOTIFY changed)
    Q_PROPERTY(QString formFactor READ formFactor NOTIFY changed)
    Q_PROPERTY(bool sideRail READ sideRail NOTIFY changed)
    Q_PROPERTY(bool desktopPlatform READ desktopPlatform NOTIFY changed)
    Q_PROPERTY(bool offlineAvailable READ offlineAvailable NOTIFY changed)
    Q_PROPERTY(bool appleSignInAvailable READ appleSignInAvailable NOTIFY changed)
    Q_PROPERTY(bool useBottomNavigation READ useBottomNavigation NOTIFY changed)
    Q_PROPERTY(bool usePhoneLandscapeChrome READ usePhoneLandscapeChrome NOTIFY changed)
    Q_PROPERTY(bool usesSplitSettingsLayout READ usesSplitSettingsLayout NOTIFY changed)
    /// The phone theme applies (bottom bar or phone landscape chrome).
    Q_PROPERTY(bool phoneTheme READ phoneTheme NOTIFY changed)
    /// The insets the system reserves on each side (a phone's cutout, status bar and rounded
    /// corners) and the cutouts it reports, as rects in window coordinates; the platform layer sets
    /// them, 0 and none on the desktop.
    Q_PROPERTY(qreal systemInsetLeft READ systemInsetLeft WRITE setSystemInsetLeft NOTIFY systemInsetsChanged)
    Q_PROPERTY(qreal systemInsetRight READ systemInsetRight WRITE setSystemInsetRight NOTIFY systemInsetsChanged)
    Q_PROPERTY(qreal systemInsetTop READ systemInsetTop WRITE setSystemInsetTop NOTIFY systemInsetsChanged)
    Q_PROPERTY(qreal systemInsetBottom READ systemInsetBottom WRITE setSystemInsetBottom NOTIFY systemInsetsChanged)
    Q_PROPERTY(QVariantList cutouts READ cutouts WRITE setCutouts NOTIFY systemInsetsChanged)
    /// The insets pages keep clear of: the system's, except under the phone landscape chrome, where
    /// the side without a cutout is cleared (`PhoneLandscapeInsets::resolve`).
    Q_PROPERTY(qreal safeAreaLeft READ safeAreaLeft NOTIFY safeAreaChanged)
    Q_PROPERTY(qreal safeAreaRight READ safeAreaRight NOTIFY safeAreaChanged)
    Q_PROPERTY(qreal safeAreaTop READ safeAreaTop NOTIFY safeAreaChanged)
    Q_PROPERTY(qreal safeAreaBottom READ safeAreaBottom NOTIFY safeAreaChanged)

public:
    explicit UiAdapterObject(QObject* parent = nullptr);

    QQuickWindow* window() const { return _window; }
    void setWindow(QQuickWindow* window);
    const AppUiAdapter& adapter() const { return _adapter; }

    QString widthClass() const;
    QString formFactor() const;
    bool sideRail() const { return _adapter.sideRail; }
    bool desktopPlatform() const { return _adapter.desktopPlatform; }
    bool offlineAvailable() const { return _adapter.offlineAvailable; }
    bool appleSignInAvailable() const { return _adapter.appleSignInAvailable; }
    bool useBottomNavigation() const { return _adapter.useBottomNavigation(); }
    bool usePhoneLandscapeChrome() const { return _adapter.usePhoneLandscapeChrome(); }
    bool usesSplitSettingsLayout() const { return _adapter.usesSplitSettingsLayout(); }
    bool phoneTheme() const { return useBottomNavigation() || usePhoneLandscapeChrome(); }
    qreal systemInsetLeft() const { return _system.left; }
    void setSystemInsetLeft(qreal inset);
    qreal systemInsetRight() const { return _system.right; }
    void setSystemInsetRight(qreal inset);
    qreal systemInsetTop() const { return _system.top; }
    void setSystemInsetTop(qreal inset);
    qreal systemInsetBottom() const { return _system.bottom; }
    void setSystemInsetBottom(qreal inset);
    QVariantList cutouts() const { return _cutouts; }
    void setCutouts(const QVariantList& cutouts);
    qreal safeAreaLeft() const { return _safeArea.left; }
    qreal safeAreaRight() const { return _safeArea.right; }
    qreal safeAreaTop() const { return _safeArea.top; }
    qreal safeAreaBottom() const { return _safeArea.bottom; }

    /// Recomputes from the window's size and the current platform.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void windowChanged();
    void changed();
    void safeAreaChanged();
    void systemInsetsChanged();

private:
    QPointer<QQuickWindow> _window;
    AppUiAdapter _adapter;
    void resolveSafeArea();
    void setSystemInset(double EdgeInsets::*side, qreal inset);

    EdgeInsets _system;
    QVariantList _cutouts;
    EdgeInsets _safeArea;
};

}  // namespace corvane
