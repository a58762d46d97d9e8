/*
 * Exercises the tag draft by filling key and value, typed or from a suggestion, and reading back
 * the resulting tag, which is computed from the current fields.
 */
#include "features/tactics/presentation/library/assign_tactic_tag_draft.h"

#include <gtest/gtest.h>

namespace corvane::tactics {
namespace {

TEST(AssignTacticTagDraft, TagIsTheTrimmedKeyAndValueAndNoneForABlankKey) {
    // Only the key is mandatory: a blank value still yields a tag with an empty value.
    const std::tuple<const char*, const char*, std::optional<TacticTag>> cases[] = {
        {"", "High", std::nullopt},
        {"   ", "High", std::nullopt},
        {"  Press ", "  High  ", TacticTag{"Press", "High"}},
        {"Press", "   ", TacticTag{"Press", ""}},
    };
    for (const auto& [key, value, expected] : cases) {
        SCOPED_TRACE(std::string("key '") + key + "'");
        AssignTacticTagDraft draft;
        draft.setKey(key);
        draft.setValue(value);
        EXPECT_EQ(draft.tag(), expected);
        // Submitting must be possible exactly when a tag exists.
        EXPECT_EQ(draft.canSubmit(), expected.has_value());
    }
}

TEST(AssignTacticTagDraft, SuggestionReplacesBothFieldsAndLabelsDropAnEmptyValue) {
    AssignTacticTagDraft draft({{"Press", "High"}, {"Tempo", ""}});
    EXPECT_EQ(draft.suggestionLabels(), (std::vector<std::string>{"Press · High", "Tempo"}));
    draft.setKey("typed");
    draft.setValue("typed too");
    // Indexes start at 0, so this picks Tempo, whose empty value must also overwrite the typed
    // one.
    draft.applySuggestion(1);
    EXPECT_EQ(draft.key(), "Tempo");
    EXPECT_EQ(draft.value(), "");
    draft.applySuggestion(7);  // out of range leaves the fields
    EXPECT_EQ(draft.tag(), (TacticTag{"Tempo", ""}));
    EXPECT_TRUE(AssignTacticTagDraft().suggestionLabels().empty());
}

}  // namespace
}  // namespace corvane::tactics
