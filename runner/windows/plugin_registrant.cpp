/*
 * Walks a constant table that pairs each registrar name with a registration function. For each row
 * the engine is asked for the registrar of that name, and the function receives it before the next
 * row is handled.
 */
#include "runner/windows/plugin_registrant.h"

#include "runner/windows/plugins/plugins.h"

namespace corvane::runner {

namespace {

struct RunnerPlugin {
    const char* registrarName;
    void (*registerWith)(CorvanePluginRegistrar* registrar);
};

// The seven plugin libraries are load-time imports: Windows does not start the program without them.
constexpr RunnerPlugin kRunnerPlugins[] = {
    {"CorvaneDeepLinksPlugin", CorvaneRegisterDeepLinksPlugin},
    {"CorvaneConnectivityPlugin", CorvaneRegisterConnectivityPlugin},
    {"CorvaneFileSelectionPlugin", CorvaneRegisterFileSelectionPlugin},
    {"CorvaneFirebaseCorePlugin", CorvaneRegisterFirebaseCorePlugin},
    {"CorvaneSecureStoragePlugin", CorvaneRegisterSecureStoragePlugin},
    {"CorvaneSharingPlugin", CorvaneRegisterSharingPlugin},
    {"CorvaneSpeechToTextPlugin", CorvaneRegisterSpeechToTextPlugin},
    {"CorvaneUrlLauncherPlugin", CorvaneRegisterUrlLauncherPlugin},
};

}  // namespace

// Needs a view controller whose engine was created, since the registrar lookup goes straight to
// it. The table order is the registration order.
void RegisterPlugins(ViewController& engine) {
    for (const RunnerPlugin& plugin : kRunnerPlugins) {
        plugin.registerWith(engine.GetRegistrarForPlugin(plugin.registrarName));
    }
}

}  // namespace corvane::runner
