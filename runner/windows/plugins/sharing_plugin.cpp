// The plugin library corvane_sharing.dll.
#include "runner/windows/plugins/plugin.h"

CORVANE_DEFINE_PLUGIN(CorvaneRegisterSharingPlugin, __declspec(dllexport))
