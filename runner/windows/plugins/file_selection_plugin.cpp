// The plugin library corvane_file_selection.dll.
#include "runner/windows/plugins/plugin.h"

CORVANE_DEFINE_PLUGIN(CorvaneRegisterFileSelectionPlugin, __declspec(dllexport))
