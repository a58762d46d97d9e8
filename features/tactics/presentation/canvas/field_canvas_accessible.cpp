// The board as assistive technology sees it: the canvas paints everything itself, so its items
// are children of the canvas's own interface, read from the scene of its last build.
#include "features/tactics/presentation/canvas/field_canvas_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPointer>
#include <QQuickWindow>
#include <map>

#include "features/tactics/presentation/canvas/field_canvas.h"

namespace corvane::tactics {

namespace {

// Answers Qt's accessibility queries for a canvas whose items are not QObjects. The factory at the
// end builds one interface for the canvas, which lists the scene entries that carry an accessible
// label and hands out a small item for each. An item holds just the entry's key and looks it up
// again whenever its text, place, role or state is asked for, so it follows scene rebuilds and
// turns invalid once the key is gone. Items are registered with Qt on first request, and the
// canvas interface deletes them when it is destroyed.
QRect screenRect(const FieldCanvas& canvas, const QRectF& box) {
    const QPointF topLeft = canvas.mapToGlobal(box.topLeft());
    // Rounds outwards so the whole item stays covered: a 5 by 5 box at (10.4, 20.6) becomes a 6 by
    // 6 rectangle at (10, 20).
    return QRectF(topLeft, box.size()).toAlignedRect();
}

class BoardItemAccessible : public QAccessibleInterface {
public:
    BoardItemAccessible(FieldCanvas* canvas, std::string key) : _canvas(canvas), _key(std::move(key)) {}

    bool isValid() const override { return entry() != nullptr; }
    QObject* object() const override { return nullptr; }
    // Has to be answered here because object() is null, which leaves Qt no QObject to find the
    // window from.
    QWindow* window() const override { return _canvas ? _canvas->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        return _canvas ? QAccessible::queryAccessibleInterface(_canvas.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const CanvasSceneEntry* found = entry();
        return found != nullptr && t == QAccessible::Name ? found->accessibleLabel : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const CanvasSceneEntry* found = entry();
        return found != nullptr ? screenRect(*_canvas, found->box) : QRect();
    }
    QAccessible::Role role() const override {
        const CanvasSceneEntry* found = entry();
        return found != nullptr && found->accessibleButton ? QAccessible::Button : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const CanvasSceneEntry* found = entry();
        if (found == nullptr) {
            state.invalid = true;
            return state;
        }
        state.selectable = found->accessibleButton;
        state.selected = found->accessibleSelected;
        return state;
    }

private:
    // The pointer belongs to the canvas's scene, so use it within the current call and never store
    // it. Null means that the canvas is gone or the key has no entry.
    const CanvasSceneEntry* entry() const { return _canvas ? _canvas->sceneEntry(_key) : nullptr; }

    QPointer<FieldCanvas> _canvas;
    std::string _key;
};

class FieldCanvasAccessible : public QAccessibleObject {
public:
    explicit FieldCanvasAccessible(FieldCanvas* canvas) : QAccessibleObject(canvas), _canvas(canvas) {}
    // Registering handed the items to Qt's accessibility cache, so they are released by id here; a
    // plain delete would leave the cache with dangling entries.
    ~FieldCanvasAccessible() override {
        for (const auto& [key, id] : _children) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QWindow* window() const override { return _canvas ? _canvas->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        // A canvas without a parent item hangs directly under its window's interface.
        if (!_canvas || _canvas->parentItem() == nullptr) {
            return _canvas && _canvas->window() ? QAccessible::queryAccessibleInterface(_canvas->window())
                                                : nullptr;
        }
        return QAccessible::queryAccessibleInterface(_canvas->parentItem());
    }
    int childCount() const override { return static_cast<int>(keys().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<std::string> announced = keys();
        if (index < 0 || index >= static_cast<int>(announced.size())) {
            return nullptr;
        }
        const std::string& key = announced[static_cast<std::size_t>(index)];
        // Reusing the registered id gives a client the same interface for the same key across
        // calls and scene rebuilds, even when the item's index has moved.
        auto found = _children.find(key);
        if (found == _children.end()) {
            auto* item = new BoardItemAccessible(_canvas, key);
            found = _children.emplace(key, QAccessible::registerAccessibleInterface(item)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    // An item that child() has not yet created, or whose key is no longer announced, gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<std::string> announced = keys();
        for (std::size_t i = 0; i < announced.size(); ++i) {
            const auto found = _children.find(announced[i]);
            if (found != _children.end() && QAccessible::accessibleInterface(found->second) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The nearest item first: the scene is in paint order.
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* item = child(i);
            if (item != nullptr && item->rect().contains(x, y)) {
                return item;
            }
        }
        return nullptr;
    }
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override {
        return _canvas ? screenRect(*_canvas, QRectF(0, 0, _canvas->width(), _canvas->height())) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Canvas; }
    QAccessible::State state() const override { return {}; }

private:
    // Child indices are positions in this list, which is derived from the scene on each call, so
    // an index holds only until the scene changes. Entries without a label, such as the exclusion
    // ring, are skipped and take no index.
    std::vector<std::string> keys() const {
        std::vector<std::string> announced;
        if (_canvas) {
            for (const CanvasSceneEntry& entry : _canvas->scene()) {
                if (!entry.accessibleLabel.isEmpty()) {
                    announced.push_back(entry.key);
                }
            }
        }
        return announced;
    }

    QPointer<FieldCanvas> _canvas;
    // Mutable because child() is const yet creates items on demand. Keys that leave the scene stay
    // here, ready for their return.
    mutable std::map<std::string, QAccessible::Id> _children;
};

QAccessibleInterface* fieldCanvasFactory(const QString& className, QObject* object) {
    // Qt asks with the class name of each level of an object's inheritance chain in turn; null
    // lets it go on to another factory or a base class.
    if (className == QLatin1String(FieldCanvas::staticMetaObject.className())) {
        if (auto* canvas = qobject_cast<FieldCanvas*>(object)) {
            return new FieldCanvasAccessible(canvas);
        }
    }
    return nullptr;
}

}  // namespace

void installFieldCanvasAccessibility() {
    // The static's initialiser runs on the first call only, so repeated calls install nothing
    // more.
    static const bool installed = [] {
        QAccessible::installFactory(fieldCanvasFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace corvane::tactics
