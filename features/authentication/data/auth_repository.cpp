/*
 * Signs users in and out through the backend client and reports the session as a stream. Browser
 * sign-in runs in two halves: browserSignIn stores a one-time verifier and opens the page, and
 * exchangeLink later takes the returned link and trades its code and that verifier for a session.
 * The longer operations are coroutines that hold the shared state themselves. The client may be
 * null: sign-in, password reset and account deletion then fail with kMissingConfig, while signing
 * out completes and links are ignored. The providers at the end wire this up and publish the
 * signed-in user.
 */
#include "features/authentication/data/auth_repository.h"

#include <QtGlobal>

#include "core/async/future_failure.h"
#include "core/backend/backend_errors.h"
#include "core/backend/pkce.h"
#include "core/config/app_config.h"
#include "core/coroutines/future_task.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "features/authentication/data/auth_redirect.h"
#include "features/authentication/data/client_session_source.h"
#include "features/authentication/data/kept_session.h"

namespace corvane {

// Owned jointly by the repository and its running coroutines, so an operation under way can still
// use the options after the repository is gone.
struct AuthRepository::Shared {
    Options options;
    /// A code exchange under way: a second link meanwhile finds no pending flow.
    bool exchanging = false;
};

namespace {

AuthException missingConfig() {
    return AuthException("Cloud services are not configured on this build.", AuthRepository::kMissingConfig);
}

/// A refusal of the backend's authentication as the user reads it; other errors unchanged.
[[noreturn]] void rethrowAsAuth(std::exception_ptr error) {
    try {
        // Rethrowing inside the try is how the type of a stored exception is found. Anything but a
        // BackendAuthError passes straight through, and the original is handed on with the new
        // AuthException.
        std::rethrow_exception(error);
    } catch (const BackendAuthError& refused) {
        throw AuthException(refused.what(), std::nullopt, error);
    }
}

// Returns a reference into the shared options; coroutines copy the pointer so that they own the
// client across their suspensions.
const std::shared_ptr<BackendClient>& requireClient(const AuthRepository::Shared& shared) {
    if (!shared.options.client) {
        throw missingConfig();
    }
    return shared.options.client;
}

QFuture<void> emailGrant(std::shared_ptr<AuthRepository::Shared> sharedParameter, bool signUp,
                         std::string emailParameter, std::string passwordParameter) {
    const std::shared_ptr<AuthRepository::Shared> shared = sharedParameter;
    const std::string email = emailParameter;
    const std::string password = passwordParameter;
    const std::shared_ptr<BackendClient> client = requireClient(*shared);
    std::exception_ptr failure;
    try {
        if (signUp) {
            // The bool result is dropped, so the caller learns only whether the request failed,
            // not whether a session exists afterwards. The session is seen through currentSession
            // or authState.
            QFuture<bool> registered = client->signUp(email, password);
            (void)co_await awaitFuture(std::move(registered));
        } else {
            QFuture<void> signedIn = client->signInWithPassword(email, password);
            co_await awaitFuture(std::move(signedIn));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        rethrowAsAuth(failure);
    }
}

// Signs out with at most two attempts. The first failure is logged and leads to a second try only
// if the client still holds a session; a failure of the second try reaches the caller.
QFuture<void> signOutTwice(std::shared_ptr<AuthRepository::Shared> sharedParameter, bool force) {
    const std::shared_ptr<AuthRepository::Shared> shared = sharedParameter;
    // Runs before anything is changed, so a refusal leaves the user signed in with the unsent
    // changes still in place. With `force`, or without a database, nothing is counted.
    if (!force && shared->options.database) {
        QFuture<std::int64_t> counted = shared->options.database->pendingOutboxCount();
        if (co_await awaitFuture(std::move(counted)) > 0) {
            throw AuthException("Unsynchronized changes must be saved or discarded before signing out.",
                                AuthRepository::kPendingChanges);
        }
    }
    // The platform's own Google sign-in is unsupported in this build: nothing to sign out there.
    const std::shared_ptr<BackendClient> client = shared->options.client;
    if (!client) {
        co_return;
    }
    const auto timeout = shared->options.signOutTimeout;
    bool retry = false;
    try {
        QFuture<void> first = client->logout(timeout);
        co_await awaitFuture(std::move(first));
    } catch (...) {
        qWarning("Signing out at the backend failed: %s", describeError(std::current_exception()).c_str());
        // Only a flag is set here because C++ does not allow co_await inside a catch handler. If
        // the session is already gone, the sign-out counts as done despite the error.
        retry = client->currentSession().has_value();
    }
    if (retry) {
        QFuture<void> second = client->logout(timeout);
        co_await awaitFuture(std::move(second));
    }
}

// Yields true only after a completed code exchange. A link that does not belong to a pending
// sign-in gives false, while failures of the storage or the backend are thrown.
QFuture<bool> exchangeLink(std::shared_ptr<AuthRepository::Shared> sharedParameter,
                           std::string linkParameter) {
    const std::shared_ptr<AuthRepository::Shared> shared = sharedParameter;
    const std::string link = linkParameter;
    const std::shared_ptr<BackendClient> client = shared->options.client;
    const std::shared_ptr<SecureStorage> storage = shared->options.secureStorage;
    if (!client || !storage || !AuthRedirect::isAuthCallback(link) || shared->exchanging) {
        co_return false;
    }
    // There is no co_await between testing the flag and setting it, so a second call on the same
    // thread cannot slip in between and use the same verifier.
    shared->exchanging = true;
    std::exception_ptr failure;
    bool signedIn = false;
    try {
        QFuture<std::optional<std::string>> read = storage->readSecureValue(kAuthPkceVerifierSecureKey);
        // The stored verifier is the sign of a pending sign-in. Without it the link is ignored,
        // whatever it carries.
        const std::optional<std::string> verifier = co_await awaitFuture(std::move(read));
        const std::optional<std::string> code = AuthRedirect::callbackValue(link, "code");
        const bool failed = AuthRedirect::callbackValue(link, "error").has_value() ||
                            AuthRedirect::callbackValue(link, "error_code").has_value() ||
                            AuthRedirect::callbackValue(link, "error_description").has_value();
        // A link that reports an error also ends the pending sign-in: the verifier is deleted,
        // nothing is exchanged and the result is false. A link with neither an error nor a
        // non-empty code, such as one with only "access_token", leaves the verifier for a later
        // link.
        if (verifier && !verifier->empty() && (failed || (code && !code->empty()))) {
            // Used once: gone before the exchange, so a replayed link finds no flow.
            QFuture<void> removed = storage->deleteSecureValue(kAuthPkceVerifierSecureKey);
            co_await awaitFuture(std::move(removed));
            if (!failed) {
                QFuture<void> exchanged = client->exchangeCodeForSession(*code, *verifier);
                co_await awaitFuture(std::move(exchanged));
                signedIn = true;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success and on failure alike, and before the rethrow. If the flag stayed set,
    // each later link would be turned away with false.
    shared->exchanging = false;
    if (failure) {
        rethrowAsAuth(failure);
    }
    co_return signedIn;
}

// Finishes once the browser has been opened, not when the user is signed in; exchangeLink
// completes the sign-in when the link comes back.
QFuture<void> browserSignIn(std::shared_ptr<AuthRepository::Shared> sharedParameter,
                            std::string providerParameter) {
    const std::shared_ptr<AuthRepository::Shared> shared = sharedParameter;
    const std::string provider = providerParameter;
    const std::shared_ptr<BackendClient> client = requireClient(*shared);
    const std::shared_ptr<SecureStorage> storage = shared->options.secureStorage;
    const AuthException launchFailed("Unable to open the sign-in page. Please try again.",
                                     AuthRepository::kOauthLaunchFailed);
    if (!storage) {
        throw launchFailed;
    }
    const std::string verifier = pkce::newVerifier();
    // The write is awaited before the browser opens, so the verifier is already in place when the
    // callback link arrives.
    QFuture<void> kept = storage->writeSecureValue(kAuthPkceVerifierSecureKey, verifier);
    co_await awaitFuture(std::move(kept));
    // The URL carries only the challenge derived from the verifier. The verifier itself is sent
    // later, with the code, which ties the exchange to this sign-in.
    const std::string url =
        client->authorizeUrl(provider, AuthRedirect::oauthRedirectTo(), pkce::challengeOf(verifier));
    // An opener that is not set counts as a failed launch, the same as one that returns false.
    const bool opened = shared->options.openBrowser && shared->options.openBrowser(url);
    if (!opened) {
        // No callback can follow a page that did not open, so the verifier is removed to leave no
        // pending sign-in behind.
        QFuture<void> removed = storage->deleteSecureValue(kAuthPkceVerifierSecureKey);
        co_await awaitFuture(std::move(removed));
        throw launchFailed;
    }
}

/// `start()`, or its synchronous failure as a failed future.
template <typename F>
QFuture<void> failedWith(F start) {
    // Needed by the methods that are not coroutines: requireClient throws before any future
    // exists, and without this the caller would get an exception from the call itself instead of a
    // failed future.
    try {
        return start();
    } catch (...) {
        return QtFuture::makeExceptionalFuture(std::current_exception());
    }
}

}  // namespace

// Gives an empty opener by default, with which browser sign-in ends in kOauthLaunchFailed; a
// working one has to be supplied by overriding this provider.
const Provider<BrowserOpener> browserOpenerProvider("browserOpenerProvider",
                                                    [](ProviderRef&) { return BrowserOpener(); });

AuthRepository::AuthRepository(Options options) : _shared(std::make_shared<Shared>()) {
    _shared->options = std::move(options);
}

std::optional<BackendSession> AuthRepository::currentSession() const {
    const auto& client = _shared->options.client;
    return client ? client->currentSession() : std::nullopt;
}

Stream<std::optional<BackendSession>> AuthRepository::authState() const {
    const std::shared_ptr<BackendClient> client = _shared->options.client;
    const std::shared_ptr<AuthSessionSource> source = _shared->options.sessionSource;
    if (!client || !source) {
        // Without a client or an event source there is nothing to follow, so listeners get a
        // single "signed out" value.
        return Stream<std::optional<BackendSession>>::value(std::nullopt);
    }
    // The mapping holds the client weakly, so an open stream does not keep it alive; once the
    // client is gone, events map to no session.
    std::weak_ptr<BackendClient> weak = client;
    // The event serves only as a signal. The session is read from the client when the event is
    // mapped, so it is the client's current state that is passed on.
    return source->authEvents().map([weak](const AuthStateEvent&) -> std::optional<BackendSession> {
        auto alive = weak.lock();
        return alive ? alive->currentSession() : std::nullopt;
    });
}

QFuture<void> AuthRepository::signInWithEmail(std::string email, std::string password) {
    return emailGrant(_shared, false, std::move(email), std::move(password));
}

QFuture<void> AuthRepository::signUpWithEmail(std::string email, std::string password) {
    return emailGrant(_shared, true, std::move(email), std::move(password));
}

QFuture<void> AuthRepository::resetPassword(std::string email) {
    return failedWith([&] {
        return requireClient(*_shared)->resetPasswordForEmail(std::move(email),
                                                              AuthRedirect::oauthRedirectTo());
    });
}

QFuture<void> AuthRepository::startBrowserSignIn(std::string provider) {
    return browserSignIn(_shared, std::move(provider));
}

QFuture<void> AuthRepository::signInWithGoogle() {
    return startBrowserSignIn("google");
}

QFuture<void> AuthRepository::signInWithApple() {
    return startBrowserSignIn("apple");
}

QFuture<bool> AuthRepository::handleCallbackLink(std::string link) {
    return exchangeLink(_shared, std::move(link));
}

QFuture<bool> AuthRepository::hasPendingChanges() const {
    // Without a local database there is no outbox, so nothing can be pending.
    if (!_shared->options.database) {
        return QtFuture::makeReadyFuture(false);
    }
    return _shared->options.database->pendingOutboxCount().then([](std::int64_t count) { return count > 0; });
}

QFuture<void> AuthRepository::signOut(bool force) {
    return signOutTwice(_shared, force);
}

// The reply's content is dropped, and a failed call skips the continuation and stays a failed
// future. This only sends the request; it does not sign the user out.
QFuture<void> AuthRepository::requestAccountDeletion() {
    return failedWith([&] {
        return requireClient(*_shared)
            ->rpc("request_account_deletion", OrderedJson::object())
            .then([](const OrderedJson&) {});
    });
}

const Provider<AuthRepository> authRepositoryProvider("authRepositoryProvider", [](ProviderRef& ref) {
    (void)ref.watch(appConfigProvider);
    // The client, session source and opener are dereferenced because their providers hand out a
    // pointer to the value. The client inside may still be null, which the repository's methods
    // check for themselves.
    AuthRepository::Options options;
    options.client = *ref.watch(supabaseClientProvider);
    options.database = ref.watch(appDatabaseProvider);
    options.secureStorage = ref.watch(secureStorageProvider);
    options.sessionSource = *ref.watch(authSessionSourceProvider);
    options.openBrowser = *ref.watch(browserOpenerProvider);
    return std::make_shared<AuthRepository>(std::move(options));
});

// Starts the exchange without waiting for it. A failure goes to the log, and a link that was
// merely ignored leaves no trace, as the false result is not looked at.
void deliverCallbackLink(ProviderContainer& container, std::string link) {
    whenFailed(container.read(authRepositoryProvider)->handleCallbackLink(std::move(link)),
               [](const std::exception_ptr& error) {
                   qWarning("The sign-in link was refused: %s", describeError(error).c_str());
               });
}

const Provider<AuthStateNotifier> authStateProvider("authStateProvider", [](ProviderRef& ref) {
    const std::shared_ptr<AuthRepository> repository = ref.watch(authRepositoryProvider);
    // Starts as signed out until the stream delivers its first value.
    auto notifier = std::make_shared<AuthStateNotifier>(std::nullopt);
    // The listener holds the notifier weakly, so the subscription does not keep it alive and an
    // event arriving after its end is dropped.
    std::weak_ptr<AuthStateNotifier> weak = notifier;
    auto listening = std::make_shared<Subscription>(
        repository->authState().listen([weak](const std::optional<BackendSession>& session) {
            if (auto alive = weak.lock()) {
                // Listeners of this provider get the user taken from the session, not the session
                // itself, and none when signed out.
                alive->publish(session ? std::optional(sessionUserOf(*session)) : std::nullopt);
            }
        }));
    // The callback shares ownership of the subscription, which keeps it in existence until the
    // provider is disposed and then cancels it.
    ref.onDispose([listening] { listening->cancel(); });
    return notifier;
});

}  // namespace corvane
