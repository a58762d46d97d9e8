// The plugin library corvane_url_launcher.dll.
#include "runner/windows/plugins/plugin.h"

CORVANE_DEFINE_PLUGIN(CorvaneRegisterUrlLauncherPlugin, __declspec(dllexport))
