#include "features/playsage/presentation/playsage_qml.h"

#include "features/playsage/presentation/playsage_coach.h"
#include "shared/widgets/ui_kit.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Playsage();

namespace corvane::playsage {

void registerPlaysageQmlTypes() {
    // The panel's icons come from the UI kit.
    widgets::registerUiKitQmlTypes();
    static const bool registered = [] {
        qml_register_types_Corvane_Playsage();
        return true;
    }();
    (void)registered;
}

void installPlaysageCoach(QQmlEngine& engine, ProviderContainer& container) {
    registerPlaysageQmlTypes();
    provideEngineSingleton(engine, container.read(playsageCoachProvider).get());
}

}  // namespace corvane::playsage
