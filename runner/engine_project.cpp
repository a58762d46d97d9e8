/*
 * Derives the engine's file paths from a data folder and finds that folder from the location of
 * the running program.
 */
#include "runner/engine_project.h"

#include <filesystem>
#include <system_error>

namespace corvane::runner {

EngineProject EngineProject::fromDataFolder(const std::string& dataFolder) {
    EngineProject project;
    project.assetsPath = dataFolder + "/assets";
    project.icuDataPath = dataFolder + "/icudtl.dat";
    project.libraryPath = dataFolder + "/app.so";
    return project;
}

std::string dataFolderBesideExecutable() {
    std::error_code error;
    // Linux links this path to the running program, so /opt/corvane/runner yields
    // /opt/corvane/data. The error_code overload reports failure without throwing.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "data";  // relative to the working directory, the best there is
    }
    return (executable.parent_path() / "data").string();
}

}  // namespace corvane::runner
