// The plugin library corvane_speech_to_text.dll.
#include "runner/windows/plugins/plugin.h"

CORVANE_DEFINE_PLUGIN(CorvaneRegisterSpeechToTextPlugin, __declspec(dllexport))
