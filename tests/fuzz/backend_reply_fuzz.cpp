// The kept session, and a backend reply read as the client reads every reply.
#include "core/backend/backend_session.h"
#include "tests/fuzz/fuzz_input.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::textOf(data, size));
    fuzz::asTheCallerDoes([&] {
        if (const auto session = BackendSession::fromKeptText(text)) {
            BackendSession::fromKeptText(session->toKeptText());
        }
    });
    if (const auto reply = json::parseOrdered(text)) {
        json::compact(*reply);
    }
    return 0;
}
