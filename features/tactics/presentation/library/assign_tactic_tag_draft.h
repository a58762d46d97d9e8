#pragma once

// The assign-tag dialog's fields: the tag it would return and the suggestions it offers. It writes
// nothing; the library's bulk action writes the returned tag.
#include <optional>
#include <string>
#include <vector>

#include "features/tactics/domain/library/tactic_tags.h"

namespace corvane::tactics {

class AssignTacticTagDraft {
public:
    static constexpr std::size_t kMaxKeyLength = 24;
    static constexpr std::size_t kMaxValueLength = 48;

    explicit AssignTacticTagDraft(std::vector<TacticTag> suggestions = {});

    const std::string& key() const { return _key; }
    const std::string& value() const { return _value; }
    const std::vector<TacticTag>& suggestions() const { return _suggestions; }
    /// "key · value", or the key alone, one per suggestion in order.
    std::vector<std::string> suggestionLabels() const;

    void setKey(std::string key) { _key = std::move(key); }
    void setValue(std::string value) { _value = std::move(value); }
    /// Replaces both fields by the suggestion; does not submit.
    void applySuggestion(std::size_t index);

    /// None while the trimmed key is empty; else the trimmed key and value.
    std::optional<TacticTag> tag() const;
    bool canSubmit() const { return tag().has_value(); }

private:
    std::vector<TacticTag> _suggestions;
    std::string _key;
    std::string _value;
};

}  // namespace corvane::tactics
