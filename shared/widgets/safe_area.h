#pragma once

// `SafeArea`, attached to any item of "Corvane.UiKit": how far the window's safe-area insets (the
// layout adapter's, `AppUi.safeArea*`: a notch, the status bar, the home indicator or gesture bar)
// reach into the item on each side. A page, sheet or bar adds them to its margins and so keeps its
// content clear of them wherever it stands: an item that ends above the phone's bottom bar gets 0 at
// the bottom, one that reaches the window's edge the whole inset. The values follow the insets, the
// window's size and the item's place in the window (its own and its ancestors' moves). Read them on
// an item whose geometry does not follow them (the page, a stage that fills it) and hand them to the
// bars in it: an item sized or moved by its own values would chase them.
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
    QML_ANONYMOUS
    // One signal a side: a bar that grows by its bottom value moves its top, and must not be asked
    // again for that.
    Q_PROPERTY(qreal top READ top NOTIFY topChanged)
    Q_PROPERTY(qreal bottom READ bottom NOTIFY bottomChanged)
    Q_PROPERTY(qreal left READ left NOTIFY leftChanged)
    Q_PROPERTY(qreal right READ right NOTIFY rightChanged)

public:
    explicit SafeAreaAttached(QObject* parent);
    SafeAreaAttached(const SafeAreaAttached&) = delete;
    SafeAreaAttached& operator=(const SafeAreaAttached&) = delete;

    // Read as the item stands now; the signals follow a move once it has settled.
    qreal top() const { return reach().top; }
    qreal bottom() const { return reach().bottom; }
    qreal left() const { return reach().left; }
    qreal right() const { return reach().right; }

Q_SIGNALS:
    void topChanged();
    void bottomChanged();
    void leftChanged();
    void rightChanged();

private:
    struct Reach {
        qreal top = 0;
        qreal bottom = 0;
        qreal left = 0;
        qreal right = 0;
    };

    Reach reach() const;
    void refresh();
    /// A move is told once the geometry change that made it is over: while an anchored item grows,
    /// it has its new height before its new place.
    void refreshLater();
    UiAdapterObject* adapter() const;

    QPointer<QQuickItem> _item;
    mutable QPointer<UiAdapterObject> _adapter;
    SceneMoves _moves;
    Reach _reach;
    bool _refreshPending = false;
};

class SafeArea : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SafeArea is only attached to items")
    QML_ATTACHED(corvane::widgets::SafeAreaAttached)

public:
    static SafeAreaAttached* qmlAttachedProperties(QObject* object) { return new SafeAreaAttached(object); }
};

}  // namespace corvane::widgets
