/*
 * Exercises TacticPhotoClient without a backend. RecordingInvoke supplies the client's injected
 * call: it stores the outgoing body, then returns the future that the test scripted. A test
 * scripts a reply, builds a client from invoke(), awaits analyze() and checks the recorded body,
 * the parsed scene or the error. The size and nesting limits are tested separately, by handing raw
 * text to the static readReply().
 */
#include "features/tactics/data/photo_import/tactic_photo_client.h"

#include <gtest/gtest.h>

#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/errors/coded_error.h"
#include "core/sports/sport_registry.h"
#include "tests/support/photo_scenes.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;

// Records every body sent and answers with the scripted reply (or its error).
struct RecordingInvoke {
    std::vector<OrderedJson> bodies;
    // Must be set before the first analyze(): calling an empty std::function throws
    // std::bad_function_call.
    std::function<QFuture<OrderedJson>()> reply;

    // The lambda holds a pointer to this object, so the recording must outlive the client and stay
    // where it is. It looks up reply at call time, which lets a test change the script after the
    // client has been built.
    TacticPhotoClient::Invoke invoke() {
        return [this](OrderedJson body) {
            bodies.push_back(std::move(body));
            return reply();
        };
    }
    void answer(OrderedJson data) {
        reply = [data] {
            return QtFuture::makeReadyFuture(data);
        };
    }
    // The template keeps the concrete error type. make_exception_ptr copies by static type, so a
    // parameter of a base type would slice the error and a later catch of EdgeFunctionError would
    // miss it.
    template <typename E>
    void fail(E error) {
        reply = [error] {
            return QtFuture::makeExceptionalFuture<OrderedJson>(std::make_exception_ptr(error));
        };
    }
};

// Five bytes, so that the Base64 text needs padding: ff d8 ff gives "/9j/" and the remaining e0 21
// gives "4CE=".
const TacticPhoto kPhoto{QByteArray("\xff\xd8\xff\xe0!"), 1.5};

// Returns an empty string on success and the code of a CodedError otherwise. Any other exception
// leaves the helper and fails the calling test.
std::string analysisCode(const TacticPhotoClient& client, const std::string& sport = "football") {
    try {
        await(client.analyze(kPhoto, "w1", sport, "de"));
        return "";
    } catch (const CodedError& error) {
        return error.code();
    }
}

TEST(TacticPhotoClient, TheRequestListsTheSportsLandmarksAndCategoriesInKeyOrder) {
    RecordingInvoke recording;
    // The scene has to be of the sport that is requested below, or the client refuses it with
    // sport_mismatch.
    recording.answer({{"scene", testing::smallPhotoScene("handball")}});
    const TacticPhotoClient client(recording.invoke());
    const TacticPhotoAnalysis analysis = await(client.analyze(kPhoto, "w1", "handball", "pt-BR"));
    EXPECT_EQ(analysis.scene.sport, "handball");
    EXPECT_EQ(analysis.scene.aspect, 1.5);

    ASSERT_EQ(recording.bodies.size(), 1u);
    const OrderedJson& body = recording.bodies[0];
    std::vector<std::string> keys;
    // OrderedJson iterates in insertion order, so comparing the collected keys also pins their
    // order, which a lookup by name would not.
    for (const auto& [key, value] : body.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"workspaceId", "sport", "language", "image", "landmarks",
                                              "categories"}));
    EXPECT_EQ(body["language"], "pt-BR");
    EXPECT_EQ(body["image"], "data:image/jpeg;base64,/9j/4CE=") << "standard Base64 with its padding";
    const auto& profile = sports::SportRegistry::require("handball");
    // An assertion rather than an expectation, because the loop below indexes the body by the
    // profile's length.
    ASSERT_EQ(body["landmarks"].size(), profile.pitch().landmarks.size());
    for (std::size_t i = 0; i < profile.pitch().landmarks.size(); ++i) {
        EXPECT_EQ(body["landmarks"][i]["code"], profile.pitch().landmarks[i].code);
    }
    // Comparing the dumped text pins the key order inside a landmark and the coordinates being
    // written as 0.0, not 0.
    EXPECT_EQ(body["landmarks"][0].dump(),
              R"({"code":"handball.corner_sw","label":"Corner, end A left","canonical":{"x":0.0,"y":0.0}})");
    ASSERT_EQ(body["categories"].size(), profile.taxonomy().categories.size());
    EXPECT_EQ(body["categories"][0], profile.taxonomy().categories[0].id);

    // request() builds the body without sending it. The first landmark sits at the same point in
    // both sports, but its code and label follow the sport.
    const OrderedJson football = TacticPhotoClient::request(kPhoto, "w1", "football", "en");
    EXPECT_EQ(football["landmarks"][0].dump(),
              R"({"code":"football.corner_sw","label":"Corner, goal A left","canonical":{"x":0.0,"y":0.0}})");
}

