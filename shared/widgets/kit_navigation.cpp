/*
 * Gives each QML engine one KitNavigation, looked up first and made and registered only on a miss.
 */
#include "shared/widgets/kit_navigation.h"

#include "shared/qml_engine/engine_singleton.h"

namespace corvane {

KitNavigation& KitNavigation::of(QQmlEngine& engine) {
    if (KitNavigation* known = engineSingleton<KitNavigation>(&engine)) {
        return *known;
    }
    // Parented to the engine, which deletes it.
    auto* made = new KitNavigation(&engine);
    provideEngineSingleton(engine, made);
    return *made;
}

}  // namespace corvane

#include "moc_kit_navigation.cpp"
