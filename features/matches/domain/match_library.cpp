#include "features/matches/domain/match_library.h"

#include <array>
#include <vector>

#include "core/text/unicode/unicode_text.h"

namespace corvane::matches {

namespace {

constexpr std::array<std::string_view, 14> kClubWords{"FC",  "CF",  "AC", "AS", "SC", "CD", "UD",
                                                      "AFC", "THE", "DE", "DA", "DO", "DI", "OF"};

bool isCodeCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string MatchLibrary::abbreviation(std::string_view name) {
    // Full case mapping: "ß" becomes "SS", a letter of the code alphabet.
    const std::string upper = text::upperUnicode(name);
    std::vector<std::string> words;
    std::string current;
    const auto endWord = [&] {
        bool clubWord = false;
        for (const std::string_view word : kClubWords) {
            clubWord = clubWord || current == word;
        }
        if (!current.empty() && !clubWord) {
            words.push_back(current);
        }
        current.clear();
    };
    for (const char c : upper) {
        if (isCodeCharacter(c)) {
            current.push_back(c);
        } else {
            endWord();
        }
    }
    endWord();
    if (words.size() >= 2) {
        std::string code;
        for (std::size_t i = 0; i < words.size() && i < 3; ++i) {
            code.push_back(words[i].front());
        }
        return code;
    }
    std::string kept;
    for (const char c : upper) {
        if (isCodeCharacter(c)) {
            kept.push_back(c);
        }
    }
    if (kept.empty()) {
        return "TBD";
    }
    return kept.size() <= 3 ? kept : kept.substr(0, 3);
}

}  // namespace corvane::matches
