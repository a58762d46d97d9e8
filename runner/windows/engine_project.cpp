/*
 * Joins the data folder's name with the fixed file names, using Windows separators; entrypoint and
 * its arguments stay empty for the caller to fill.
 */
#include "runner/windows/engine_project.h"

namespace corvane::runner {

EngineProject EngineProject::FromDataFolder(const std::wstring& dataFolder) {
    EngineProject project;
    project.assetsPath = dataFolder + L"\\assets";
    project.icuDataPath = dataFolder + L"\\icudtl.dat";
    project.libraryPath = dataFolder + L"\\app.so";
    return project;
}

}  // namespace corvane::runner
