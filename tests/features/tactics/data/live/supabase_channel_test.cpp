/*
 * Checks two static helpers of the session channel: one takes the message out of a broadcast body,
 * the other turns a reply status into an exception.
 */
#include <gtest/gtest.h>

#include "features/tactics/data/live/supabase_tactic_session_channel.h"

namespace corvane::tactics {
namespace {

OrderedJson parsed(const char* text) {
    return OrderedJson::parse(text);
}

TEST(SupabaseTacticSessionChannel, UnwrapsTheMessageOfABroadcastBody) {
    struct Case {
        const char* body;
        const char* message;  // null: none
    };
    // An object under `payload` is the message and its neighbours are ignored. Without `payload`,
    // the entries left after `type` and `event` are the message, and if none are left there is
    // none. A `payload` that is not an object gives no message, even when `actorId` stands beside
    // it.
    const Case cases[] = {
        {R"({"type":"broadcast","event":"op","payload":{"actorId":"u1"},"extra":1})", R"({"actorId":"u1"})"},
        {R"({"type":"broadcast","event":"op","actorId":"u1"})", R"({"actorId":"u1"})"},
        {R"({"type":"broadcast","event":"op"})", nullptr},
        {R"({"payload":"text","actorId":"u1"})", nullptr},
        {R"({"payload":null})", nullptr},
        {"[]", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto message = SupabaseTacticSessionChannel::unwrapBroadcast(parsed(c.body));
        if (c.message == nullptr) {
            EXPECT_FALSE(message);
        } else {
            ASSERT_TRUE(message);
            EXPECT_EQ(*message, parsed(c.message));
        }
    }
}

TEST(SupabaseTacticSessionChannel, ChecksReplyStatusesWithTheActionInTheText) {
    EXPECT_NO_THROW(SupabaseTacticSessionChannel::check(RealtimeReplyStatus::ok, "send op"));
    try {
        SupabaseTacticSessionChannel::check(RealtimeReplyStatus::timedOut, "send op");
        // Reached only if `check` did not throw; `FAIL` then ends the test.
        FAIL();
    } catch (const TacticSessionException& error) {
        EXPECT_EQ(error.message(), "Could not send op (timedOut).");
        EXPECT_EQ(error.toString(), "TacticSessionException: Could not send op (timedOut).");
    }
    try {
        SupabaseTacticSessionChannel::check(RealtimeReplyStatus::error, "publish presence");
        FAIL();
    } catch (const TacticSessionException& error) {
        EXPECT_EQ(error.message(), "Could not publish presence (error).");
    }
}

}  // namespace
}  // namespace corvane::tactics
