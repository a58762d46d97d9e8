/*
 * Parses a reply under the header's size and depth limits and turns an empty result into a thrown
 * error code.
 */
#include "features/playsage/domain/playsage_reply_text.h"

#include "core/errors/coded_error.h"
#include "core/json/json.h"
#include "core/json/json_depth.h"

namespace corvane::playsage {

OrderedJson readPlaysageReply(std::string_view text) {
    auto reply = json::parseBounded(text, kMaxReplyBytes, kMaxReplyDepth);
    if (!reply) {
        throw CodedError("invalid_proposal");
    }
    return std::move(*reply);
}

}  // namespace corvane::playsage
