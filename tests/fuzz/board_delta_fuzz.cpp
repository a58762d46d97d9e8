// A board delta in its wire form, read and written back.
#include "features/tactics/domain/editing/board_delta_codec.h"
#include "tests/fuzz/fuzz_input.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = json::parseOrdered(fuzz::textOf(data, size));
    if (!parsed) {
        return 0;
    }
    fuzz::asTheCallerDoes([&] {
        json::compact(tactics::BoardDeltaCodec::toJson(tactics::BoardDeltaCodec::fromJson(*parsed)));
    });
    return 0;
}
