#pragma once

#include <string>
#include <vector>

namespace corvane::runner {

/// What the engine library needs to start the application, built once by the entry point and copied
/// into the window. The paths are relative to the data folder's name; the engine library resolves them
/// against the executable's folder.
struct EngineProject {
    std::wstring assetsPath;                       // "<data>\assets", the asset bundle
    std::wstring icuDataPath;                      // "<data>\icudtl.dat"
    std::wstring libraryPath;                      // "<data>\app.so", the application library
    std::string entrypoint;                        // empty: the application's default entry
    std::vector<std::string> entrypointArguments;  // UTF-8, without the program path

    static EngineProject FromDataFolder(const std::wstring& dataFolder);
};

}  // namespace corvane::runner
