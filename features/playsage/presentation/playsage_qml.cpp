#include "features/playsage/presentation/playsage_qml.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Playsage();

namespace corvane::playsage {

void registerPlaysageQmlTypes() {
    static const bool registered = [] {
        qml_register_types_Corvane_Playsage();
        return true;
    }();
    (void)registered;
}

}  // namespace corvane::playsage
