/*
 * Translates Qt's application state changes into lifecycle states and hands them to the registered
 * sync schedulers. The list holds plain pointers it does not own, so an observer has to be removed
 * before it is destroyed.
 */
#include "app/sync/app_lifecycle.h"

#include <QGuiApplication>
#include <algorithm>

namespace corvane {

AppLifecycleObservers::AppLifecycleObservers() {
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { dispatch(lifecycleStateOf(state)); });
    }
}

void AppLifecycleObservers::add(SyncScheduler* observer) {
    if (std::find(_observers.begin(), _observers.end(), observer) == _observers.end()) {
        _observers.push_back(observer);
    }
}

void AppLifecycleObservers::remove(SyncScheduler* observer) {
    _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
}

void AppLifecycleObservers::dispatch(AppLifecycleState state) {
    // An observer may remove itself while it is told.
    const std::vector<SyncScheduler*> observers = _observers;
    for (SyncScheduler* observer : observers) {
        // The copy keeps the loop valid, and this lookup skips an observer removed meanwhile: if A
        // removes B while it is told, B is not called.
        if (std::find(_observers.begin(), _observers.end(), observer) != _observers.end()) {
            observer->didChangeAppLifecycleState(state);
        }
    }
}

}  // namespace corvane

#include "moc_app_lifecycle.cpp"
