#pragma once

// Typed QML singletons over objects the composition root builds: the root hands each engine its
// objects before it loads QML, and the singleton's `create` returns the engine's object. An object
// of a class T declares `QML_SINGLETON` and `static T* create(QQmlEngine* e, QJSEngine*) { return
// engineSingleton<T>(e); }`.
#include <QJSEngine>
#include <QQmlEngine>
#include <QVariant>
#include <type_traits>

namespace corvane {

/// Gives `engine` the object that its singleton of type T is; the engine does not own it, and the
/// object must outlive the engine's QML.
template <typename T>
void provideEngineSingleton(QQmlEngine& engine, T* object) {
    // Qt prefers a default constructor to `create`: such a type would get an instance of its own.
    static_assert(!std::is_default_constructible_v<T>, "give the singleton no default constructor");
    engine.setProperty(T::staticMetaObject.className(), QVariant::fromValue(static_cast<QObject*>(object)));
}

/// The object `provideEngineSingleton` gave the engine, or null (the QML then reports that the
/// singleton could not be created).
template <typename T>
T* engineSingleton(QQmlEngine* engine) {
    static_assert(!std::is_default_constructible_v<T>, "give the singleton no default constructor");
    auto* object =
        qobject_cast<T*>(engine->property(T::staticMetaObject.className()).template value<QObject*>());
    if (object != nullptr) {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    }
    return object;
}

}  // namespace corvane
