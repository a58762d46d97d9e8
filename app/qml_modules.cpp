#include "app/qml_modules.h"

#include "features/tactics/presentation/live/live_session_views.h"

// Written by the QML modules' type registrars; the modules have no plugins, so they are called here.
void qml_register_types_Corvane_Routing();
void qml_register_types_Corvane_App();

namespace corvane {

void registerAppQmlModules() {
    static const bool registered = [] {
        qml_register_types_Corvane_Routing();
        qml_register_types_Corvane_App();
        // The live session's views, which the tactic editor places.
        tactics::registerLiveSessionViews();
        return true;
    }();
    (void)registered;
}

}  // namespace corvane
