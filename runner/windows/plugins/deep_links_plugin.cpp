// The plugin library corvane_deep_links.dll.
#include "runner/windows/plugins/plugin.h"

CORVANE_DEFINE_PLUGIN(CorvaneRegisterDeepLinksPlugin, __declspec(dllexport))
