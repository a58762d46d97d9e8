#pragma once

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>
#include <string>

namespace corvane::testing {

/// Loads a QML component into an offscreen window, so tests can find its items by objectName, drive
/// them with QTest events and read their state.
class QmlFixture {
public:
    QmlFixture() : _engine(std::make_unique<QQmlEngine>()), _window(std::make_unique<QQuickWindow>()) {
        _window->resize(800, 600);
    }

    QQmlEngine& engine() { return *_engine; }
    QQmlContext* context() { return _engine->rootContext(); }
    QQuickWindow& window() { return *_window; }
    QQuickItem* windowContent() const { return _window ? _window->contentItem() : nullptr; }

    /// Releases the item, the window and the engine before what their QML refers to goes; nothing
    /// of the fixture may be used after.
    void close() {
        _root.reset();
        _window.reset();
        _engine.reset();
    }

    /// Loads `url` (or inline `source` when given) as the window's content. Returns the root item, or
    /// null with `error()` set.
    QQuickItem* load(const QUrl& url, const QByteArray& source = {}) {
        QQmlComponent component(_engine.get());
        if (source.isEmpty()) {
            component.loadUrl(url);
        } else {
            component.setData(source, url);
        }
        QObject* object = component.create(_engine->rootContext());
        if (object == nullptr) {
            _error = component.errorString().toStdString();
            return nullptr;
        }
        _root.reset(qobject_cast<QQuickItem*>(object));
        if (!_root) {
            delete object;
            _error = "the component's root is not an item";
            return nullptr;
        }
        _root->setParentItem(_window->contentItem());
        _root->setSize(_window->size());
        return _root.get();
    }

    template <typename T = QQuickItem>
    T* find(const char* objectName) const {
        return _root ? _root->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
    }

    const std::string& error() const { return _error; }

private:
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<QQuickItem> _root;
    std::string _error;
};

}  // namespace corvane::testing