TEST(TacticPhotoClient, RepliesWithoutASceneOrOfAnotherSportAreRefused) {
    RecordingInvoke recording;
    const TacticPhotoClient client(recording.invoke());
    const struct {
        const char* name;
        OrderedJson reply;
        const char* code;
    } cases[] = {
        {"a scene that is a list", {{"scene", OrderedJson::array()}}, "invalid_analysis"},
        {"a list", OrderedJson::array({{{"scene", testing::smallPhotoScene()}}}), "invalid_analysis"},
        {"a text", "scene", "invalid_analysis"},
        {"no scene", {{"result", testing::smallPhotoScene()}}, "invalid_analysis"},
        {"a handball scene", {{"scene", testing::smallPhotoScene("handball")}}, "sport_mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the script behind the one shared client. The last row holds a usable scene and
        // fails just because analysisCode() asks for football.
        recording.answer(c.reply);
        EXPECT_EQ(analysisCode(client), c.code);
    }
}

TEST(TacticPhotoClient, FunctionErrorsPassThroughAndALateReplyTimesOut) {
    RecordingInvoke recording;
    recording.fail(
        EdgeFunctionError(503, OrderedJson{{"error", "ai_not_configured"}}, "analyze-tactic-photo"));
    const TacticPhotoClient client(recording.invoke());
    try {
        await(client.analyze(kPhoto, "w1", "football", "en"));
        FAIL() << "no failure";
    } catch (const EdgeFunctionError& error) {
        EXPECT_EQ(error.details()["error"], "ai_not_configured");
    }

    // This promise is never finished, so its future stays pending and the client's own timeout has
    // to end the wait. QPromise cannot be copied, hence the capture by reference.
    QPromise<OrderedJson> never;
    recording.reply = [&never] {
        return never.future();
    };
    const TacticPhotoClient impatient(recording.invoke(), 50);
    EXPECT_THROW(await(impatient.analyze(kPhoto, "w1", "football", "en")), TimeoutError);
    // The full limit is checked as a constant, since waiting for it would hold up the run; the
    // client above uses 50 instead.
    EXPECT_EQ(TacticPhotoClient::kTimeoutMs, 110'000);
}

TEST(TacticPhotoClient, OversizedOrDeepRepliesAreRefusedBeforeParsing) {
    const auto code = [](const std::string& text) {
        try {
            TacticPhotoClient::readReply(text);
            return std::string();
        } catch (const CodedError& error) {
            return error.code();
        }
    };
    EXPECT_EQ(code(R"({"scene":{}})"), "");
    // The nesting limit from both sides: 32 open brackets pass and 33 are refused.
    EXPECT_EQ(code(std::string(32, '[') + std::string(32, ']')), "");
    EXPECT_EQ(code(std::string(33, '[') + std::string(33, ']')), "invalid_analysis");
    EXPECT_EQ(code(R"({"a":")" + std::string(40, '[') + R"("})"), "") << "brackets inside a text do not nest";
    // The JSON text {"scene":{}} is 12 characters long, so this padding brings the reply to
    // exactly kMaxReplyBytes. Trailing spaces are valid JSON whitespace, so size alone decides
    // between the next two checks.
    const std::string padding(TacticPhotoClient::kMaxReplyBytes - 12, ' ');
    EXPECT_EQ(code(R"({"scene":{}})" + padding.substr(0, padding.size())), "") << "exactly 2 MiB";
    EXPECT_EQ(code(R"({"scene":{}})" + padding + " "), "invalid_analysis");
    // A syntax error has to surface as a CodedError too; a raw parser exception would escape the
    // lambda.
    EXPECT_EQ(code("not json"), "invalid_analysis");
}

}  // namespace
}  // namespace corvane::tactics
