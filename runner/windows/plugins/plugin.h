#pragma once

// Defines a platform plugin's registration function. A plugin keeps the registrar it was given: its
// native side reaches the engine through it.
#include "app/engine_api.h"

#define CORVANE_DEFINE_PLUGIN(registerFunction, linkage)                          \
    namespace {                                                                   \
    CorvanePluginRegistrar* registrarOf##registerFunction = nullptr;              \
    }                                                                             \
    extern "C" linkage void registerFunction(CorvanePluginRegistrar* registrar) { \
        registrarOf##registerFunction = registrar;                                \
    }
