/*
 * Checks that at most one question is open: asking again finishes the earlier future with an empty
 * answer, and an answer goes to the latest question.
 */
#include "core/async/pending_answer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvane {
namespace {

TEST(PendingAnswerTest, AnswersTheOpenQuestionAndEmptiesOneAskedOver) {
    PendingAnswer<std::optional<std::string>> pick;
    QFuture<std::optional<std::string>> first = pick.ask();
    EXPECT_FALSE(first.isFinished());
    QFuture<std::optional<std::string>> second = pick.ask();
    // The first future is finished within the second ask(), without an event loop.
    ASSERT_TRUE(first.isFinished());
    EXPECT_EQ(first.result(), std::nullopt);
    pick.answer(std::string("/photos/team.png"));
    ASSERT_TRUE(second.isFinished());
    EXPECT_EQ(second.result(), std::optional<std::string>("/photos/team.png"));
    pick.answer(std::string("late"));  // nothing open: ignored
}

}  // namespace
}  // namespace corvane
