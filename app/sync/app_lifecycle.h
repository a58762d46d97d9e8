#pragma once

// The application's lifecycle as the platform reports it, handed to the observers that registered
// (the sync scheduler). Touched only on the UI thread.
#include <QObject>
#include <vector>

#include "core/sync/sync_scheduler.h"

namespace corvane {

class AppLifecycleObservers : public QObject {
    Q_OBJECT

public:
    /// Follows the application's state changes when a GUI application exists.
    AppLifecycleObservers();

    /// A second add of the same observer does nothing.
    void add(SyncScheduler* observer);
    void remove(SyncScheduler* observer);
    /// Tells every observer, in the order they registered.
    void dispatch(AppLifecycleState state);
    std::size_t size() const { return _observers.size(); }

private:
    std::vector<SyncScheduler*> _observers;
};

}  // namespace corvane
