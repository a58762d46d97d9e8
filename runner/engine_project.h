#pragma once

#include <string>
#include <vector>

namespace corvane::runner {

/// What the engine needs to start the application, built once by the entry point.
struct EngineProject {
    std::string assetsPath;   // the data folder's asset bundle
    std::string icuDataPath;  // "<data>/icudtl.dat"; the platform's ICU serves when it is absent
    std::string libraryPath;  // "<data>/app.so"
    std::string entrypoint;   // empty: the default entry
    std::vector<std::string> entrypointArguments;

    /// The project of the data folder `dataFolder`.
    static EngineProject fromDataFolder(const std::string& dataFolder);
};

/// The folder "data" beside the running executable, whatever the working directory.
std::string dataFolderBesideExecutable();

}  // namespace corvane::runner
