#pragma once

// Calls back whenever an item's place in its window may have changed: its own geometry, a move of
// any ancestor, a new parent anywhere above it (the chain is wired again), or another window. What
// depends on where an item stands on screen (the insets that reach into it, the part of a board a
// glass panel frosts) follows it without a binding per ancestor.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>
#include <vector>

namespace corvane::widgets {

class SceneMoves {
public:
    explicit SceneMoves(QObject* context, std::function<void()> moved)
        : _context(context), _moved(std::move(moved)) {}
    ~SceneMoves() { unwire(); }
    SceneMoves(const SceneMoves&) = delete;
    SceneMoves& operator=(const SceneMoves&) = delete;

    /// Follows `item` (none: nothing) from now on.
    void watch(QQuickItem* item) {
        _item = item;
        rewire();
    }

private:
    void unwire() {
        for (const auto& wire : _wires) {
            QObject::disconnect(wire);
        }
        _wires.clear();
    }
    void rewire() {
        unwire();
        if (!_item) {
            return;
        }
        const auto moved = [this] { _moved(); };
        // An item taken out of its tree (as it is while it is destroyed) stands nowhere: nothing
        // is followed until it has a parent again, and nothing is reported.
        const auto rechained = [this] {
            if (_item && _item->parentItem() == nullptr) {
                unwire();
                _wires.push_back(QObject::connect(_item, &QQuickItem::parentChanged, _context, [this] {
                    rewire();
                    _moved();
                }));
                return;
            }
            rewire();
            _moved();
        };
        _wires.push_back(QObject::connect(_item, &QQuickItem::widthChanged, _context, moved));
        _wires.push_back(QObject::connect(_item, &QQuickItem::heightChanged, _context, moved));
        _wires.push_back(QObject::connect(_item, &QQuickItem::windowChanged, _context, rechained));
        for (QQuickItem* above = _item; above != nullptr; above = above->parentItem()) {
            _wires.push_back(QObject::connect(above, &QQuickItem::xChanged, _context, moved));
            _wires.push_back(QObject::connect(above, &QQuickItem::yChanged, _context, moved));
            _wires.push_back(QObject::connect(above, &QQuickItem::parentChanged, _context, rechained));
        }
        if (QQuickWindow* window = _item->window()) {
            _wires.push_back(QObject::connect(window, &QWindow::widthChanged, _context, moved));
            _wires.push_back(QObject::connect(window, &QWindow::heightChanged, _context, moved));
        }
    }

    QObject* _context;
    std::function<void()> _moved;
    QPointer<QQuickItem> _item;
    std::vector<QMetaObject::Connection> _wires;
};

}  // namespace corvane::widgets
