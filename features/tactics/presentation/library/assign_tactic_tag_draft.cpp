/*
 * Keeps the key and value as typed and trims them only when the tag is built, so spaces typed
 * along the way stay in the fields.
 */
#include "features/tactics/presentation/library/assign_tactic_tag_draft.h"

#include "core/text/utf16.h"

namespace corvane::tactics {

AssignTacticTagDraft::AssignTacticTagDraft(std::vector<TacticTag> suggestions)
    : _suggestions(std::move(suggestions)) {}

std::vector<std::string> AssignTacticTagDraft::suggestionLabels() const {
    std::vector<std::string> labels;
    labels.reserve(_suggestions.size());
    for (const TacticTag& suggestion : _suggestions) {
        labels.push_back(TacticTags::chipLabel(suggestion));
    }
    return labels;
}

void AssignTacticTagDraft::applySuggestion(std::size_t index) {
    // An index past the list leaves both fields as they were.
    if (index >= _suggestions.size()) {
        return;
    }
    _key = _suggestions[index].key;
    _value = _suggestions[index].value;
}

std::optional<TacticTag> AssignTacticTagDraft::tag() const {
    std::string key = text::trim(_key);
    if (key.empty()) {
        return std::nullopt;
    }
    // Only the key is required: "  press " with a blank value gives the key "press" and an empty
    // value.
    return TacticTag{std::move(key), text::trim(_value)};
}

}  // namespace corvane::tactics
