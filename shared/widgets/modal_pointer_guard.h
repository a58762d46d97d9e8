#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QSet>

class QPointerEvent;
class QQuickItem;
class QQuickWindow;

namespace corvane::widgets {

/// Keeps a modal sheet's gestures to the sheet. Qt 6.4 still lets the pointer handlers of the items
/// beneath a modal popup see a press and take passive grabs: a list row's swipe handler below the
/// sheet then sees the drag, and its list steals it from the sheet's own scrolling, or a tap
/// handler below fires on release or, held, long-presses. While `active`, every press in `scope`'s
/// window is followed: once the press is delivered, and before each move and release of it, the
/// passive grabs of handlers outside `scope` are cancelled.
/// A press stays followed until its release, even once the guard is no longer active.
class ModalPointerGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The item holding everything the sheet shows, its nested popups included (the window's overlay).
    Q_PROPERTY(QQuickItem* scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit ModalPointerGuard(QObject* parent = nullptr);
    ~ModalPointerGuard() override;
    ModalPointerGuard(const ModalPointerGuard&) = delete;
    ModalPointerGuard& operator=(const ModalPointerGuard&) = delete;

    QQuickItem* scope() const { return _scope; }
    void setScope(QQuickItem* scope);
    bool active() const { return _active; }
    void setActive(bool active);

Q_SIGNALS:
    void scopeChanged();
    void activeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow(QQuickWindow* window);
    void dropForeignGrabs(QPointerEvent& event, qint64 device);

    QPointer<QQuickItem> _scope;
    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _windowWatch;
    bool _active = false;
    /// Whether the guard is delivering a press itself, so its own filter lets it through.
    bool _delivering = false;
    /// The points pressed while active whose release has not come yet, as device id and point id.
    QSet<QPair<qint64, int>> _followed;
};

}  // namespace corvane::widgets
