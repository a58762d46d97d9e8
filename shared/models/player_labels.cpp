/*
 * Builds the caption texts for a player's name and height. The name is split into words that are
 * views into the caller's text, and the result is a copy of either the last word or the span from
 * the first word to the last.
 */
#include "shared/models/player_labels.h"

#include <algorithm>
#include <vector>

namespace corvane::models {

namespace {

// Knows ASCII white space only, so a no-break space does not separate words.
bool isBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::vector<std::string_view> labelWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlankChar(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !isBlankChar(text[i])) {
            ++i;
        }
        // Blanks at the end of the text leave an empty run here, which is not a word.
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

}  // namespace

std::string playerLastName(std::string_view name) {
    const std::vector<std::string_view> words = labelWords(name);
    if (words.empty()) {
        return {};
    }
    const std::string_view first = words.front();
    const std::string_view last = words.back();
    // Both views point into the same buffer, so this span keeps the inner spacing: " Guard  7 "
    // gives "Guard  7".
    const std::string trimmed(first.data(),
                              static_cast<std::size_t>(last.data() + last.size() - first.data()));
    if (words.size() == 1) {
        return trimmed;
    }
    const bool digits = std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? trimmed : std::string(last);
}

std::optional<std::string> playerHeightLabel(std::optional<std::int64_t> heightCm) {
    if (!heightCm || *heightCm < 1) {
        return std::nullopt;
    }
    return std::to_string(*heightCm) + " cm";
}

}  // namespace corvane::models
