#pragma once

// `SafeArea`, attached to any item of "Corvane.UiKit": how far the window's safe-area insets (the
// layout adapter's, `AppUi.safeArea*`: a notch, the status bar, the home indicator or gesture bar)
// reach into the item on each side. A page, sheet or bar adds them to its margins and so keeps its
// content clear of them wherever it stands: an item that ends above the phone's bottom bar gets 0 at
// the bottom, one that reaches the window's edge the whole inset. The values follow the insets, the
// window's size and the item's place in the window (its own and its ancestors' moves). Read them on
// an item that keeps its edge where it is (a page, a bar that grows by the inset and pads its
// content), not on one they move: one raised by its own bottom value would no longer reach the edge.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include "shared/widgets/scene_moves.h"

namespace corvane {
class UiAdapterObject;
}

namespace corvane::widgets {

class SafeAreaAttached : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal top READ top NOTIFY changed)
    Q_PROPERTY(qreal bottom READ bottom NOTIFY changed)
    Q_PROPERTY(qreal left READ left NOTIFY changed)
    Q_PROPERTY(qreal right READ right NOTIFY changed)

public:
    explicit SafeAreaAttached(QObject* parent);
    SafeAreaAttached(const SafeAreaAttached&) = delete;
    SafeAreaAttached& operator=(const SafeAreaAttached&) = delete;

    qreal top() const { return _reach.top; }
    qreal bottom() const { return _reach.bottom; }
    qreal left() const { return _reach.left; }
    qreal right() const { return _reach.right; }

Q_SIGNALS:
    void changed();

private:
    struct Reach {
        qreal top = 0;
        qreal bottom = 0;
        qreal left = 0;
        qreal right = 0;
        friend bool operator==(const Reach&, const Reach&) = default;
    };

    void refresh();
    UiAdapterObject* adapter();

    QPointer<QQuickItem> _item;
    QPointer<UiAdapterObject> _adapter;
    SceneMoves _moves;
    Reach _reach;
};

class SafeArea : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SafeArea is only attached to items")
    QML_ATTACHED(SafeAreaAttached)

public:
    static SafeAreaAttached* qmlAttachedProperties(QObject* object) { return new SafeAreaAttached(object); }
};

}  // namespace corvane::widgets
