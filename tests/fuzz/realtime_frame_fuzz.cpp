// A realtime frame as the live session receives it: the frame read as the client reads it, then the
// broadcast's message.
#include "features/tactics/domain/collaboration/tactic_session_message.h"
#include "tests/fuzz/fuzz_input.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = json::parseOrdered(fuzz::textOf(data, size));
    if (!parsed || !parsed->is_object()) {
        return 0;
    }
    OrderedJson frame = std::move(parsed).value();
    const auto payload = frame.find("payload");
    if (json::textMember(frame, "event") != "broadcast" || payload == frame.end() || !payload->is_object()) {
        return 0;
    }
    const OrderedJson body = std::move(*payload);
    const OrderedJson* message = json::member(body, "payload");
    fuzz::asTheCallerDoes([&] {
        tactics::TacticSessionMessage::decode(json::textMember(body, "event").value_or(""),
                                              message ? *message : OrderedJson());
    });
    return 0;
}
