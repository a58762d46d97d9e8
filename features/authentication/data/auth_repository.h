#pragma once

// The one place that talks to the backend's authentication: the current session and its changes,
// e-mail sign-in, registration and password reset, browser sign-in with PKCE and its callback link,
// sign-out (refused while local changes wait) and the account deletion request.
#include <QFuture>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/observable.h"
#include "core/async/stream.h"
#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "core/providers/provider_container.h"
#include "core/secure_storage/secure_storage.h"
#include "features/authentication/data/auth_session_source.h"

namespace corvane {

/// Opens an address in the system browser; false when it did not open.
using BrowserOpener = std::function<bool(const std::string& url)>;

/// The browser of the platform; by default none opens (the presentation layer provides the real one).
extern const Provider<BrowserOpener> browserOpenerProvider;

class AuthRepository {
public:
    static constexpr const char* kMissingConfig = "missing_config";
    static constexpr const char* kOauthLaunchFailed = "oauth_launch_failed";
    static constexpr const char* kPendingChanges = "pending_changes";

    struct Options {
        /// None in a build without backend configuration.
        std::shared_ptr<BackendClient> client{};
        /// Counts the pending outbox rows; none counts none.
        std::shared_ptr<AppDatabase> database{};
        /// Holds the verifier of a pending browser sign-in.
        std::shared_ptr<SecureStorage> secureStorage{};
        /// The client's session changes.
        std::shared_ptr<AuthSessionSource> sessionSource{};
        BrowserOpener openBrowser{};
        /// How long one backend sign-out may take.
        std::chrono::milliseconds signOutTimeout = std::chrono::seconds(8);
    };

    explicit AuthRepository(Options options);

    /// The client's current session; none without a client.
    std::optional<BackendSession> currentSession() const;
    /// The current session when listened to, then again after every change of it (read at that
    /// moment). Without a client: one absent session.
    Stream<std::optional<BackendSession>> authState() const;

    /// The e-mail passed as given (callers trim it), the password untouched. A refusal of the
    /// backend's authentication is an `AuthException` without code carrying its message.
    QFuture<void> signInWithEmail(std::string email, std::string password);
    /// A registration answered without a session (confirmation pending) changes nothing.
    QFuture<void> signUpWithEmail(std::string email, std::string password);
    /// Errors pass unchanged.
    QFuture<void> resetPassword(std::string email);
    /// Opens the provider's sign-in page with a fresh PKCE verifier kept in secure storage; completes
    /// when the page opened. The session comes with the callback link (`handleCallbackLink`).
    QFuture<void> signInWithGoogle();
    QFuture<void> signInWithApple();
    /// An incoming link: true when it completed a pending browser sign-in. It acts only while a
    /// flow is pending and only through the code exchange; the verifier is used once, whatever the
    /// outcome. A link with tokens, an error or no pending flow signs nobody in.
    QFuture<bool> handleCallbackLink(std::string link);

    /// Whether the outbox holds a row in "pending" status.
    QFuture<bool> hasPendingChanges() const;
    /// Refused with `pending_changes` while local changes wait, unless forced. A failed or late
    /// backend sign-out is tried once more unless the session is gone by then.
    QFuture<void> signOut(bool force = false);
    QFuture<void> requestAccountDeletion();

    struct Shared;

private:
    QFuture<void> startBrowserSignIn(std::string provider);

    std::shared_ptr<Shared> _shared;
};

/// The repository over the container's configuration, client, database and secure storage.
extern const Provider<AuthRepository> authRepositoryProvider;

/// Hands an incoming link to the container's repository; a refusal goes to the log (never the link,
/// whose code is a secret until redeemed).
void deliverCallbackLink(ProviderContainer& container, std::string link);

/// The session of every authentication event, as the session state reads it (no tokens).
using AuthStateNotifier = Observable<std::optional<AuthSessionUser>>;
extern const Provider<AuthStateNotifier> authStateProvider;

}  // namespace corvane
