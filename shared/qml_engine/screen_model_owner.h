#pragma once

// A screen's view model ends with the screen item that asked for it. The router's page leaving its
// stack deletes the page's items, and with them their models, on the turn of the event loop that
// follows the navigation; the collector, which may run much later or never, owns none of them.
#include <QJSEngine>
#include <QObject>

namespace corvane {

/// Hands `model` to `screen`. A model of the same type that `screen` was given before (its binding
/// asked again, for new route inputs or another language) ends on this turn: the screen's bindings
/// have moved to the new one. Without a screen (a caller outside the router's screens) the QML
/// engine owns it as before.
template <typename T>
T* ownedByScreen(T* model, QObject* screen) {
    if (screen == nullptr) {
        QJSEngine::setObjectOwnership(model, QJSEngine::JavaScriptOwnership);
        return model;
    }
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    for (T* previous : screen->findChildren<T*>(Qt::FindDirectChildrenOnly)) {
        previous->setParent(nullptr);
        previous->deleteLater();
    }
    model->setParent(screen);
    return model;
}

}  // namespace corvane
