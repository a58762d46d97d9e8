#include "app/qml_modules.h"

// Written by the QML modules' type registrars; the modules have no plugins, so they are called here.
void qml_register_types_Corvane_Routing();
void qml_register_types_Corvane_App();

namespace corvane {

void registerAppQmlModules() {
    static const bool registered = [] {
        qml_register_types_Corvane_Routing();
        qml_register_types_Corvane_App();
        return true;
    }();
    (void)registered;
}

}  // namespace corvane
