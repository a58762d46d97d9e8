// The coach's reply text and the proposal checked against its context: the input holds
// {"reply": …, "context": …, "sport": …}.
#include "features/playsage/domain/playsage_proposal.h"
#include "features/playsage/domain/playsage_reply_text.h"
#include "tests/fuzz/fuzz_input.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::asTheCallerDoes([&] {
        const OrderedJson input = playsage::readPlaysageReply(fuzz::textOf(data, size));
        const OrderedJson* reply = json::member(input, "reply");
        const OrderedJson* context = json::member(input, "context");
        if (reply != nullptr && context != nullptr) {
            playsage::PlaysageProposal::parse(*reply, *context,
                                              json::textMember(input, "sport").value_or("football"));
        }
    });
    return 0;
}
