#include "features/playsage/domain/playsage_reply_text.h"

#include "core/errors/coded_error.h"

namespace corvane::playsage {

namespace {

// The deepest nesting of objects and lists, counted outside strings.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxReplyDepth) {
                return deepest;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

OrderedJson readPlaysageReply(std::string_view text) {
    if (text.size() > kMaxReplyBytes || nestingDepth(text) > kMaxReplyDepth) {
        throw CodedError("invalid_proposal");
    }
    OrderedJson reply = OrderedJson::parse(text, nullptr, false);
    if (reply.is_discarded()) {
        throw CodedError("invalid_proposal");
    }
    return reply;
}

}  // namespace corvane::playsage
