// Firebase core, linked into the program rather than shipped as a library of its own.
#include "runner/windows/plugins/plugin.h"

CORVANE_DEFINE_PLUGIN(CorvaneRegisterFirebaseCorePlugin, )
