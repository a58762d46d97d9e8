// The tactic document, read and written back.
#include "features/tactics/domain/simulation/tactic_document.h"
#include "tests/fuzz/fuzz_input.h"

using namespace corvane;

// Builds a tactic document from the parsed input and, when that succeeds, serialises it again, so
// the writer is also run on whatever odd documents the reader accepts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = json::parseOrdered(fuzz::textOf(data, size));
    if (!parsed) {
        return 0;
    }
    fuzz::asTheCallerDoes([&] {
        if (const auto document = tactics::TacticDocument::fromJson(*parsed)) {
            json::compact(document->toJson());
        }
    });
    return 0;
}
