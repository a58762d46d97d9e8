// The photo analysis reply: its text read as the client does, then its scene.
#include "features/tactics/data/photo_import/tactic_photo_client.h"
#include "features/tactics/domain/photo_import/photo_scene.h"
#include "tests/fuzz/fuzz_input.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::asTheCallerDoes([&] {
        const OrderedJson answer = tactics::TacticPhotoClient::readReply(fuzz::textOf(data, size));
        if (const OrderedJson* scene = json::member(answer, "scene");
            scene != nullptr && scene->is_object()) {
            tactics::PhotoScene::parse(*scene, "football", 4.0 / 3.0);
        }
    });
    return 0;
}
