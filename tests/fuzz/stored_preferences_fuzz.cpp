// The stored texts read on every open: the preferences file, marker appearance, layer visibility and
// the orbit camera state.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/geometry/orbit_camera_state.h"
#include "core/storage/shared_preferences.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "shared/models/marker_appearance.h"
#include "tests/fuzz/fuzz_input.h"

using namespace corvane;

// Gives the same bytes to four readers of stored text. The preferences reader gets them through a
// file on disk, the other three directly as a string.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::textOf(data, size));
    // Built once per process. The process id in the directory name keeps fuzz processes running
    // side by side from overwriting each other's file.
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("corvane-fuzz-" + std::to_string(getpid())) /
                                              "preferences.json";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // open reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    fuzz::asTheCallerDoes([&] { SharedPreferences::open(file.string()); });
    fuzz::asTheCallerDoes([&] { models::MarkerAppearance::decode(text); });
    fuzz::asTheCallerDoes([&] { BoardLayerVisibility::decode(text); });
    fuzz::asTheCallerDoes([&] { geometry::OrbitCameraState::tryDecode(text); });
    return 0;
}
