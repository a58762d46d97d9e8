/*
 * Parses JSON only after its size and nesting pass the given bounds, measuring nesting with a
 * plain scan of the text beforehand.
 */
#include "core/json/json_depth.h"

#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane::json {

bool nestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // "[[1]]" reaches depth 2: refused at a maximum of 1, accepted at 2.
            if (++depth > maxDepth) {
                return true;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

std::optional<OrderedJson> parseBounded(std::string_view text, std::size_t maxBytes, int maxDepth) {
    // Size is tested first, so oversized text is never scanned.
    if (text.size() > maxBytes || nestsDeeperThan(text, maxDepth)) {
        return std::nullopt;
    }
    auto value = parseOrdered(text);
    if (!value) {
        return std::nullopt;
    }
    return std::move(value).value();
}

}  // namespace corvane::json
