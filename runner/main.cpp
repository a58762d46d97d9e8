/*
 * Builds the project from the data folder and the command line, hands it to the window, and
 * returns 1 when creation fails or else Run's exit code.
 */
#include "runner/command_line.h"
#include "runner/engine_project.h"
#include "runner/engine_window.h"

int main(int argc, char** argv) {
    using namespace corvane::runner;
    EngineProject project = EngineProject::fromDataFolder(dataFolderBesideExecutable());
    project.entrypointArguments = GetCommandLineArguments(argc, argv);

    EngineWindow window(std::move(project));
    if (!window.Create("Corvane", 10, 10, 1280, 720)) {
        return 1;
    }
    return window.Run();
}
