#pragma once

// The registration functions of the runner's platform plugins. Each takes the registrar that the
// engine hands out for the plugin's registrar name.
#include "app/engine_api.h"

extern "C" {
__declspec(dllimport) void CorvaneRegisterDeepLinksPlugin(CorvanePluginRegistrar* registrar);
__declspec(dllimport) void CorvaneRegisterConnectivityPlugin(CorvanePluginRegistrar* registrar);
__declspec(dllimport) void CorvaneRegisterFileSelectionPlugin(CorvanePluginRegistrar* registrar);
/// Linked into the executable.
void CorvaneRegisterFirebaseCorePlugin(CorvanePluginRegistrar* registrar);
__declspec(dllimport) void CorvaneRegisterSecureStoragePlugin(CorvanePluginRegistrar* registrar);
__declspec(dllimport) void CorvaneRegisterSharingPlugin(CorvanePluginRegistrar* registrar);
__declspec(dllimport) void CorvaneRegisterSpeechToTextPlugin(CorvanePluginRegistrar* registrar);
__declspec(dllimport) void CorvaneRegisterUrlLauncherPlugin(CorvanePluginRegistrar* registrar);
}
