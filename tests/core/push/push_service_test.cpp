/*
 * Covers push notifications from both ends: turning a payload into an in-app location, and
 * unregistering the device token on stop. A recording backend stands in for the server, noting the
 * tokens it receives and failing on request. Calls run from the service through the token
 * repository to that backend, and each future is waited on so that its stored exception is thrown
 * in the test.
 */
#include <gtest/gtest.h>

#include "core/backend/backend_client.h"
#include "core/push/push_service.h"

namespace corvane {
namespace {

class RecordingBackend : public PushBackend {
public:
    QFuture<void> unregisterDeviceToken(const std::string& token) override {
        // Recorded before the failure check, so calls that fail are counted too.
        calls.push_back(token);
        // A null exception pointer means success, which is the default.
        if (failure) {
            return QtFuture::makeExceptionalFuture<void>(failure);
        }
        return QtFuture::makeReadyFuture();
    }
    std::vector<std::string> calls;
    std::exception_ptr failure;
};

TEST(PushPayload, LocationOpensTheContentAndItsComments) {
    // A comment on a match adds the query that opens the comments, while a share yields the bare
    // path.
    EXPECT_EQ((PushPayload{"m1", ContentEntityType::match, "comment"}.location()), "/matches/m1?comments=1");
    EXPECT_EQ((PushPayload{"t1", ContentEntityType::tactic, "share"}.location()), "/tactics/t1");
    // An id from outside cannot add segments or a query of its own.
    EXPECT_EQ((PushPayload{"x/../y?z=1", ContentEntityType::tactic, ""}.location()), "/tactics/x%2F..%2Fy%3Fz%3D1");
}

TEST(PushService, StopUnregistersAHeldTokenOnce) {
    auto backend = std::make_shared<RecordingBackend>();
    PushService service(std::make_shared<DeviceTokenRepository>(backend));
    service.stop().waitForFinished();
    // No token has been set yet, so stopping has nothing to unregister.
    EXPECT_TRUE(backend->calls.empty());
    service.setToken("token-1");
    service.stop().waitForFinished();
    // The first stop dropped the token, so this one must not send it again.
    service.stop().waitForFinished();
    EXPECT_EQ(backend->calls, std::vector<std::string>{"token-1"});
    EXPECT_EQ(service.token(), std::nullopt);
}

TEST(DeviceTokenRepository, LocalModeAndBlankTokensMakeNoCall) {
    // A null backend is how local mode looks to the repository: unregistering completes without a
    // call.
    DeviceTokenRepository local(nullptr);
    EXPECT_NO_THROW(local.unregister("token").waitForFinished());
    auto backend = std::make_shared<RecordingBackend>();
    DeviceTokenRepository repository(backend);
    repository.unregister("  \t").waitForFinished();
    repository.unregister("\xC2\xA0").waitForFinished();  // a no-break space is blank too
    EXPECT_TRUE(backend->calls.empty());
}

TEST(DeviceTokenRepository, DatabaseErrorsAreIgnoredOthersPropagate) {
    auto backend = std::make_shared<RecordingBackend>();
    DeviceTokenRepository repository(backend);
    // The failure is read on each call, so one backend can serve both cases: the database error is
    // swallowed, any other exception comes out of the wait.
    backend->failure = std::make_exception_ptr(BackendDatabaseError("no such token"));
    EXPECT_NO_THROW(repository.unregister("t").waitForFinished());
    backend->failure = std::make_exception_ptr(std::runtime_error("network down"));
    EXPECT_THROW(repository.unregister("t").waitForFinished(), std::runtime_error);
}

TEST(PushBackendProvider, LocalModeHoldsNoBackendSoStoppingCallsNothing) {
    ProviderContainer local({supabaseClientProvider.overrideWithValue(std::shared_ptr<BackendClient>())});
    // The provided value is itself a shared pointer, so the result of read is dereferenced once to
    // reach the null backend.
    EXPECT_EQ(*local.read(pushBackendProvider), nullptr);
    const std::shared_ptr<PushService> push = local.read(pushServiceProvider);
    push->setToken("device-a");
    EXPECT_NO_THROW(push->stop().waitForFinished());
    // The token is forgotten even though there was no backend to tell.
    EXPECT_EQ(push->token(), std::nullopt);
}

}  // namespace
}  // namespace corvane
