#include "features/playsage/domain/playsage_reply_text.h"

#include "core/errors/coded_error.h"
#include "core/json/json_depth.h"

namespace corvane::playsage {

OrderedJson readPlaysageReply(std::string_view text) {
    if (text.size() > kMaxReplyBytes || json::nestsDeeperThan(text, kMaxReplyDepth)) {
        throw CodedError("invalid_proposal");
    }
    OrderedJson reply = OrderedJson::parse(text, nullptr, false);
    if (reply.is_discarded()) {
        throw CodedError("invalid_proposal");
    }
    return reply;
}

}  // namespace corvane::playsage
