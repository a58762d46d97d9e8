#pragma once

#include <string>
#include <string_view>

namespace corvane::matches {

class MatchLibrary {
public:
    MatchLibrary() = delete;

    /// A suggested team code: the first letters of the first three words of the upper-cased name
    /// (words are runs of A-Z and 0-9, club words such as FC or THE dropped) when two or more words
    /// are left; else the name's first three letters and digits, "TBD" when it has none.
    static std::string abbreviation(std::string_view name);
};

}  // namespace corvane::matches
