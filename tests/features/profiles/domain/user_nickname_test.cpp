/*
 * Checks the nickname rules and the label and initials of a public profile, each with a table of
 * inputs and expected results.
 */
#include "features/profiles/domain/user_nickname.h"

#include <gtest/gtest.h>

#include "core/database/tables/sharing_models.h"

namespace corvane {
namespace {

TEST(UserNicknameTest, ValidatesTheNormalisedNickname) {
    struct Case {
        const char* typed;
        std::optional<NicknameValidationError> error;
    };
    // A valid name has 3 to 20 characters, starts with a letter and goes on with ASCII letters,
    // digits or underscores; the longest accepted case has 20 and the refused one 21. Names are
    // trimmed and lowercased first, so "CORVANES" is still caught as reserved and three spaces
    // count as empty, not as a wrong format.
    const Case cases[] = {
        {"  Coach_1 ", std::nullopt},
        {"abc", std::nullopt},
        {"a2345678901234567890", std::nullopt},
        {"coach", NicknameValidationError::reserved},
        {"CORVANES", NicknameValidationError::reserved},
        {"ab", NicknameValidationError::format},
        {"1abc", NicknameValidationError::format},
        {"_abc", NicknameValidationError::format},
        {"a23456789012345678901", NicknameValidationError::format},
        {"ann lee", NicknameValidationError::format},
        {"anné", NicknameValidationError::format},
        {"   ", NicknameValidationError::empty},
        {"", NicknameValidationError::empty},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        EXPECT_EQ(UserNickname::validate(test.typed), test.error);
    }
    EXPECT_EQ(UserNickname::normalize("  Coach_1 "), "coach_1");
    EXPECT_EQ(UserNickname::format("coach_1"), "@coach_1");
    EXPECT_EQ(UserNickname::errorCode(NicknameValidationError::reserved), "nickname.reserved");
}

TEST(PublicProfileTest, LabelAndInitialsFallBackFromTheNameToTheNickname) {
    struct Case {
        std::optional<std::string> displayName;
        std::string nickname;
        std::string label;
        std::string initials;
    };
    // The label trims only the ends and keeps inner spaces. The initials come from the first and
    // last word, so "Lee" is skipped and the result is "AS". Uppercasing has to work beyond ASCII,
    // as "É" shows, and a profile with neither name gives "?".
    const Case cases[] = {
        {"  Ann   Lee  Smith ", "ann", "Ann   Lee  Smith", "AS"},
        {std::nullopt, "coach_1", "@coach_1", "C"},
        {"   ", "ann", "@ann", "A"},
        {"", "", "@", "?"},
        {"élise", "x", "élise", "É"},
        {"Ана Петрова", "x", "Ана Петрова", "АП"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        const sharing::PublicProfile profile{"id-1", test.nickname, test.displayName};
        EXPECT_EQ(profile.label(), test.label);
        EXPECT_EQ(profile.initials(), test.initials);
    }
}

}  // namespace
}  // namespace corvane
