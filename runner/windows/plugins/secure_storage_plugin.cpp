// The plugin library corvane_secure_storage.dll.
#include "runner/windows/plugins/plugin.h"

CORVANE_DEFINE_PLUGIN(CorvaneRegisterSecureStoragePlugin, __declspec(dllexport))
