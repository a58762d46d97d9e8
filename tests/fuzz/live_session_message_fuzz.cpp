// A live-session message: {"event": …, "payload": …} as a broadcast carries it.
#include "features/tactics/domain/collaboration/tactic_session_message.h"
#include "tests/fuzz/fuzz_input.h"

using namespace corvane;

// Takes an event name and a payload from a JSON object, decodes them into a session message and,
// if one results, writes it back as JSON text. Input that is not an object stops before the
// decoder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = json::parseOrdered(fuzz::textOf(data, size));
    if (!parsed || !parsed->is_object()) {
        return 0;
    }
    const std::string event = json::textMember(*parsed, "event").value_or("");
    const OrderedJson* payload = json::member(*parsed, "payload");
    fuzz::asTheCallerDoes([&] {
        // A missing payload becomes a default OrderedJson, so the decoder also meets messages
        // without one.
        if (const auto message =
                tactics::TacticSessionMessage::decode(event, payload ? *payload : OrderedJson())) {
            json::compact(message->toJson());
        }
    });
    return 0;
}
