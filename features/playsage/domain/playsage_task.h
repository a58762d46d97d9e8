#pragma once

#include <string>

#include "core/json/json_fwd.h"

namespace corvane::playsage {

/// A clarification in progress: the prompt that started it, the coach's latest question and how many
/// questions it has asked (1 to 8).
struct PlaysageTask {
    std::string originalPrompt;
    std::string pendingQuestion;
    int turns = 1;

    static PlaysageTask first(std::string prompt, std::string question) {
        return {std::move(prompt), std::move(question), 1};
    }
    PlaysageTask followUp(std::string question) const {
        return {originalPrompt, std::move(question), turns < 8 ? turns + 1 : 8};
    }
    OrderedJson toJson() const;

    friend bool operator==(const PlaysageTask&, const PlaysageTask&) = default;
};

}  // namespace corvane::playsage
