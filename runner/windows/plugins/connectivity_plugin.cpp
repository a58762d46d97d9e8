// The plugin library corvane_connectivity.dll.
#include "runner/windows/plugins/plugin.h"

CORVANE_DEFINE_PLUGIN(CorvaneRegisterConnectivityPlugin, __declspec(dllexport))
